#include "allocation/Unit_Cos_ProductSharingData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace {
int fFirstKey(QSqlQuery &q)
{
    return q.next() ? q.value(0).toInt() : 0;
}
} // namespace

QList<QVariantList> fCosSharingRows(const SqlStatement &lines)
{
    QList<QVariantList> rows;
    QSqlQuery q = fOpenQuery(lines.sql, lines.values);
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i);
        rows << row;
    }
    return rows;
}

QString fCosGroupFormalName(int group)
{
    return fSqlValue(
        QStringLiteral("SELECT Name FROM Tbl_Acc_DefineGroupFormal WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, group});
}

void pOpenCosProductSharings(DataSet &list)
{
    list.setSql(
        QStringLiteral(
            "SELECT h.RecNo, h.RNStation, h.RNPeriod, h.TypeCost AS Kind, c.CodeCostCenter, "
            "c.NameCostCenter, "
            "sp.Name AS NamePeriod, g.Name AS NameFormal, CASE h.TypeCost WHEN 0 THEN 'دستمزد مستقیم' WHEN 1 "
            "THEN "
            "'سربار مستقیم' WHEN 2 THEN 'دستمزد غیر مستقیم' ELSE 'سربار غیر مستقیم' END AS KindName "
            "FROM Tbl_Cos_HeadCostSharingProduct h "
            "JOIN Tbl_Acc_DefineCostCenter c ON c.Company = h.Company AND c.RecNo = h.RNStation "
            "JOIN Tbl_Clr_StandardPeriod sp ON sp.Company = h.Company AND sp.RecNo = h.RNPeriod "
            "LEFT JOIN Tbl_Acc_DefineGroupFormal g ON g.Company = c.Company AND g.RecNo = c.RNGroupFormal "
            "WHERE h.Company = ? AND h.FiscalYear = ? AND h.StateCost = 0 ORDER BY h.RecNo"),
        {Session.CompanyCode, Session.FiscalYearStart});
    list.open();
}

SqlStatement fCosProductShareLines(int period, int station, int typeCost)
{
    return {QStringLiteral("SELECT CodeObject, NameObject, MethodsCode, PreductionPro, Ratio, CostFixed, "
                           "CostVariable FROM dbo.Fun_Cos_ProductShares(?, ?, ?, ?::smallint)"),
            {Session.CompanyCode, period, station, typeCost}};
}

SqlStatement fCosSavedProductShareLines(const QVariant &recNo)
{
    return {QStringLiteral(
                "SELECT o.CodeObject, o.NameObject, d.MethodsCode, d.PreductionPro, d.Ratio, d.CostFixed, "
                "d.CostVariable FROM Tbl_Cos_DetailCostSharingProduct d JOIN Tbl_Clr_DefineObject o ON "
                "o.Company = d.Company AND o.RecNo = d.RNProduct WHERE d.Company = ? AND d.RefRecno = ? "
                "ORDER BY d.DRecNo"),
            {Session.CompanyCode, recNo}};
}

int fCosSaveCostSharingProduct(int period, int station, int typeCost)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT dbo.SP_Cos_SaveCostSharingProduct(?, ?, ?, ?::smallint)"),
                             {Session.CompanyCode, period, station, typeCost});
    return fFirstKey(q);
}

void pCosDeleteCostSharingProduct(const QVariant &recNo)
{
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Cos_DeleteCostSharingProduct(?, ?)"),
               {Session.CompanyCode, recNo});
}

void pOpenCosProjectSharings(DataSet &list, int kind)
{
    list.close();
    list.setSql(
        QStringLiteral(
            "SELECT h.Id AS RecNo, h.RNStation, h.RNPeriod, h.CalculateMethodIndex AS Kind, h.ReceivedCost, "
            // each allocation with the version its save sends back (fEditVersion)
            "Main.Fun_RecordVersion('cos.projectsharing', h.Company, ARRAY[h.Id::text]) AS RecordVersion, "
            "c.CodeCostCenter, c.NameCostCenter, sp.Name AS NamePeriod, g.Name AS NameFormal, CASE "
            "h.CalculateMethodIndex WHEN 0 THEN 'ساعات کار نیروی انسانی' WHEN 1 THEN 'ساعات کار ماشین آلات' "
            "WHEN 2 "
            "THEN 'پیش بینی تعداد تولید' ELSE 'پیش بینی هزینه مواد' END AS KindName "
            "FROM Tbl_Cos_ProjectCostSharing h "
            "JOIN Tbl_Acc_DefineCostCenter c ON c.Company = h.Company AND c.RecNo = h.RNStation "
            "JOIN Tbl_Clr_StandardPeriod sp ON sp.Company = h.Company AND sp.RecNo = h.RNPeriod "
            "LEFT JOIN Tbl_Acc_DefineGroupFormal g ON g.Company = c.Company AND g.RecNo = c.RNGroupFormal "
            "WHERE h.Company = ? AND sp.FiscalYear = ? AND h.KindIndex = ? ORDER BY h.Id"),
        {Session.CompanyCode, Session.FiscalYearStart, kind});
    list.open();
}

