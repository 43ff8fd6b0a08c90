#include "product/Unit_Cos_ProjectInStationData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

void pCosAddActivityLines(int window, int row, int period, int station, const QList<int> &activities)
{
    for (int activity : activities)
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, "
                                "RNPeriod, RNStation, RNProduct, CodeObject, NameObject, RNPortion) SELECT "
                                "p.Company, ?, ?, 0, ?, ?, ?, p.RecNo, p.CodeProject, p.NameProject, 0 FROM "
                                "Tbl_Acc_DefineProject p WHERE p.Company = ? AND p.RecNo = ?"),
                 {Session.UserCode, window, row++, period, station, Session.CompanyCode, activity});
}

void pCosSetActivityUnit(int window, const QVariant &autoNumber, int unit)
{
    pExecSQL(
        QStringLiteral("UPDATE Tbl_Cos_TempOperation t SET RNPortion = u.RecNo, NameMoein = u.NameScruple "
                       "FROM Tbl_Clr_DefineScruple u WHERE u.Company = t.Company AND u.RecNo = ? AND "
                       "t.AutoNumber = ? AND t.UserID = ? AND t.WindowTag = ?"),
        {unit, autoNumber, Session.UserCode, window});
}

void pCosFollowActivityTimes(int window)
{
    pExecSQL(QStringLiteral(
                 "UPDATE Tbl_Cos_TempOperation SET TotalSum = coalesce(PeopleAverageCost, 0) * "
                 "coalesce(PreductionPro, 0) WHERE Company = ? AND UserID = ? AND WindowTag = ? AND "
                 "TotalSum IS DISTINCT FROM coalesce(PeopleAverageCost, 0) * coalesce(PreductionPro, 0)"),
             {Session.CompanyCode, Session.UserCode, window});
}

QStringList fCosActivityCapacity(int period, int station)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT trim_scale(c.wages)::text, trim_scale(c.machine)::text, trim_scale(u.used)::text, "
            "trim_scale(CASE WHEN c.basis <> 0 THEN c.machine ELSE c.wages END - u.used)::text FROM "
            "(SELECT round(coalesce(sum(WagesCapcity), 0) / 60.0, 2) AS wages, "
            "round(coalesce(sum(OverLoadCapcity), 0) / 60.0, 2) AS machine, "
            "coalesce(max(ActivityBasisIndex), 0) AS basis FROM Tbl_Main_StationSpecifications WHERE "
            "Company = ? AND RNPeriod = ? AND RNStation = ?) c, (SELECT "
            "coalesce(sum(TotalStandardTimeOfProduction), 0) AS used FROM Tbl_Cos_ProjectStation WHERE "
            "Company = ? AND RNPeriod = ? AND RNStation = ?) u"),
        {Session.CompanyCode, period, station, Session.CompanyCode, period, station});
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
}

void pCosSaveActivities(int period, int station, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT dbo.Sp_SaveDefineProjectStation(?, ?, ?, ?, ?)"),
             {Session.CompanyCode, Session.UserCode, station, period, version});
}
