#include "forecasts/Unit_Bud_DetailStationData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

void pOpenBudStationShifts(DataSet &rows, int period, int station)
{
    rows.close();
    rows.setSql(
        // each row with the version its save sends back (fEditVersion)
        QStringLiteral("SELECT s.*, w.ShiftName, trim_scale(round(w.RENGSHIFT / 60.0, 2)) AS RengShift, ") +
            fRecordVersionSql(QStringLiteral("bud.stationshift"), QStringLiteral("s.Company"),
                              {QStringLiteral("s.Id")}) +
            QStringLiteral(" FROM Tbl_Bud_StationSpecifications s JOIN Tbl_Main_DefineShiftWork w ON "
                       "w.Company = s.Company AND w.RecNo = s.RNShift WHERE s.Company = ? AND s.RNPeriod "
                       "= ? AND s.RNStation = ? ORDER BY s.Id"),
        {Session.CompanyCode, period, station});
    rows.open();
}

void pOpenBudStationList(DataSet &stations, int period)
{
    stations.close();
    stations.setSql(QStringLiteral("SELECT * FROM dbo.SP_Bud_StationInformationList(?, ?)"),
                    {Session.CompanyCode, period});
    stations.setFetchMode(DataSet::FetchMode::Whole);
    stations.open();
}

QString fBudShiftsTable()
{
    return QStringLiteral(
        "(SELECT RecNo, Company, ShiftName, trim_scale(round(RENGSHIFT / 60.0, 2))::text AS "
        "RengShift FROM Tbl_Main_DefineShiftWork) AS T");
}

std::optional<BudShift> fBudShift(int shift)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT ShiftName, trim_scale(round(RENGSHIFT / 60.0, 2))::text FROM "
                                  "Tbl_Main_DefineShiftWork WHERE Company = ? AND RecNo = ?"),
                   {Session.CompanyCode, shift});
    if (!q.next()) return std::nullopt;
    return BudShift{q.value(0).toString(), q.value(1).toString()};
}

int fBudSaveStationShift(const BudStationShift &row)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT dbo.SP_Bud_SaveStationSpecification(?, ?, ?, ?, ?, ?, ?, ?, ?, ?::numeric, ?)"),
        {row.id, Session.CompanyCode, row.period, row.station, row.group, row.shift, int(row.basis),
         row.people, row.machines, row.machineHours, row.version});
    return q.next() ? q.value(0).toInt() : 0;
}

void pBudDeleteStationShift(int id)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Bud_StationSpecifications WHERE Company = ? AND Id = ?"),
             {Session.CompanyCode, id});
}

QString fBudStationDaysJoin()
{
    return QStringLiteral(
        " LEFT OUTER JOIN Tbl_Bud_StationSpecificationsDetail T2 ON T1.Id = T2.RNCalendar AND "
        "T1.Company = T2.Company AND T2.RefId = ?");
}

void pBudSaveStationDays(int id, const QString &dayTable, const QStringList &fields, const QVariant &version)
{
    // The day table's columns are the window's own names; the days go to the server as arrays.
    pExecSQL(QStringLiteral("SELECT dbo.SP_Bud_SaveStationDays(?, ?, array_agg(Id ORDER BY Id), "
                            "array_agg(%2::integer ORDER BY Id), array_agg(%3::numeric ORDER BY Id), "
                            "array_agg(%4::numeric ORDER BY Id), ?) FROM %1")
                 .arg(dayTable, fields.value(0), fields.value(1), fields.value(2)),
             {Session.CompanyCode, id, version});
}