QList<CosReceivedProject> fCosReceivedProjects(int period, int station)
{
    QList<CosReceivedProject> projects;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT d.RNProject, j.CodeProject, j.NameProject, sum(d.StandardShare) FROM "
            "Tbl_Cos_DetailSharingStations d JOIN Tbl_Cos_HeadSharingStations h ON h.Company = d.Company "
            "AND h.Id = d.RefId JOIN Tbl_Acc_DefineProject j ON j.Company = d.Company AND j.RecNo = "
            "d.RNProject WHERE d.Company = ? AND h.RNPeriod = ? AND d.RNStation = ? AND d.StandardShare "
            "IS NOT NULL GROUP BY d.RNProject, j.CodeProject, j.NameProject ORDER BY j.CodeProject"),
        {Session.CompanyCode, period, station});
    while (q.next())
        projects.append({q.value(0), q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble()});
    return projects;
}

double fCosProjectSharingReceived(int period, int station, int basis, const QList<int> &projects)
{
    return fSqlValue(QStringLiteral("SELECT max(Received) FROM dbo.Fun_Cos_ProjectCostSharingLines(?, ?, ?, "
                                    "?::smallint, ?::integer[])"),
                     {Session.CompanyCode, period, station, basis, fSqlIntArray(projects)})
        .toDouble();
}

SqlStatement fCosProjectSharingLines(int period, int station, int basis, const QList<int> &projects)
{
    return {
        QStringLiteral("SELECT CodeObject, NameObject, PreductionPro, AmountNeeded, ScaleObject, TotalSum "
                       "FROM dbo.Fun_Cos_ProjectCostSharingLines(?, ?, ?, ?::smallint, ?::integer[])"),
        {Session.CompanyCode, period, station, basis, fSqlIntArray(projects)}};
}

SqlStatement fCosSavedProjectSharingLines(const QVariant &recNo)
{
    return {QStringLiteral(
                "SELECT o.CodeObject, o.NameObject, s.TimeWage, s.PreductionPor, s.StandardCostofProduction, "
                "d.TotalSum FROM Tbl_Cos_ProjectCostSharingDetails d JOIN Tbl_Clr_DefineObject o ON "
                "o.Company = d.Company AND o.RecNo = d.RNProduct JOIN Tbl_Cos_ProjectCostSharing h ON "
                "h.Company = d.Company AND h.Id = d.RefId LEFT JOIN Tbl_Cos_DefineObjectStation s ON "
                "s.Company = h.Company AND s.RNPeriod = h.RNPeriod AND s.RNStation = h.RNStation AND "
                "s.RNProduct = d.RNProduct AND s.MethodCode = d.MethodsCode WHERE d.Company = ? AND "
                "d.RefId = ? ORDER BY d.Id"),
            {Session.CompanyCode, recNo}};
}

QList<int> fCosProjectSharingProjects(const QVariant &recNo)
{
    QList<int> projects;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT RNProject FROM Tbl_Cos_ProjectCostSharingProjects WHERE Company = ? AND RefId = ?"),
        {Session.CompanyCode, recNo});
    while (q.next())
        projects << q.value(0).toInt();
    return projects;
}

int fCosSaveProjectCostSharing(int period, int station, int kind, int basis, const QList<int> &projects,
                               const QVariant &version)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT dbo.SP_Cos_SaveProjectCostSharing(?, ?, ?, ?::smallint, ?::smallint, ?::integer[], ?)"),
        {Session.CompanyCode, period, station, kind, basis, fSqlIntArray(projects), version});
    return fFirstKey(q);
}

void pCosDeleteProjectCostSharing(const QVariant &recNo)
{
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Cos_DeleteProjectCostSharing(?, ?)"),
               {Session.CompanyCode, recNo});
}
