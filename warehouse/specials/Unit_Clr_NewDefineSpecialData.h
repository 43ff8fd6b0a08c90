#pragma once

// The data layer of the specials' definitions (TForm_Clr_NewDefineSpecial), their formulas
// (TForm_Clr_DefineSpecialFormul) and their list values (TForm_Clr_DefaultSpecialValue). The server keeps
// a special items' values use (Clr.Fun_CheckForDeleteObjSpecial). Every call throws SqlError unless it
// says otherwise.

#include "data/Unit_Sql.h"

#include <QString>
#include <QVariant>

// The specials with their kind's and state's captions and their service.
SqlStatement fClrSpecialRows();
// The units by title.
KeyNames fClrSpecialUnits();
// True when the company has a special, when another special (RecNo other than recNo) has the title
// (spaces ignored) and code length, when an item's values name the special; false also when the check
// could not be made.
bool fClrHasSpecials();
bool fClrSpecialNameHeld(const QString &name, int codeLength, int recNo);
bool fClrSpecialUsedByItems(int special);
// Why the special may not change; empty when it may. Does not throw.
QString fClrSpecialChangeRefusal(int special);
// The specials a formula may name; a special's formula and its caption written.
SqlStatement fClrFormulaOperands();
void pClrSetSpecialFormula(int special, const QString &formula, const QString &caption);
// A special's list values in a group (before the window knows them: none).
SqlStatement fClrSpecialValueRows(int special, int group);
// The group's attachment of the special: its code length, whether it codes, and the special's title;
// false when none.
struct ClrSpecialAttachment
{
    int codeLength = 0;
    bool coding = false;
    QString name;
};
bool fClrSpecialAttachment(int group, int special, ClrSpecialAttachment *attachment);
// True when another list value of the special in the group (AutoNumber other than own) has the code
// (column CodeSpecial) or the value; false also when the check could not be made.
bool fClrSpecialValueHeld(int special, int group, bool code, const QString &value, int own);
// A list value (value, code) by the user: a new one (its key) and a changed one.
int fClrInsertSpecialValue(int special, int group, const QString &value, const QString &code);
void pClrUpdateSpecialValue(int key, const QString &value, const QString &code);
