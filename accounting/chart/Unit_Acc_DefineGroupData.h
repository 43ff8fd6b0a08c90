#pragma once

// The data layer of the account groups (TForm_Acc_DefineGroup): the list, the checks, the save
// (Acc.SP_UpdateGroup holds the record version), the delete, the prints' rows and the workbook import's rows.
// dbo.Trg_Acc_DefineGroup keeps the code length, unique codes and titles and a group a general account
// refers to, for every writer. Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QString>

// The groups in code order, with the version each one's save sends back.
SqlStatement fAccGroupRows();
// The largest code plus 1; "0" when it could not be read.
QString fAccNextGroupCode();
// True when a general account of the group has a Moein; when the group has a general account; and when the
// check could not be made.
bool fAccGroupHasMoeins(int group);
bool fAccGroupHasTotals(int group);
// True when another group (RecNo other than recNo, 0 for none) has the value in column (one of the program's
// own column names), and when the check could not be made.
bool fAccGroupValueHeld(const QString &column, const QString &value, int recNo);
void pAccInsertGroup(int recNo, const QString &code, const QString &name, const QString &latinName, int type);
// Writes a group read at version; the server refuses one changed since.
void pAccUpdateGroup(int recNo, const QString &code, const QString &name, const QString &latinName, int type,
                     const QVariant &version);
void pAccDeleteGroup(int recNo);
// An imported group of type 0 with a new key; false on a refusal, the server's text in fLastSqlError().
bool fAccImportGroup(const QString &code, const QString &name, const QString &latinName);

// The prints' rows: every Moein with its general account and group; every group with its general accounts.
SqlStatement fAccGroupMoeinPrintRows();
SqlStatement fAccGroupTotalPrintRows();
