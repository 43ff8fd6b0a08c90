#include "depreciation/Unit_Ass_CalculationDepData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "text/Unit_SolarCalendar.h"
#include "text/Unit_SolarDate.h"

#include <QSqlQuery>
#include <QStringList>

namespace {
// The assets as the server's integer array; none (the group page) as NULL.
QVariant fAssetArray(const QList<int> &assets)
{
    if (assets.isEmpty()) return QVariant(QMetaType(QMetaType::QString));
    QStringList keys;
    for (int a : assets)
        keys << QString::number(a);
    return QString(QStringLiteral("{") + keys.join(u',') + QStringLiteral("}"));
}
} // namespace

QList<AssMonth> fAssFiscalMonths(const QString &fiscalStart, const QString &fiscalEnd)
{
    QList<AssMonth> months;
    if (!fValidSolarDate(fiscalStart) || !fValidSolarDate(fiscalEnd)) return months;
    for (QString date = fiscalStart; date <= fiscalEnd && months.size() < 12;) {
        months.append(
            {date, fMonthEdge(date, QStringLiteral("End")), fMonthName(date, QStringLiteral("FA"))});
        // Later months start on their first day, whatever day the fiscal year began on.
        date = fDateAdd(date.left(8) + QStringLiteral("01"), QStringLiteral("Month"), QStringLiteral("+"), 1);
    }
    return months;
}

SqlStatement fAssDepreciationCheck(const AssMonth &month, DepRun run, const QString &code,
                                   const QList<int> &assets)
{
    return {QStringLiteral("SELECT ErrorNo, NoPlaque, DesError FROM "
                           "dbo.SP_Ass_CheckBeforCalculationDepreciation(?, ?, ?, ?, ?::integer[])"),
            {month.first, month.last, int(run), code, fAssetArray(assets)}};
}

QList<AssDepFinding> fAssDepreciationFindings(const AssMonth &month, DepRun run, const QString &code,
                                              const QList<int> &assets)
{
    const SqlStatement check = fAssDepreciationCheck(month, run, code, assets);
    QList<AssDepFinding> findings;
    QSqlQuery q = fOpenQuery(check.sql, check.values);
    while (q.next())
        findings.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return findings;
}

QList<AssDepGroup> fAssDepreciationGroups()
{
    QList<AssDepGroup> groups;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT s.RecNo, s.Child, s.Code, s.Name FROM Tbl_Ass_SpeciesAsset s LEFT JOIN "
                       "Tbl_Ass_DefineDepreciation r ON r.Company = s.Company AND r.RecNo = s.RNDep "
                       "WHERE s.Company = ? AND coalesce(r.StyleDep, 0) <> 3 ORDER BY s.Code"),
        {Session.CompanyCode});
    while (q.next())
        groups.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString()});
    return groups;
}

QList<AssDepPlaque> fAssDepreciationPlaques(const QString &groupCode)
{
    QList<AssDepPlaque> plaques;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT v.DRecNo, v.NoPlaque, v.NameAsset, (SELECT max(c.Date) FROM Tbl_Ass_CalcThread t "
            "JOIN Tbl_Ass_CalcAsset c ON c.Company = t.Company AND c.RNThread = t.RecNo WHERE t.Company = "
            "v.Company AND t.RefAsset = v.DRecNo AND c.IndexKind = 11) FROM View_Ass_TableAsset v "
            "JOIN Tbl_Ass_SpeciesAsset s ON s.Company = v.Company AND s.RecNo = v.RNGroup "
            "JOIN Tbl_Ass_DefineDepreciation r ON r.Company = s.Company AND r.RecNo = s.RNDep "
            "WHERE v.Company = ? AND v.IsExploit = 1 AND r.StyleDep <> 3 AND s.Code LIKE coalesce(?, '') "
            "|| '%' AND v.Ranking = (SELECT max(m.Ranking) FROM Tbl_Ass_AssetModify m WHERE m.Company = "
            "v.Company AND m.RefRecNo = v.DRecNo) ORDER BY v.NoPlaque"),
        {Session.CompanyCode, groupCode});
    while (q.next())
        plaques.append(
            {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return plaques;
}

SqlStatement fAssDepreciationRun(const AssMonth &month, DepRun run, const QString &code,
                                 const QList<int> &assets)
{
    return {QStringLiteral("SELECT dbo.SP_Ass_CalculationDepreciation(?, ?, ?, ?, ?::integer[])"),
            {month.first, month.last, int(run), assets.isEmpty() ? code : QString(), fAssetArray(assets)}};
}

void pOpenAssDepreciationTable(DataSet &table, const QString &groupCode)
{
    table.setSql(
        QStringLiteral(
            "SELECT s.Code AS GroupCode, r.NameGroup AS GroupName, r.NameValueDep AS Des, r.NameAsset, "
            "r.NoPlaque, st.NoSecPlaque, p.Name AS NamePlace, d.ReceiptDate, d.ExploitDate, "
            "d.CalculationDate, "
            "r.Total, r.StartMonth AS StartDep, r.Month1, r.Month2, r.Month3, r.Month4, r.Month5, r.Month6, "
            "r.Month7, r.Month8, r.Month9, r.Month10, r.Month11, r.Month12, r.SumMonth AS MonthsDep, "
            "r.EndMonth AS EndDep, r.Total - r.EndMonth AS PricePaper "
            "FROM dbo.Fun_Ass_ReportMonth(?, ?, ?, 1, 12, 1, 2, 0) r "
            "JOIN Tbl_Ass_DetailAsset d ON d.Company = ? AND d.DRecNo = r.RefAsset "
            "LEFT JOIN Tbl_Ass_SpeciesAsset s ON s.Company = d.Company AND s.RecNo = r.RNGroup "
            "LEFT JOIN LATERAL (SELECT m.NoSecPlaque, m.RNPlace FROM Tbl_Ass_AssetModify m WHERE m.Company = "
            "d.Company AND m.RefRecNo = d.DRecNo ORDER BY m.Ranking DESC LIMIT 1) st ON true "
            "LEFT JOIN Tbl_Ass_PlaceAsset p ON p.Company = d.Company AND p.RecNo = st.RNPlace "
            "WHERE left(coalesce(s.Code, ''), length(coalesce(?, ''))) = coalesce(?, '') ORDER BY s.Code, "
            "r.NoPlaque"),
        {Session.CompanyCode, Session.FiscalYearStart, Session.FiscalYearEnd, Session.CompanyCode, groupCode,
         groupCode});
    table.open();
}
