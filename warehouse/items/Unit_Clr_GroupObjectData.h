#pragma once

// The data layer of the item-group tree (TForm_Clr_GroupObject) over the tree window's own
// (warehouse/Unit_Clr_TreeFormData). The server holds the tree's rules (dbo.Trg_Clr_TreeNode,
// dbo.Trg_Clr_TreeMember) and an item's leaving its group (Clr.SP_RemoveGroupObject). Every call throws
// SqlError unless it says otherwise.

#include "Unit_Clr_TreeFormData.h"
#include "data/Unit_Sql.h"

#include <QString>

// The groups; for an item (0: none), those of its kind (the kind's code length of both codes).
ClrTreeQuery fClrGroupTree(int item);
// The items of the group's kind not yet in a group: a condition on `o` with its values.
SqlStatement fClrGroupUnlistedCondition(int group);
// True when specials are attached to the group; false also when the check could not be made.
bool fClrGroupHasSpecials(int group);
// Copies a group's specials and their value lists onto another, all or none.
void pClrCopyGroupSpecials(int source, int target);
// True when the item has special values; false also when the check could not be made.
bool fClrItemHasSpecialValues(int item);
// Takes the item of a group's member row out of its group, its special values with it when dropValues;
// returns the server's refusal, empty when it left.
QString fClrRemoveGroupMember(int member, bool dropValues);
