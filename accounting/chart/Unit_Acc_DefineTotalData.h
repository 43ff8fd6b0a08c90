#pragma once

// The data layer of the general accounts (TForm_Acc_DefineTotal): the list, the group a code names, the
// checks, the save (Acc.SP_UpdateTotal holds the record version) with its Moeins' activity, the delete and
// the print with the Moeins. Trg_Acc_DefineTotal_Code keeps the code rules for every writer. Every call
// throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QString>
#include <QVariant>

// The accounts of a group (0 all) in code order, with the version each one's save sends back.
SqlStatement fAccTotalRows(int group);
// The group of a code; false when none has it.
struct AccGroupRef
{
    int recNo = 0;
    QString code, name;
};
bool fAccGroupOfCode(const QString &code, AccGroupRef *group);
// A group's code; empty when it is gone, "0" when it could not be read.
QString fAccGroupCode(int group);
// True when a Moein belongs to the account (by key or by its code's first digits), and when the check could
// not be made.
bool fAccTotalHasMoeins(int recNo, const QString &code);
// True when another account (RecNo other than recNo) has the code, the title, or is the cash account; and
// when the check could not be made.
bool fAccTotalCodeHeld(const QString &code, int recNo);
bool fAccTotalNameHeld(const QString &name, int recNo);
bool fAccOtherCashTotal(int recNo);
// One account's stored fields as the window writes them.
struct AccTotal
{
    QString code, name, latinName;
    int essence = 0, active = 0, isCash = 0, group = 0;
};
void pAccInsertTotal(int recNo, const AccTotal &total);
// Writes an account read at version; the server refuses one changed since.
void pAccUpdateTotal(int recNo, const AccTotal &total, const QVariant &version);
// The account's Moeins take its activity.
void pAccSetTotalMoeinsActive(int recNo, bool active);
void pAccDeleteTotal(int recNo);
// The accounts of a group (0 all) with their Moeins, for the print.
SqlStatement fAccTotalMoeinPrintRows(int group);
