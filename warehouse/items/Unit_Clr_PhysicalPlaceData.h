#pragma once

// The data layer of the physical places (TForm_Clr_PhysicalPlace) over the tree window's own
// (warehouse/Unit_Clr_TreeFormData). The tree's rules for every writer are the server's
// (dbo.Trg_Clr_TreeNode, dbo.Trg_Clr_TreeMember). Every call throws SqlError unless it says otherwise.

#include "Unit_Clr_TreeFormData.h"
#include "data/Unit_Sql.h"

#include <QString>

// The condition on an item `o` (Tbl_Clr_DefineObject) that the place bound to its one value may list it.
QString fPlaceMemberCondition();
// The places of warehouses that hold at least one kind; for an item (0: none), only those whose warehouse
// holds a kind that takes every item or the item's own.
ClrTreeQuery fClrPlaceTree(int item);
// The items not listed in the place yet, of a kind its warehouse holds: a condition on `o` with its values.
SqlStatement fClrPlaceUnlistedCondition(int place);
// The title of the first kind the place's warehouse holds; empty when none. Does not throw.
QString fClrPlaceKindName(int place);
// The warehouse of a place; 0 when the place is not found. Does not throw.
int fClrPlaceWarehouse(int place);
