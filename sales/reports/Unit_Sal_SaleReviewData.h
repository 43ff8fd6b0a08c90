#pragma once

// The data layer of the sales review (TForm_Sal_SalePerusal), its turnover (TForm_Sal_SaleCircuit) and its
// value-added report (TForm_Sal_ValueAdded): each is one server function over the review's drill-down path
// (Sal.SP_SalePerusal, Sal.SP_SaleCircuit, Sal.SP_ValueAdded), which hides what the user may not see. Every
// call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"
#include "reports/Unit_Sal_ReportTools.h"

#include <QStringList>
#include <QVariant>

// The sums (SQL expressions written by the program over the rows as p) of a report's rows, in one row; empty
// when the server gave none.
QVariantList fSalReportSums(const SqlStatement &rows, const QStringList &sums);

// A review's rows (those of any review level, the purchase review's too) as the chart reads them: ending in
// a condition its filter extends with " And ".
QString fSalReviewChartSource(const QString &rows);

// The review's rows of a level under the path; the remaining arguments in Sal.SP_SalePerusal's order.
SqlStatement fSalPerusalRows(const QString &level, const SaleReviewPath &path, int view, const QString &start,
                             const QString &end, int indexSale, bool valuta, int tax, bool services);
// The review's print over its rows: the period, description, the four chosen columns' titles and fields, and
// only the chosen rows (keys "key_kind", kinds: whether the kind counts) when there are any.
SqlStatement fSalPerusalPrint(const SqlStatement &rows, const QString &start, const QString &end,
                              const QString &description, const QStringList &titles, const QStringList &fields,
                              const QStringList &keys, bool kinds);

// The turnover's rows; its print over them with the description's title.
SqlStatement fSalCircuitRows(const SaleReviewPath &path, const QString &start, const QString &end, int groupBy,
                             int indexSell, int tax, bool showCost, bool allForms);
SqlStatement fSalCircuitPrint(const SqlStatement &rows, const QString &description);

// The value-added report's rows (kinds empty: the invoice and return forms').
SqlStatement fSalValueAddedRows(const QString &level, const QList<int> &kinds, const SaleReviewPath &path,
                                const QString &start, const QString &end, const QString &description, int indexSell);
