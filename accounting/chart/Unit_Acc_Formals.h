#pragma once

// What the windows and the workbook import of persons, cost centres and projects share: each kind's table
// and columns, the proposed code, the duplicate checks over every detail account, and the use check.

#include <QString>
#include <QStringList>

struct FormalKind
{
    int kind = 0;  // StateFormal
    QString table; // dbo table
    QString codeField;
    QString nameField;      // the title; for persons the first name
    QString useFunction;    // the server's use check of the kind, empty for none
    int codeLength() const; // the session's code length of the kind
};

const FormalKind &fPersonaKind();
const FormalKind &fCostCenterKind();
const FormalKind &fProjectKind();

// The company's largest numeric code of the kind plus 1, zero-padded to the code length (a longer result
// stays longer, for the caller to refuse). Within the group when group is not 0. Throws SqlError.
QString fProposedCode(const FormalKind &kind, int group = 0);
// A code padded with zeros on the left to the kind's length; a longer one is returned as it is.
QString fPaddedCode(const FormalKind &kind, const QString &code);
// Another detail account (RecNo other than recNo) of the kind, or of any kind when the company forbids
// repeated codes, has the code. Throws SqlError.
bool fFormalCodeUsed(const FormalKind &kind, const QString &code, int recNo);
// Another detail account of any kind has the name, spaces ignored on both sides. Throws SqlError.
bool fFormalNameUsed(const QString &name, int recNo);
// The captions of the systems that use the account, in the server's order; withNotes counts note vouchers.
// Throws SqlError: a check that cannot be made never counts as "not used".
QStringList fFormalUse(const FormalKind &kind, int recNo, bool withNotes);
