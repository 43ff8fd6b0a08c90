#include "activities/Unit_Ass_ActivitiesData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "text/Unit_Numbers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace {
// The current assets of depreciating groups; `where` adds conditions on the view's row t (written here,
// values bound).
// extra: further select-list items after the asset's own columns.
QString fCurrentAssetsSql(const QString &where = {}, const QString &extra = {})
{
    return QStringLiteral(
               "SELECT t.DRecNo, t.NoPlaque, t.NameAsset, t.NameGroup, t.RNCostCenter, t.RNGroup") +
           extra +
           QStringLiteral(
               " FROM "
               "View_Ass_TableAsset t JOIN Tbl_Ass_SpeciesAsset s ON s.Company = t.Company AND s.RecNo = "
               "t.RNGroup LEFT JOIN Tbl_Ass_DefineDepreciation r ON r.Company = s.Company AND r.RecNo = "
               "s.RNDep "
               "WHERE t.Company = ? AND coalesce(r.StyleDep, 0) <> 3 AND t.Ranking = (SELECT max(m.Ranking) "
               "FROM Tbl_Ass_AssetModify m WHERE m.Company = t.Company AND m.RefRecNo = t.RNAsset)") +
           where + QStringLiteral(" ORDER BY t.NameGroup, t.NoPlaque");
}
} // namespace

void pOpenAssCapacityAssets(DataSet &list)
{
    list.setSql(fCurrentAssetsSql(), {Session.CompanyCode});
    list.open();
}

void pOpenAssTimeSheetPlaques(DataSet &list, int year, int month)
{
    list.setSql(
        fCurrentAssetsSql(
            QStringLiteral(
                " AND EXISTS (SELECT 1 FROM Tbl_Ass_CapacityEstimation e WHERE e.Company = t.Company AND "
                "e.RefAsset = t.DRecNo) AND EXISTS (SELECT 1 FROM Tbl_Ass_CalcThread h JOIN "
                "Tbl_Ass_CalcAsset c "
                "ON c.Company = h.Company AND c.RNThread = h.RecNo WHERE h.Company = t.Company AND "
                "h.RefAsset = "
                "t.DRecNo AND c.IndexKind = 11 AND c.Year = ? AND c.Month = ?)"),
            // each asset with its time sheets' version, which the save sends back (fEditVersion)
            QStringLiteral(", ") + fRecordVersionSql(QStringLiteral("ass.timesheet"),
                                                     QStringLiteral("t.Company"),
                                                     {QStringLiteral("t.DRecNo")})),
        {Session.CompanyCode, year, month});
    list.close();
    list.open();
}

KeyNames fAssScrupleChoices()
{
    return fKeyNames(
        QStringLiteral(
            "SELECT RecNo, NameScruple FROM Tbl_Clr_DefineScruple WHERE Company = ? ORDER BY NameScruple"),
        {Session.CompanyCode});
}

AssCapacity fAssCapacity(int asset)
{
    AssCapacity capacity;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT e.RecNo, e.IndexCapacity, e.IsBase, e.Hour, trunc(e.Qty)::bigint, e.RefScruple, "
            "u.NameScruple FROM Tbl_Ass_CapacityEstimation e LEFT JOIN Tbl_Clr_DefineScruple u ON "
            "u.Company = e.Company AND u.RecNo = e.RefScruple WHERE e.Company = ? AND e.RefAsset = ?"),
        {Session.CompanyCode, asset});
    if (!q.next()) return capacity;
    capacity.recNo = q.value(0).toInt();
    capacity.kind = static_cast<IndexCapacity>(q.value(1).toInt());
    capacity.base = q.value(2).toInt() == 1 ? CapacityBase::Time : CapacityBase::Quantity;
    capacity.hour = q.value(3);
    capacity.qty = q.value(4);
    capacity.unit = q.value(5);
    capacity.unitName = q.value(6).toString();
    return capacity;
}

