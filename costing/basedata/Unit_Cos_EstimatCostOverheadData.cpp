#include "basedata/Unit_Cos_EstimatCostOverheadData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

void pCosAddForecastAccount(int window, int row, int period, int station, int months, int account)
{
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, RNPeriod, "
                 "RNStation, RNMoein, CodeObject, NameMoein, Ratio) SELECT m.Company, ?, ?, 0, ?, ?, ?, "
                 "m.RecNo, m.CodeMoein, m.NameMoein, ? FROM Tbl_Acc_DefineMoein m WHERE m.Company = ? "
                 "AND m.RecNo = ?"),
             {Session.UserCode, window, row, period, station, months, Session.CompanyCode, account});
}

bool fCosFollowForecastLine(int autoNumber, int months, bool totalTyped, bool byPeople)
{
    const QString people =
        byPeople ? QStringLiteral("coalesce(nullif(PeopleCount, 0), 1)") : QStringLiteral("1");
    if (totalTyped)
        return fExecSQL(
            QStringLiteral("UPDATE Tbl_Cos_TempOperation SET Ratio = ?, ScaleCost = CASE WHEN ? > 0 THEN "
                           "(dbo.Fun_Cos_Spread(TotalSum / %1, ?, 0))[1] ELSE ScaleCost END WHERE "
                           "AutoNumber = ?")
                .arg(people),
            {months, months, months, autoNumber});
    return fExecSQL(
        QStringLiteral("UPDATE Tbl_Cos_TempOperation SET Ratio = ?, TotalSum = coalesce(ScaleCost, 0) * ? * "
                       "%1 WHERE AutoNumber = ? AND ? >= 0")
            .arg(people),
        {months, months, autoNumber, months});
}

QString fCosForecastLinesTotal(int window)
{
    return fSqlValue(QStringLiteral("SELECT coalesce(sum(TotalSum), 0)::text FROM Tbl_Cos_TempOperation "
                                    "WHERE Company = ? AND UserID = ? AND WindowTag = ?"),
                     {Session.CompanyCode, Session.UserCode, window});
}

bool fCosStationHasForecasts(int station, int period)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Cos_EstimateCostOverhead WHERE Company = ? "
                                       "AND RNStation = ? AND RNPeriod = ?"),
                        {Session.CompanyCode, station, period});
}

void pCosCopyForecasts(int period, int fromPeriod, int station)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Cos_CopyDataPeriod(?, ?, ?, ?, 2)"),
             {Session.CompanyCode, period, fromPeriod, station});
}

void pCosSaveForecasts(int period, int station, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Cos_SaveEstimateCostOverhead(?, ?, ?, ?, ?)"),
             {Session.CompanyCode, Session.UserCode, period, station, version});
}
