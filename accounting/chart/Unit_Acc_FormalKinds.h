#pragma once

// The thirteen kinds of detail account, and what the detail-account windows and their workbook imports
// share about them: each kind's table and columns, the proposed code, the duplicate and use checks, the list
// of every account with its group memberships, and the group tree's rules (members only in leaf groups).

#include "text/Money.h"

#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QVariantList>

struct FormalKind
{
    int number;              // StateFormal
    const char *caption;     // the kind chooser's entry
    const char *table;       // the kind's definition table
    const char *memberField; // its column in Tbl_Acc_GroupFormal and in the defaults table
    const char *formClass;   // the definition form that "New" opens; empty: none
    const char *listCaption; // the picker's title for the kind
    QLatin1String codeField;
    QLatin1String nameField;   // the title; for persons the first name
    QLatin1String useFunction; // the server's use check of the kind, empty for none
    int codeLength() const;    // the session's code length of the kind
    QLatin1String tableName() const { return QLatin1String(table); }
};

constexpr int FormalKindCount = 13;
// Kinds 1 to 13; null for any other number.
const FormalKind *fFormalKind(int kind);
// Kind 1 to 13, which must exist.
const FormalKind &fKind(int kind);

// The company's largest numeric code of the kind plus 1, zero-padded to the code length (a longer result
// stays longer, for the caller to refuse). Within the group when group is not 0. Throws SqlError.
QString fProposedCode(const FormalKind &kind, int group = 0);
// A code padded with zeros on the left to the kind's length; a longer one is returned as it is.
QString fPaddedCode(const FormalKind &kind, const QString &code);
// Another detail account (RecNo other than recNo) of the kind, or of any kind when the company forbids
// repeated codes, has the code. Throws SqlError.
bool fFormalCodeUsed(const FormalKind &kind, const QString &code, int recNo);
// Another detail account (RecNo other than recNo) meets the condition, an SQL text of the program's own whose
// values are bound. False when none does, true when one does or the check could not be made.
bool fFormalCodeHeld(int recNo, const QString &condition, const QVariantList &values);
// The error of a write that the unique index of the kind's codes refused (a concurrent save took the code).
bool fIsCodeClash(const FormalKind &kind, const QString &error);
// Another detail account of any kind has the name, spaces ignored on both sides. Throws SqlError.
bool fFormalNameUsed(const QString &name, int recNo);
// The captions of the systems that use the account, in the server's order; withNotes counts note vouchers.
// Throws SqlError: a check that cannot be made never counts as "not used".
QStringList fFormalUse(const FormalKind &kind, int recNo, bool withNotes);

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

// The balance the treasury keeps for a bank account (bank) or a cash box in a currency: opening amount and
// movements, the movements alone, and whether any document moves it there (then its currency and its
// opening row stay). The chart's windows read these, never a stored copy. Throws SqlError.
struct KeptStock
{
    Money stock;
    Money movement;
    bool moved = false;
};
KeptStock fKeptStock(bool bank, int account, int valuta);
