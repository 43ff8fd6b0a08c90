#pragma once

// The data layer of the receipts and settlements report (TForm_Sal_RecieveAndRefindPerusal), its
// customer's turnover (TForm_Sal_RecieveAndRefindCircuit) and the sale cheques' report
// (TForm_Sal_RecieveAndExchequer): their calls, the footers' sums over the same calls and the process
// list. Every call throws SqlError.

#include "data/Unit_Sql.h"

// The session's company's active processes the user may view, in code order.
struct SalReceiptProcess
{
    QVariant recNo;
    QString code, name;
};
QList<SalReceiptProcess> fSalReceiptReportProcesses();

// The receipts and settlements per customer (per customer and goods group when byGroup), each row
// numbered; of it the rows numbered in rows, for the print; its footer's seven sums (total, settled, left
// unsettled, received, balance, sent to the treasury, left to send).
SqlStatement fSalReceiptPerusal(const QString &start, const QString &end, const QList<int> &processes, bool byGroup);
SqlStatement fSalReceiptPerusalRows(const SqlStatement &perusal, const QList<int> &rows);
QVariantList fSalReceiptPerusalSums(const SqlStatement &perusal);

// A customer's receipts turnover (of one goods group, or every one for 0) and its rial and currency
// balances, each line rounded (rials whole, currency to four places) before the sums.
SqlStatement fSalReceiptCircuit(int customer, const QString &start, const QString &end, const QList<int> &processes,
                                int group);
QVariantList fSalReceiptCircuitBalances(const SqlStatement &circuit);

// The cheque rows of a period's receipts with the invoices they settle.
SqlStatement fSalReceiptCheques(const QString &start, const QString &end);
