#pragma once

// The data layer of the account turnover (TForm_Acc_AccountCircuit, also the group ledger's): the call of a
// ledger's turnover function for one account of a review's request, the user's rows it writes (read, sorted
// again, exported) and the budget marks of those rows with their save (dbo.SP_Acc_SaveBudgetMarks, which
// refuses a user without the right and marks changed by another since they were read). Every call throws
// SqlError.

#include "data/Unit_Sql.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

// What the turnover window reads and calls of one ledger; the texts are the program's own, never input.
struct TCircuitLedger
{
    QString function;    // writes the user's rows; takes the arguments of dbo.SP_Acc_AccountCircuit by name
    QString rows;        // the rows table (the columns of Tbl_Acc_TempAccountCircuit, and its own)
    QString voucherHook; // opens a line's voucher: {fiscal year, DocumentNo, Row, the line's LineCompany}
    // The ledger's own columns of its rows, before and after the accounting ledger's in the list and export.
    QList<QPair<QString, QString>> leading;
    QList<QPair<QString, QString>> trailing;
    // Puts the user's rows in another order with their balances taken again: (company, column, descending);
    // empty: the list keeps the order the rows were written in.
    QString sortFunction = {};
};

// The call of a turnover-shaped server function (dbo.SP_Acc_AccountCircuit, dbo.SP_Acc_Decomposition) for
// one account of a review's request (see TForm_Acc_AccountCircuit::pShowTurnover): recNo goes in the
// restriction of the request's level, the other arguments come by name. Empty when the level is unknown.
QString fCircuitCall(const QString &function, const QVariantMap &request, int recNo, QVariantList &values);
// The description prefix of a level ("معين:" for "Moein").
QString fCircuitPrefix(const QString &level);
// Runs a call fCircuitCall made, which writes the user's rows.
void pAccRunCircuit(const QString &sql, const QVariantList &values);
// The user's rows (the turnover function writes them under the session's own user id).
SqlStatement fAccCircuitRows(const TCircuitLedger &ledger);
// The budget marks of the user's rows that carry one, by DRecNo.
QHash<int, int> fAccCircuitBudgetMarks(const TCircuitLedger &ledger);
// Puts the user's rows in the column's order (the ledger's sortFunction).
void pAccSortCircuit(const TCircuitLedger &ledger, const QString &column, bool descending);
// Stores the changed marks: read maps each changed line (DRecNo as text) to its mark as read, as JSON.
void pAccSaveBudgetMarks(const QString &read);
// The rows a print or export takes, in order: all, or (partial) only those of rows, whose balances then
// print as 0; notice 1 keeps the debit rows, 2 the credit ones, 3 either. Title, code and name are printed
// on each row.
SqlStatement fAccCircuitExport(const TCircuitLedger &ledger, const QString &title, const QString &code,
                               const QString &name, bool partial, const QList<int> &rows, int notice);
