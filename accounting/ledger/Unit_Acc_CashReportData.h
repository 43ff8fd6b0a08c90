#pragma once

// The data layer of the cash flow report (TForm_Acc_CashReport): the Moeins without a kind of exchange, the
// range's other form within the session's year, the report's and a row's turnover's runs
// (dbo.SP_Acc_CashReport, dbo.SP_Acc_CashCircuit), the rows they leave for the session user, and the cash
// lines left unclassified (dbo.Fun_Acc_CashLines). Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>

#include <optional>

// One run's range (by dates, or by voucher numbers of the session's year) and the Kols and Moeins it is
// restricted to (none: all).
struct AccCashRequest
{
    bool byDate = true;
    QString startDate, endDate;
    int startNo = 0, endNo = 0;
    QList<int> totals, moeins;
};

// True when a Moein of the company has no kind of exchange (IndexCash other than 1 and 2).
bool fAccCashUnsetMoeins();
// The first and last voucher number between the dates, or the first and last date between the numbers.
struct AccCashPair
{
    QString first, last;
};
std::optional<AccCashPair> fAccCashNosOfDates(const QString &startDate, const QString &endDate);
std::optional<AccCashPair> fAccCashDatesOfNos(int startNo, int endNo);
// The report at a level ("Total", "Moein"), and one row's turnover: each fills the session user's rows.
SqlStatement fAccCashReportRun(const QString &level, const AccCashRequest &request);
SqlStatement fAccCashCircuitRun(const AccCashRequest &request);
// The session user's rows in their order.
SqlStatement fAccCashReportRows();
// The rows to print (all when keys is empty) with the period and the panel's totals on each.
struct AccCashPrintTotals
{
    QString cash, startCash, endCash, nonCash;
};
SqlStatement fAccCashReportPrintRows(const QString &startDate, const QString &endDate,
                                     const AccCashPrintTotals &totals, const QList<int> &keys);
// The coded rows for a chart (all when keys is empty).
SqlStatement fAccCashReportChartRows(const QList<int> &keys);
// The period's cash lines of the request's Kols classified as neither increase nor decrease; 0 when
// unreadable.
int fAccCashUnclassifiedLines(const AccCashRequest &request);
