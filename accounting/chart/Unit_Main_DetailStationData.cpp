#include "chart/Unit_Main_DetailStationData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "forms/Unit_Cos_MonthData.h"

#include <QSqlQuery>

bool fStationLatestPeriod(int *period)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo FROM Tbl_Clr_StandardPeriod WHERE Company = ?"
                                            " AND FiscalYear = ? ORDER BY RecNo DESC LIMIT 1"),
                             {Session.CompanyCode, Session.FiscalYearStart});
    if (!q.next()) return false;
    *period = q.value(0).toInt();
    return true;
}

QString fStationPeriodName(int period)
{
    return fSqlValue(QStringLiteral("SELECT Name FROM Tbl_Clr_StandardPeriod WHERE Company = ? AND RecNo = ?"),
                     {Session.CompanyCode, period});
}

SqlStatement fStationRows(int period, int station)
{
    return {QStringLiteral("SELECT T1.*, T2.ShiftName, T2.RENGSHIFT / 60 AS RengShift, T2.RENGSHIFT % 60 AS RengShiftMin,"
                           " T3.NameProject, ") +
                // each row with the version its save sends back (fEditVersion)
                fRecordVersionSql(QStringLiteral("main.stationshift"), QStringLiteral("T1.Company"),
                                  {QStringLiteral("T1.Id")}) +
                QStringLiteral(" FROM Tbl_Main_StationSpecifications T1"
                           " JOIN Tbl_Main_DefineShiftWork T2 ON T2.Company = T1.Company AND T2.RecNo = T1.RNShift"
                           " LEFT JOIN Tbl_Acc_DefineProject T3 ON T3.Company = T1.Company AND T3.RecNo = T1.RNProject"
                           " WHERE T1.Company = ? AND T1.RNPeriod = ? AND T1.RNStation = ? ORDER BY T1.Id"),
            {Session.CompanyCode, period, station}};
}

SqlStatement fStationList(int period)
{
    return {QStringLiteral("SELECT * FROM dbo.SP_Cos_StationInformationList(?, 1, 0, ?, ?, false, false)"),
            {Session.CompanyCode, period, Session.FiscalYearStart}};
}

bool fStationCostCenter(int recNo, QString *code, QString *name)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT CodeCostCenter, NameCostCenter FROM Tbl_Acc_DefineCostCenter"
                                            " WHERE Company = ? AND RecNo = ?"),
                             {Session.CompanyCode, recNo});
    if (!q.next()) return false;
    *code = q.value(0).toString();
    *name = q.value(1).toString();
    return true;
}

bool fStationShift(int recNo, QString *name, int *minutes)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT ShiftName, RENGSHIFT FROM Tbl_Main_DefineShiftWork"
                                            " WHERE Company = ? AND RecNo = ?"),
                             {Session.CompanyCode, recNo});
    if (!q.next()) return false;
    *name = q.value(0).toString();
    *minutes = q.value(1).toInt();
    return true;
}

int fStationOtherShiftMinutes(int station, int period, int basis, int id)
{
    return fSqlValue(QStringLiteral("SELECT coalesce(sum((T2.EndTime * 60 + coalesce(T2.EndTimeMin, 0))"
                                    " - (T2.StartTime * 60 + coalesce(T2.StartTimeMin, 0))), 0)"
                                    " FROM Tbl_Main_StationSpecifications T1 JOIN Tbl_Main_DefineShiftWork T2"
                                    "  ON T2.Company = T1.Company AND T2.RecNo = T1.RNShift"
                                    " WHERE T1.Company = ? AND T1.RNStation = ? AND T1.RNPeriod = ?"
                                    "  AND T1.ActivityBasisIndex = ? AND T1.FiscalYear = ? AND T1.Id <> ?"),
                     {Session.CompanyCode, station, period, basis, Session.FiscalYearStart, id})
        .toInt();
}

