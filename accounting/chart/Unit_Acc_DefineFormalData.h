#pragma once

// The data layer of the detail accounts' list with the kinds' group trees (TForm_Acc_DefineFormal) and of
// one account's memberships (TForm_Acc_DefineGroupFormal), and the conditions of the detail accounts' picker
// (TForm_Acc_SelectFormal): the export's rows, the group tree's writes and
// checks, and the memberships. The server keeps the trees for every writer
// (dbo.Trg_Acc_DefineGroupFormal_Rules, dbo.Trg_Acc_GroupFormal_Leaf, Acc.SP_UpdateGroupFormal); the checks
// here only word a refusal first. Every call throws SqlError unless it says otherwise.

#include "controls/TreeModel.h"
#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

// The accounts of a kind (0 all) with their groups, for the list's workbook.
SqlStatement fAccFormalExportRows(int kind);
// The groups of a kind (0 all) with their kind's title, in tree order, for the groups' export.
SqlStatement fAccFormalGroupRows(int kind);

// A new group of the kind under parent (0 for a top group); returns its key.
int fAccInsertFormalGroup(const QString &name, int parent, int kind);
// Renames a group read at version; the server refuses one changed since.
void pAccRenameFormalGroup(int group, const QString &name, const QVariant &version);
void pAccDeleteFormalGroup(int group);
// True for a base group; false also when the check could not be made.
bool fAccFormalGroupIsBase(int group);

// What a move of one group under another would do.
struct AccFormalGroupMove
{
    bool base = false;        // the moved group is a base group
    bool sameKind = false;    // the target is of the moved group's kind
    bool underItself = false; // the target is the moved group or below it
};
// False when either group is gone.
bool fAccFormalGroupMove(int moved, int target, AccFormalGroupMove *move);
// The group and everything below it take the target's path in one statement.
void pAccMoveFormalGroup(int moved, int target);

// True when the account is already in the group, and when the check could not be made.
bool fAccIsFormalGroupMember(int group, int account);
void pAccDeleteFormalMembership(const QVariant &membership);

// An account's code and kind; false when it is gone.
bool fAccFormalAccount(int account, QString *code, int *kind);
// An account's memberships with the group's name and path.
SqlStatement fAccFormalMemberships(int account);
// The formal groups' trees: of one kind (one value), each node with the version its rename sends back; the
// same without versions; of any of the kinds (one value, an integer[] text).
extern const TreeSource AccFormalGroupsOfKind;
extern const TreeSource AccFormalGroupsOfKindUnversioned;
extern const TreeSource AccFormalGroupsOfKinds;
// The detail accounts list's conditions (for fListFormalSql): of a kind (0: all), of a group and the groups
// below it (0: all).
SqlStatement fAccFormalListCondition(int kind, int group);
// The picker's conditions: active only, of the kinds, codes from and to (empty: open), none of the excluded.
SqlStatement fAccPickableFormalsCondition(bool activeOnly, const QList<int> &kinds, const QString &codeFrom,
                                          const QString &codeTo, const QList<int> &excluded);
// The picker's search over its rows: each column matching its pattern, of a group and the groups below it
// (0: any); an empty sql when nothing narrows it.
SqlStatement fAccFormalSearchFilter(const QList<std::pair<QString, QString>> &columnPatterns, int group);
