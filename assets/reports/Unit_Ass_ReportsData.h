#pragma once

// The data layer of the fixed-assets reports: the review (TForm_Ass_AssetPerusal, dbo.Fun_Ass_AssetPerusal)
// and its plaque list (TForm_Ass_AssetCircuit, dbo.Fun_Ass_AssetCircuit), the asset card
// (TForm_Ass_CardAsset), the plaque cost report and its document turnover (TForm_Ass_ReportAssetCostPlaque,
// TForm_Ass_CircuitAssetCostPlaque over dbo.SP_Ass_ReportAssetCostPlaque and
// dbo.SP_Ass_ReportAssetCostCircuit), and the depreciation report (TForm_Ass_ReportMonth,
// dbo.Fun_Ass_ReportMonth). Each opens the window's list; every call throws SqlError.

#include <QList>
#include <QPair>
#include <QString>

class DataSet;
struct SqlStatement;

// The review at a level (its key word), under the drilled rows' keys (0 for a row without key), for the
// period and the status boxes (none: every asset).
void pOpenAssPerusal(DataSet &list, const QString &level, const QList<int> &filters, const QString &start,
                     const QString &end, const QList<bool> &status);
// The same review as a statement, for the chart.
SqlStatement fAssPerusalStatement(const QString &level, const QList<int> &filters, const QString &start,
                                  const QString &end, const QList<bool> &status);
// The plaques of the chosen review rows (keys as for the review) with the review's amounts for each.
void pOpenAssCircuit(DataSet &list, const QString &level, const QList<int> &filters, const QList<int> &rows,
                     const QString &start, const QString &end, const QList<bool> &status);

// The asset card's header: the asset's present state.
struct AssCardHeader
{
    QString plaque, name, secPlaque, costCenter, place, grantee, responsible, group;
    int groupKey = 0, rate = 0;
    bool inOperation = false;
};
// False when the company has no such asset.
bool fAssCardHeader(int asset, AssCardHeader &header);
// The asset's threads with their kind of import's name.
void pOpenAssCardThreads(DataSet &list, int asset);
// How the card shows the depreciation rows: each row sorted by date or by thread, or merged by month.
enum class AssCardDepreciation
{
    ByDate,
    ByThread,
    Merged
};
void pOpenAssCardDepreciation(DataSet &list, int asset, AssCardDepreciation shown);
// The internal transfers, the cost price (the acquisition and the price changes), the rate and method
// changes and the plaque changes of the asset, each list with the first state row.
void pOpenAssCardPlaces(DataSet &list, int asset);
void pOpenAssCardPrices(DataSet &list, int asset);
void pOpenAssCardMethods(DataSet &list, int asset);
void pOpenAssCardPlaques(DataSet &list, int asset);

// The plaque cost report of a period at a level (its word; empty: the level's columns with no rows), the
// account type, under the chosen rows (kind, key).
void pOpenAssCostPlaque(DataSet &list, const QString &start, const QString &end, const QString &level,
                        const QString &accountType, const QList<QPair<int, int>> &chosen);
// The documents behind the chosen rows of a level.
void pOpenAssCostCircuit(DataSet &list, const QString &start, const QString &end, const QString &level,
                         const QList<QPair<int, int>> &chosen);

// The depreciation report's choices as dbo.Fun_Ass_ReportMonth takes them.
struct AssReportMonthChoice
{
    int startMonth = 1, endMonth = 12; // positions in the fiscal year
    int show = 0;                      // every plaque, those computed or those not
    int filter = 2;                    // 1 the chosen months, 2 the whole year
    bool revaluation = false;          // the revaluation basis
};
// The report, one row per plaque, reopened on the user's row.
void pOpenAssReportMonth(DataSet &list, const AssReportMonthChoice &choice);
// The same summed by group.
void pOpenAssReportMonthGroups(DataSet &list, const AssReportMonthChoice &choice);
