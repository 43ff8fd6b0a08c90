#pragma once

// The data layer of the monthly depreciation run, which the run window calls: the months of the fiscal
// year, the group tree and plaques the run is chosen from, the server's check, the run's statement and the
// year's depreciation table. Reads throw SqlError. The run itself is one server transaction
// (dbo.SP_Ass_CalculationDepreciation, whose header states how a month is computed), started on a worker
// connection so that it can be cancelled; the server checks right 3627 and runs the check again inside it.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QVariantList>

class DataSet;

// The run's mode as dbo.SP_Ass_CalculationDepreciation and its check take it.
enum class DepRun
{
    Calculate = 1,
    TakeBack = 2
};

// Computing and taking back a month.
static constexpr int RightDepreciationRun = 3627;

// One month of a fiscal year: its first day (the fiscal year's start for the first month) and last day.
struct AssMonth
{
    QString first, last, name;
};
// The months of the fiscal year from its start, at most twelve.
QList<AssMonth> fAssFiscalMonths(const QString &fiscalStart, const QString &fiscalEnd);

// A finding of the server's check: its number (1 or 2), plaque and text.
struct AssDepFinding
{
    int errorNo = 0;
    QString plaque, text;
};
// What refuses the run of the month for the group code or the assets (when given).
QList<AssDepFinding> fAssDepreciationFindings(const AssMonth &month, DepRun run, const QString &code,
                                              const QList<int> &assets);
// The same check as a statement (ErrorNo, NoPlaque, DesError), for the findings' list.
SqlStatement fAssDepreciationCheck(const AssMonth &month, DepRun run, const QString &code,
                                   const QList<int> &assets);

// A group of the tree; rules without a method are left out.
struct AssDepGroup
{
    int recNo = 0, parent = 0;
    QString code, name;
};
// The company's groups in code order, so a parent comes before its children.
QList<AssDepGroup> fAssDepreciationGroups();

// An asset in use under the group code (every group when empty), with its last depreciated month's end.
struct AssDepPlaque
{
    int asset = 0;
    QString plaque, name, lastDepreciation;
};
QList<AssDepPlaque> fAssDepreciationPlaques(const QString &groupCode);

// The statement that runs the month, for the worker connection: for the group code, or for the assets when
// given (then the code is not sent).
SqlStatement fAssDepreciationRun(const AssMonth &month, DepRun run, const QString &code,
                                 const QList<int> &assets);

// The fiscal year's depreciation table for the groups under the code (every group when empty), one row per
// asset: the depreciation report's figures with the asset's own dates, secondary plaque and place, its
// month columns Month1..Month12 in the fiscal year's order and the book value at the period's end.
void pOpenAssDepreciationTable(DataSet &table, const QString &groupCode);
