#include "rates/Unit_Cos_OverheadAbsorptionRateOfProductionUnitData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

void pCosApplyAbsorptionPortion(int window, int period, bool actual, int portion, bool allLines,
                                const QVariant &autoNumber)
{
    pExecSQL(QStringLiteral(
                 "UPDATE Tbl_Cos_TempOperation t SET (RNPortion, NamePortion, TotalSum, ScaleObject, "
                 "TimeWage, ScaleCost) = (SELECT d.Id, d.Name_Portion, r.portion_value, "
                 "r.variable_rate, r.fix_rate, r.rate FROM Tbl_Cos_DefinePortion d CROSS JOIN LATERAL "
                 "dbo.Fun_Cos_AbsorptionRates(d.Company, ?, t.RNStation, d.Id, ?) r WHERE d.Company = "
                 "t.Company AND d.Id = ?) WHERE t.Company = ? AND t.UserID = ? AND t.WindowTag = ? AND "
                 "(? OR t.AutoNumber = ?)"),
             {period, actual, portion, Session.CompanyCode, Session.UserCode, window, allLines, autoNumber});
}

void pCosSaveAbsorptionRates(int window, int period, bool actual, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Cos_SaveOverheadAbsorptionRateOfStation(?, ?, ?, ?, ?, ?)"),
             {Session.CompanyCode, Session.UserCode, window, period, actual, version});
}

void pCosDeleteAbsorptionRate(int period, int station, bool actual)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Cos_DeleteOverheadAbsorptionRateOfStation(?, ?, ?, ?)"),
             {Session.CompanyCode, period, station, actual});
}

QList<AbsorptionShare> fCosAbsorptionShares(int period, bool actual)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT d.RNStation, rc.NameCostCenter, gc.NameCostCenter, sum(CASE WHEN ? THEN "
            "d.ActualShare ELSE "
            "d.StandardShare END)::float8, dp.Name_Portion, "
            "(SELECT sum(CASE WHEN ? THEN v.ActualValue ELSE v.Value END) FROM Tbl_Cos_ValuePortion v "
            "WHERE "
            "v.Company = a.Company AND v.RNPeriod = a.RNPeriod AND v.RNStation = a.RNStation AND "
            "v.RNPortion = "
            "a.RNPortion)::float8, (CASE WHEN ? THEN a.ActualOverheadAbsorptionRate ELSE "
            "a.OverheadAbsorptionRate END)::float8 "
            "FROM Tbl_Cos_DetailSharingStations d JOIN Tbl_Cos_HeadSharingStations h ON h.Company = "
            "d.Company "
            "AND h.Id = d.RefId JOIN Tbl_Acc_DefineCostCenter rc ON rc.Company = d.Company AND rc.RecNo "
            "= "
            "d.RNStation JOIN Tbl_Acc_DefineCostCenter gc ON gc.Company = h.Company AND gc.RecNo = "
            "h.RNStation "
            "LEFT JOIN Tbl_Cos_OverheadAbsorptionRateOfStation a ON a.Company = d.Company AND a.RNPeriod "
            "= "
            "h.RNPeriod AND a.RNStation = d.RNStation LEFT JOIN Tbl_Cos_DefinePortion dp ON dp.Company = "
            "a.Company AND dp.Id = a.RNPortion WHERE d.Company = ? AND h.RNPeriod = ? GROUP BY "
            "d.RNStation, "
            "rc.NameCostCenter, gc.NameCostCenter, dp.Name_Portion, a.Company, a.RNPeriod, a.RNStation, "
            "a.RNPortion, a.ActualOverheadAbsorptionRate, a.OverheadAbsorptionRate ORDER BY d.RNStation, "
            "gc.NameCostCenter"),
        {actual, actual, actual, Session.CompanyCode, period});
    QList<AbsorptionShare> shares;
    while (q.next())
        shares.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble(),
                       q.value(4).toString(), q.value(5), q.value(6)});
    return shares;
}
