#pragma once

// The reads and writes of the detail accounts' browser, the membership window and the picker: the accounts
// of some kinds with their groups (View_Bud_ListFormal, one row per membership, an account in no group
// once), the group trees of the detail kinds (Tbl_Bud_DefineGroupFormal) and the memberships
// (Tbl_Bud_GroupFormal). The server holds the trees' rules for every writer: dbo.Trg_Bud_DefineGroupFormal
// (no cycle, the paths follow a move, a group with subgroups, members or uses stays) and
// dbo.Trg_Bud_GroupFormal (members once, in leaves of their own kind); dbo.Fun_Bud_Router gives a group's
// path of names. Each function throws SqlError.

#include <QList>
#include <QString>

class DataSet;

// The accounts of the kinds (BudStateFormal numbers) with their groups, by kind and code.
void pOpenBudFormalList(DataSet &list, const QList<int> &kinds);
// The active accounts of the kinds, only those in a group when groupedOnly, by code (the picker).
void pOpenBudFormalChoices(DataSet &list, const QList<int> &kinds, bool groupedOnly);
// The kind of an account; 0 when there is none.
int fBudFormalKind(int formal);
QString fBudFormalName(int formal);

// Whether the group has groups under it (only a leaf takes members), or members.
bool fBudGroupHasChildren(int group);
bool fBudGroupHasMembers(int group);
// A group's path of names.
QString fBudGroupPath(int group);
// A new group of the kind under parent (0: at the top); its key.
int fBudNewGroup(const QString &name, int parent, int kind);
void pBudRenameGroup(int group, const QString &name);
void pBudDeleteGroup(int group);
// The group moved under parent (0: to the top).
void pBudMoveGroup(int group, int parent);

// One account's memberships with the group's name and path.
void pOpenBudMemberships(DataSet &list, int formal);
bool fBudIsMember(int formal, int group);
void pBudAddMembership(int formal, int group);
void pBudRemoveMembership(int member);
