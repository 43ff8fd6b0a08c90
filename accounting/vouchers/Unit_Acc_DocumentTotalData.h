#pragma once

// The data layer of the summary vouchers' windows (TForm_Acc_ExportationDocumentTotal,
// TForm_Acc_ViewDocumentTotal, TForm_Acc_DocumentTotal) over one ledger's header table, company scope, issue
// and lines functions (TSummaryLedger: names of the program's own). The issue function holds the rules for
// every writer. The calls that report a failure give the server's text in error instead of throwing.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QStringList>

// Issues the summary vouchers (kind 1 monthly, 2 daily, 3 single; entry 1 closing-of-accounts, 2 closing
// voucher, 0 a month) of the final vouchers numbered from..to of the session's fiscal year; documentDate
// empty for none. The count issued, or 0 with the server's refusal in error (when given).
int fAccIssueSummary(const QString &issue, int kind, int entry, int fromNo, int toNo,
                     const QString &documentDate, QString *error);
// Deletes the summary vouchers of the keys; false with the server's text in error.
bool fAccDeleteSummaries(const QStringList &keys, QString *error);
// The final vouchers of a range (numbers, or dates when not byNumber) the kind and entry would cover: first
// and last number and date, how many and on how many days.
struct AccSummaryRange
{
    QString firstNo, lastNo, firstDate, lastDate;
    int count = 0, days = 0;
};
bool fAccSummaryRange(const QString &heads, const QString &scope, bool byNumber, const QVariant &from,
                      const QVariant &to, int kind, int entry, AccSummaryRange *range, QString *error);
// The reference numbers of the vouchers numbered from..to in number order. Throws SqlError.
QList<int> fAccSummaryAdvertNos(const QString &heads, const QString &scope, const QVariant &fromNo,
                                const QVariant &toNo);
// A summary voucher's lines by general account (debits first), and their sums as exact texts.
SqlStatement fAccSummaryLines(const QString &bookLegal, int documentNo);
bool fAccSummaryLineSums(const QString &bookLegal, int documentNo, QString *debtor, QString *creditor,
                         QString *error);
