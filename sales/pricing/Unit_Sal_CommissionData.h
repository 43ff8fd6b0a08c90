#pragma once

// The data layer of the commission windows (TForm_Sal_CommissionList, TForm_Sal_CalCommission,
// TForm_Sal_SubCommission): the periods and their calculations, the agents of a period and of a calculation,
// a calculation's hits with their sale rows, the prints' and exports' rows, and the server's calculation and
// delete (Sal.SP_CalCommission, Sal.SP_DeleteCommission), which check rights and rules. The sale amounts are
// read through the views that show them only with their right. Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <optional>

namespace SalCommissionData {
// The periods overlapping the fiscal year that have agents and conditions, with their kinds' captions.
SqlStatement fPeriods();
// The calculations of a period in the fiscal year with their totals; the period's key is the master's.
SqlStatement fCalculations();
// The calculations of the periods (in every fiscal year) with their totals, for the list's print and export.
SqlStatement fPeriodResults(const QList<int> &periods);
void pDelete(int recNo);

// The sub-periods of the fiscal year that period has a calculation for.
QList<int> fTakenSubPeriods(int period);
// The agents calculation recNo holds.
QList<int> fCalculationSellers(int recNo);
// The period's agents not chosen, and those chosen with their figures in calculation recNo.
SqlStatement fOfferedSellers(int period, const QList<int> &chosen);
SqlStatement fChosenSellers(int recNo, int period, const QList<int> &chosen);
// Calculation recNo (0: a new one) of the period run for the agents chosen: its key.
struct Calculation
{
    int recNo = 0, period = 0, subPeriod = 0;
    QString startDate, endDate, des;
    QList<int> sellers;
};
int fCalculate(const Calculation &calculation);
// The agents of calculation recNo for its print, with the title and dates bound.
SqlStatement fCalculationPrint(const QString &title, const QString &start, const QString &end, int recNo);

// The hits of agent row detail, and the sale rows of the current hit (its ListDRecNo the master's).
SqlStatement fHits(int detail);
SqlStatement fHitRows(int detail);
// The sums of the agent row's hits (as the server writes them); none without hits.
struct Totals
{
    QString sale, reSale, net, amount;
};
std::optional<Totals> fHitTotals(int detail);
// The hits with their rows and each row's share of the commission; bound: the calculation basis, the
// company, the agent row.
QString fDetailSql();
SqlStatement fDetail(int calculation, int detail);
// The period's title and the calculation's range of agent row detail.
struct Range
{
    QString title, start, end;
};
std::optional<Range> fRange(int detail);
} // namespace SalCommissionData
