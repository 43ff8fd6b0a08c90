#pragma once

// The thirteen kinds of detail account, and what the detail-account windows share about them: the list of
// every account with its group memberships, and the group tree's rules (members only in leaf groups).

#include <QString>
#include <QVariantList>

struct FormalKind
{
    int number;              // StateFormal
    const char *caption;     // the kind chooser's entry
    const char *table;       // the kind's definition table
    const char *memberField; // its column in Tbl_Acc_GroupFormal and in the defaults table
    const char *formClass;   // the definition form that "New" opens; empty: none
    const char *listCaption; // the picker's title for the kind
};

constexpr int FormalKindCount = 13;
// Kinds 1 to 13; null for any other number.
const FormalKind *fFormalKind(int kind);

// Every detail account of the session's company with its memberships: View_Acc_ListFormal's columns and
// GroupFormal (the group), Name (the group's name), Router (its path) and RNMembership (the membership's key,
// 0 for none), so an account in two groups is listed twice. `where` narrows it (" AND ..." over L.).
QString fListFormalSql(const QString &where = {});

// True when the group has groups below it.
bool fGroupHasChildren(int group);
// True when some detail account is a member of the group.
bool fGroupHasMembers(int group);
// The group's path spelt with the names of its groups.
QString fNameRouter(int group);
// Files the account of that kind under the group; throws SqlError.
void pAddMembership(int kind, int account, int group);