void pAssSaveCapacity(int asset, const AssCapacity &capacity)
{
    const int base = static_cast<int>(capacity.base);
    if (capacity.recNo == 0)
        pExecSQL(
            QStringLiteral("INSERT INTO Tbl_Ass_CapacityEstimation (Company, RecNo, RefAsset, IndexCapacity, "
                           "IsBase, Hour, Qty, RefScruple) VALUES (?, ?, ?, ?, ?, ?, ?::numeric, ?)"),
            {Session.CompanyCode,
             fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Ass_CapacityEstimation")), asset,
             static_cast<int>(capacity.kind), base, capacity.hour, capacity.qty, capacity.unit});
    else
        pExecSQL(
            QStringLiteral("UPDATE Tbl_Ass_CapacityEstimation SET IndexCapacity = ?, IsBase = ?, Hour = ?, "
                           "Qty = ?::numeric, RefScruple = ? WHERE Company = ? AND RecNo = ?"),
            {static_cast<int>(capacity.kind), base, capacity.hour, capacity.qty, capacity.unit,
             Session.CompanyCode, capacity.recNo});
}

void pAssDeleteCapacity(int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Ass_CapacityEstimation WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, recNo});
}

bool fAssHasTimeSheet(int asset)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Ass_TimeSheet WHERE Company = ? AND RefAsset = ? LIMIT 1"),
        {Session.CompanyCode, asset});
}

void pOpenAssActiveCostCenters(DataSet &list)
{
    list.setSql(
        QStringLiteral("SELECT RecNo, CodeCostCenter, NameCostCenter, CASE IndexTypeCostCenter WHEN 0 THEN "
                       "'توليدي' WHEN 1 THEN 'خدماتي' WHEN 2 THEN 'اداري' END AS TypeCostCenter FROM "
                       "Tbl_Acc_DefineCostCenter WHERE Company = ? AND Active = 1 ORDER BY CodeCostCenter"),
        {Session.CompanyCode});
    list.open();
}

QList<AssActivity> fAssCostCenterActivities(int costCenter)
{
    QList<AssActivity> links;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT l.RecNo, l.RefProject, p.CodeProject, p.NameProject FROM "
                       "Tbl_Ass_CostCenterProject l JOIN Tbl_Acc_DefineProject p ON p.Company = l.Company "
                       "AND p.RecNo = l.RefProject WHERE l.Company = ? AND l.RefCostCenter = ? ORDER BY "
                       "p.CodeProject"),
        {Session.CompanyCode, costCenter});
    while (q.next())
        links.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString()});
    return links;
}

QList<AssActivity> fAssActivitiesBut(const QList<int> &projects)
{
    QList<AssActivity> activities;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo, CodeProject, NameProject FROM Tbl_Acc_DefineProject "
                                  "WHERE Company = ? AND NOT RecNo = ANY (?::integer[]) ORDER BY "
                                  "CodeProject"),
                   {Session.CompanyCode, fSqlIntArray(projects)});
    while (q.next())
        activities.append({0, q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return activities;
}

void pAssSaveCostCenterActivities(int costCenter, const QList<AssActivity> &chosen)
{
    QList<int> kept;
    for (const AssActivity &a : chosen)
        kept << a.project;
    pExecSQL(
        QStringLiteral("DELETE FROM Tbl_Ass_CostCenterProject WHERE Company = ? AND RefCostCenter = ? AND "
                       "NOT RefProject = ANY (?::integer[])"),
        {Session.CompanyCode, costCenter, fSqlIntArray(kept)});
    for (const AssActivity &a : chosen)
        if (a.recNo == 0)
            pExecSQL(QStringLiteral("INSERT INTO Tbl_Ass_CostCenterProject (Company, RecNo, RefCostCenter, "
                                    "RefProject) VALUES (?, ?, ?, ?)"),
                     {Session.CompanyCode,
                      fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Ass_CostCenterProject")),
                      costCenter, a.project});
}

QPair<QString, QString> fAssActivity(int project)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT CodeProject, NameProject FROM Tbl_Acc_DefineProject WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, project});
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