bool fStationShiftHeld(int station, int shift, int id)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Main_StationSpecifications WHERE Company = ? AND RNStation = ?"
                                       " AND FiscalYear = ? AND RNShift = ? AND Id <> ?"),
                        {Session.CompanyCode, station, Session.FiscalYearStart, shift, id});
}

int fStationSaveShiftRow(const StationShiftRow &row)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT dbo.SP_Main_SaveStationSpecification(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             {row.id, Session.CompanyCode, Session.FiscalYearStart, row.period, row.station,
                              row.group == 0 ? QVariant() : QVariant(row.group), row.shift, row.basis, row.people,
                              row.machines, row.machineHours, row.machineMinutes, row.version});
    q.next();
    return q.value(0).toInt();
}

QString fStationUse(int station, int period)
{
    return fSqlValue(QStringLiteral("SELECT dbo.Fun_Main_StationUse(?, ?, ?)"), {Session.CompanyCode, station, period});
}

void pStationDeleteShiftRow(int id)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_StationSpecificationsDetail WHERE Company = ? AND RefId = ?"),
             {Session.CompanyCode, id});
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_StationSpecifications WHERE Company = ? AND Id = ?"),
             {Session.CompanyCode, id});
}

void pStationSaveDays(int id, const QStringList &fields, const QVariant &version)
{
    // The day window's columns are its own names; the days go to the server as arrays.
    pExecSQL(QStringLiteral("SELECT dbo.SP_Main_SaveStationDays(?, ?, array_agg(Id ORDER BY Id), "
                            "array_agg(%2::integer ORDER BY Id), array_agg(%3::numeric ORDER BY Id), "
                            "array_agg(%4::numeric ORDER BY Id), ?) FROM %1")
                 .arg(TForm_Cos_MonthData::fTableName(), fields[0], fields[1], fields[2]),
             {Session.CompanyCode, id, version});
}

bool fStationSetEachDay(const QStringList &fields, const QStringList &given)
{
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < 3; ++i) {
        if (given[i].isEmpty()) continue;
        sets << fields[i] + QStringLiteral(" = ?::numeric");
        values << given[i];
    }
    return fExecSQL(QStringLiteral("UPDATE %1 SET %2").arg(TForm_Cos_MonthData::fTableName(), sets.join(QStringLiteral(", "))),
                    values);
}

bool fStationSpreadDays(const QStringList &fields, const QString &count, const QString &time, const QString &lost,
                        int month)
{
    return fExecSQL(QStringLiteral("UPDATE %1 SET %2 = round(?::numeric / n.days, 2), %3 = ?::numeric,"
                                   " %4 = round(?::numeric / n.days, 2)"
                                   " FROM (SELECT count(*) AS days FROM %1 WHERE ? = 0 OR Month = ?) n"
                                   " WHERE n.days > 0 AND (? = 0 OR Month = ?)")
                        .arg(TForm_Cos_MonthData::fTableName(), fields[1], fields[0], fields[2]),
                    {time, count, lost, month, month, month, month});
}

bool fStationClearDayValues(const QStringList &fields, int month)
{
    return fExecSQL(QStringLiteral("UPDATE %1 SET %2 = NULL, %3 = NULL, %4 = NULL WHERE ? = 0 OR Month = ?")
                        .arg(TForm_Cos_MonthData::fTableName(), fields[0], fields[1], fields[2]),
                    {month, month});
}

SqlStatement fStationPeriodsCondition()
{
    return {QStringLiteral(" AND T.FiscalYear = ?"), {Session.FiscalYearStart}};
}

QString fStationCostCentersCondition()
{
    return QStringLiteral(" AND T.RNGroupFormal IS NOT NULL");
}

QString fStationDaysJoin()
{
    return QStringLiteral(" LEFT OUTER JOIN Tbl_Main_StationSpecificationsDetail T2 ON T1.Id = T2.RNCalendar"
                          " AND T1.Company = T2.Company AND T2.RefId = ?");
}
