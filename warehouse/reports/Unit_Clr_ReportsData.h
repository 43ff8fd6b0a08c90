#pragma once

// The data layer of the warehouse's report windows that read one server function each (order forecast,
// goods requests, contractors' costs, an item's balances) and of the warehouse lists they offer. Every
// call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The warehouses the user holds a right in ('ViewDocument', 'Show_Pricing', ...).
struct ClrReportCellar
{
    QVariant recNo;
    QString code, name;
};
QList<ClrReportCellar> fClrUserCellars(const QString &right);
// The warehouse pick list's condition: the active warehouses the user may see prices in.
QString fClrPricingCellarsCondition();
// The order forecast (Clr.Fun_OrderForecast) over its seven values in the function's order.
QString fClrOrderForecastSql();
// The goods requests' report between two dates.
SqlStatement fClrRequestObjectReport(const QString &start, const QString &end);
// The contractors' costs (Clr.Fun_ContractorCosts) over a period, a station and a warehouse.
QString fClrContractorCostsSql();
// Prices the chosen contracting receipts (keys), all or none.
void pClrPriceContracting(const QStringList &rows);
// An item's code and title, its units' titles and a warehouse's code and title; false when no such item.
struct ClrItemHeading
{
    QString item, mainUnit, secondUnit, cellar;
};
bool fClrItemHeading(int object, int cellar, ClrItemHeading *heading);
// An item's balances in a warehouse over the fiscal year, per level and unit: the opening, imports,
// imports in trust, exports and exports in trust as texts.
struct ClrItemBalance
{
    int level = 0, unit = 0;
    QStringList figures;
};
QList<ClrItemBalance> fClrItemBalances(int object, int cellar);
// A reviewed lines' statement (inner, written by its caller) summed over every line (the columns' sums as
// texts), and printed with a description bound first.
QString fClrReviewSumsSql(const QStringList &sums, const QString &inner);
QString fClrReviewPrintSql(const QString &inner);
// The severance (Clr.Fun_Severance) with a review filter's condition (its values bound in its place).
QString fClrSeveranceSql(const QString &filter);
// The item turnover's choice lists (key, code, title): the warehouses the user may view, the items, the
// warehouse document kinds.
SqlStatement fClrViewCellarChoices();
SqlStatement fClrItemChoices();
SqlStatement fClrDocumentKindChoices();
// The item turnover (Clr.Fun_ObjectCircuit) over its eight values in the function's order, and its print
// over it (the dates and the unit's caption bound first).
QString fClrObjectCircuitSql();
QString fClrObjectCircuitPrintSql(const QString &circuit);
// The stock and purchase reviews (a review filter's condition at %1, its values in its place): the stock
// review with each item's national code, the purchase review with its technical code too.
QString fClrCellarPerusalSql();
QString fClrBuyPerusalSql();
// A review's statement summed (the columns' sums as texts), for the chart export, and printed with the
// description, dates and chosen rows bound around it.
QString fClrPerusalSumsSql(const QStringList &sums, const QString &review);
QString fClrPerusalChartSql(const QString &review);
QString fClrPerusalPrintSql(const QString &review);
// The stock and purchase turnovers and the carrying analysis of a review row (the filter's condition at %1).
QString fClrCellarCircuitSql();
QString fClrBuyCircuitSql();
QString fClrCarryAnalyzeSql();
// The filter's pick list of a column (Kind, Cellar, Object, Formal, Document) kept to what the company's
// warehouse documents use (each "?" the company, bound).
SqlStatement fClrSeveranceUsedCondition(const QString &column);
// The pivot report's sources (number, title) of the catalogue's numbers from..to, in number order.
KeyNames fClrPivotSources(int from, int to);
// The sale documents' rows the pivot prints (Sal.Fun_PivotDocuments) between two dates, with the dates.
SqlStatement fClrPivotDocumentsPrint(const QString &start, const QString &end);
