#include "common/Unit_Cos_StationLinesData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

void pCosDeleteStationLine(const QString &table, const QString &keyColumn, int key)
{
    pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ? AND %2 = ?").arg(table, keyColumn),
             {Session.CompanyCode, key});
}

void pCosDeleteStationLines(const QString &table, const QString &stationColumn, int period, int station)
{
    pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ? AND RNPeriod = ? AND %2 = ?")
                 .arg(table, stationColumn),
             {Session.CompanyCode, period, station});
}
