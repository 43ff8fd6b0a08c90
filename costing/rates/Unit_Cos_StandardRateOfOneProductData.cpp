#include "rates/Unit_Cos_StandardRateOfOneProductData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

bool fCosKeptRateSheet(int period, int station, int kind, CosRateSheet &sheet)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Id, CalculateMethodIndex FROM Tbl_Cos_StandardRateOfOneProduct "
                                  "WHERE Company = ? AND RNPeriod = ? AND RNStation = ? AND KindIndex = ?"),
                   {Session.CompanyCode, period, station, kind});
    if (!q.next()) return false;
    sheet = {q.value(0).toInt(), q.value(1).toInt()};
    return true;
}

void pCosSaveRateSheet(int period, int station, int kind, int method, bool actual)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Cos_SaveStandardRateOfOneProduct(?, ?, ?, ?, ?, ?)"),
             {Session.CompanyCode, period, station, kind, method, actual});
}

void pCosDeleteRateSheet(int period, int station, int kind, bool actual)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Cos_DeleteStandardRateOfOneProduct(?, ?, ?, ?, ?)"),
             {Session.CompanyCode, period, station, kind, actual});
}

QString fCosRateSheetFigure(RateSheetFigure figure, int period, int station, int kind, int method,
                            bool actual)
{
    return fSqlValue(QStringLiteral("SELECT trim_scale(round(max(%1), 3))::text FROM "
                                    "dbo.Fun_Cos_RateSheetLines(?, ?, ?, ?, ?, ?)")
                         .arg(figure == RateSheetFigure::StationCost ? QStringLiteral("StationCost")
                                                                     : QStringLiteral("StationBase")),
                     {Session.CompanyCode, period, station, kind, method, actual});
}

QString fCosStationActualHours(bool machine, int period, int station)
{
    return fSqlValue(
        QStringLiteral("SELECT trim_scale(dbo.Fun_Cos_GetActualInformation(?, -1, ?, ?, ?, 0, 0, 0))::text"),
        {machine ? QStringLiteral("StationMachineActualTime") : QStringLiteral("StationActualTime"),
         Session.CompanyCode, period, station});
}

QString fCosRateLinesQuantity(int window, bool actual)
{
    return fSqlValue(
        QStringLiteral("SELECT trim_scale(round(sum(%1), 3))::text FROM Tbl_Cos_TempOperation WHERE "
                       "Company = ? AND UserID = ? AND WindowTag = ?")
            .arg(actual ? QStringLiteral("PeopleAverageCost") : QStringLiteral("AmountNeeded")),
        {Session.CompanyCode, Session.UserCode, window});
}

QString fCosStationMaterialCost(int period, int station, bool actual)
{
    if (actual)
        return fSqlValue(
            QStringLiteral("SELECT trim_scale(round(dbo.Fun_Cos_GetActualInformation('Station', 3, ?, "
                           "?, ?, 0, 0, 1), 0))::text"),
            {Session.CompanyCode, period, station});
    return fSqlValue(
        QStringLiteral("SELECT trim_scale(round(sum(TotalStandardCostofProduction), 0))::text FROM "
                       "Tbl_Cos_DefineObjectStation WHERE Company = ? AND RNPeriod = ? AND "
                       "RNStation = ? AND Stat = 1"),
        {Session.CompanyCode, period, station});
}
