#include "rates/Unit_Cos_StandardRateOfOneProjectData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

void pCosSaveProjectRates(int period, int station, bool clear)
{
    pExecSQL(clear ? QStringLiteral("SELECT dbo.SP_Cos_SaveProjectRates(?, ?, ?, true)")
                   : QStringLiteral("SELECT dbo.SP_Cos_SaveProjectRates(?, ?, ?, false)"),
             {Session.CompanyCode, period, station});
}

bool fCosHasKeptProjectRates(int period, int station)
{
    return fSqlValue(QStringLiteral(
                         "SELECT count(*) FROM Tbl_Cos_ProjectStation WHERE Company = ? AND RNPeriod = ? "
                         "AND RNStation = ? AND StandardCostOfProduction <> 0"),
                     {Session.CompanyCode, period, station})
               .toInt() > 0;
}

bool fCosProjectStationRate(int period, int station, ProjectStationRate &rate)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT trim_scale(round(cost, 0))::text, trim_scale(round(hours, 2))::text, "
                       "trim_scale(rate)::text FROM dbo.Fun_Cos_ProjectStationRate(?, ?, ?)"),
        {Session.CompanyCode, period, station});
    if (!q.next()) return false;
    rate = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    return true;
}