int fAssNotAbsorbActivity()
{
    return fSqlValue(
               QStringLiteral("SELECT coalesce(RefProject, 0) FROM Tbl_Ass_NotAbsorb WHERE Company = ?"),
               {Session.CompanyCode})
        .toInt();
}

void pAssSaveNotAbsorb(const QVariant &project)
{
    if (fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Ass_NotAbsorb WHERE Company = ?"),
                    {Session.CompanyCode}))
        pExecSQL(
            QStringLiteral("INSERT INTO Tbl_Ass_NotAbsorb (Company, RecNo, RefProject) VALUES (?, ?, ?)"),
            {Session.CompanyCode, fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Ass_NotAbsorb")),
             project});
    else
        pExecSQL(QStringLiteral("UPDATE Tbl_Ass_NotAbsorb SET RefProject = ? WHERE Company = ?"),
                 {project, Session.CompanyCode});
}

QList<AssTimeSheetLine> fAssTimeSheetLinks()
{
    QList<AssTimeSheetLine> lines;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT l.RefCostCenter, l.RefProject, c.CodeCostCenter, c.NameCostCenter, p.CodeProject, "
            "p.NameProject FROM Tbl_Ass_CostCenterProject l JOIN Tbl_Acc_DefineCostCenter c ON "
            "c.Company = l.Company AND c.RecNo = l.RefCostCenter JOIN Tbl_Acc_DefineProject p ON "
            "p.Company = l.Company AND p.RecNo = l.RefProject WHERE l.Company = ? ORDER BY "
            "c.CodeCostCenter, p.CodeProject"),
        {Session.CompanyCode});
    while (q.next())
        lines.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(),
                      q.value(4).toString(), q.value(5).toString(), QString()});
    return lines;
}

QList<AssTimeSheetValue> fAssTimeSheetValues(int asset, int year, int month)
{
    QList<AssTimeSheetValue> values;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RefCostCenter, RefProject, Value FROM Tbl_Ass_TimeSheet WHERE "
                                  "Company = ? AND RefAsset = ? AND Year = ? AND Month = ?"),
                   {Session.CompanyCode, asset, year, month});
    while (q.next())
        values.append({q.value(0).toInt(), q.value(1).toInt(), fStrToMoney(q.value(2).toString())});
    return values;
}

bool fAssTimeSheetAny(int year, int month)
{
    return !fSqlIsEmpty(
        QStringLiteral(
            "SELECT 1 FROM Tbl_Ass_TimeSheet WHERE Company = ? AND Year = ? AND Month = ? LIMIT 1"),
        {Session.CompanyCode, year, month});
}

QString fAssMonthPosted(int year, int month)
{
    return fSqlValue(QStringLiteral("SELECT dbo.Fun_Ass_MonthPosted(?, ?, ?)"),
                     {Session.CompanyCode, year, month});
}

void pAssSaveTimeSheet(int asset, int year, int month, const QList<AssTimeSheetLine> &lines,
                       const QVariant &version)
{
    QJsonArray rows;
    for (const AssTimeSheetLine &line : lines)
        rows.append(QJsonObject{{QStringLiteral("RefCostCenter"), line.costCenter},
                                {QStringLiteral("RefProject"), line.project},
                                {QStringLiteral("Value"), fStrToMoney(line.value).toString()}});
    pExecSQL(
        QStringLiteral("SELECT dbo.SP_Ass_SaveTimeSheet(?, ?, ?, ?::jsonb, ?)"),
        {asset, year, month, QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)), version});
}

void pAssDeleteTimeSheet(int asset, int year, int month)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_DeleteTimeSheet(?, ?, ?)"),
             {asset ? QVariant(asset) : QVariant(), year, month});
}
