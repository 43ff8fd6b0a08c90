#include "material/Unit_Cos_DeterminProFeeData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>
#include <QStringList>

void pOpenCosMaterialCosts(DataSet &list)
{
    list.setSql(
        QStringLiteral(
            "SELECT h.RecNo, h.RNStation, h.RNPeriod, 0 AS Kind, c.CodeCostCenter, c.NameCostCenter, "
            // each determination with the version its save sends back (fEditVersion)
            "Main.Fun_RecordVersion('cos.profee', h.Company, ARRAY[h.RecNo::text]) AS RecordVersion, "
            "sp.Name AS NamePeriod, g.Name AS NameFormal, g.Name AS KindName "
            "FROM Tbl_Cos_HeadDeterminProFee h "
            "JOIN Tbl_Acc_DefineCostCenter c ON c.Company = h.Company AND c.RecNo = h.RNStation "
            "JOIN Tbl_Clr_StandardPeriod sp ON sp.Company = h.Company AND sp.RecNo = h.RNPeriod "
            "LEFT JOIN Tbl_Acc_DefineGroupFormal g ON g.Company = c.Company AND g.RecNo = c.RNGroupFormal "
            "WHERE h.Company = ? AND h.FiscalYear = ? AND h.StateCost = 0 ORDER BY h.RecNo"),
        {Session.CompanyCode, Session.FiscalYearStart});
    list.open();
}

SqlStatement fCosMaterialCostLines(int period, int station)
{
    return {
        QStringLiteral("SELECT l.RNProduct, l.MethodsCode, l.KindOfService, 0, l.CodeObject, l.NameObject, "
                       "l.MethodsCode, l.PreductionPro, l.AmountNeeded, l.TotalSum FROM "
                       "dbo.Fun_Cos_MaterialCostLines(?, ?, ?) l"),
        {Session.CompanyCode, period, station}};
}

SqlStatement fCosSavedMaterialCostLines(const QVariant &recNo)
{
    return {
        QStringLiteral(
            "SELECT l.RNProduct, l.MethodsCode, l.KindOfService, (d.RNProduct IS NOT NULL)::integer, "
            "l.CodeObject, "
            "l.NameObject, l.MethodsCode, l.PreductionPro, coalesce(d.ProductFee, l.AmountNeeded), "
            "CASE WHEN d.RNProduct IS NULL THEN l.TotalSum ELSE round(d.ProductFee * l.PreductionPro, 3) END "
            "FROM Tbl_Cos_HeadDeterminProFee h "
            "CROSS JOIN LATERAL dbo.Fun_Cos_MaterialCostLines(h.Company, h.RNPeriod, h.RNStation) l "
            "LEFT JOIN Tbl_Cos_DetailDeterminProFee d ON d.Company = h.Company AND d.RefRecno = h.RecNo "
            "AND d.RNProduct = l.RNProduct AND d.MethodsCode = l.MethodsCode AND d.KindOfService = "
            "l.KindOfService WHERE h.Company = ? AND h.RecNo = ?"),
        {Session.CompanyCode, recNo}};
}

QList<CosMaterialComponent> fCosMaterialBreakdown(int period, int station, const QVariant &product,
                                                  const QVariant &method, const QVariant &kind)
{
    QList<CosMaterialComponent> rows;
    const QVariant forecast = fSqlValue(
        QStringLiteral("SELECT coalesce(sum(PreductionPor), 0) FROM Tbl_Cos_DefineObjectStation WHERE "
                       "Company = ? AND RNPeriod = ? AND RNStation = ? AND RNProduct = ? AND MethodCode = ?"),
        {Session.CompanyCode, period, station, product, method});
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT CodeObject, NameObject, ConSumption, ?::numeric, StandardFee, "
                       "round(Fee * ?::numeric, 3) FROM dbo.Fun_Cos_MaterialCostBreakdown(?, ?, ?, ?, ?)"),
        {forecast, forecast, Session.CompanyCode, period, product, method, kind});
    while (q.next())
        rows.append({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)});
    return rows;
}

int fCosSaveDeterminProFee(int period, int station, const QList<int> &products, const QList<int> &methods,
                           const QVariant &version)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT dbo.SP_Cos_SaveDeterminProFee(?, ?, ?, ?::integer[], ?::integer[], ?)"),
        {Session.CompanyCode, period, station, fSqlIntArray(products), fSqlIntArray(methods), version});
    return q.next() ? q.value(0).toInt() : 0;
}

void pCosDeleteDeterminProFee(const QVariant &recNo)
{
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Cos_DeleteDeterminProFee(?, ?)"), {Session.CompanyCode, recNo});
}
