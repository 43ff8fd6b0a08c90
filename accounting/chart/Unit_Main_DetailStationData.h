#pragma once

// The data layer of the work-centre capacities (TForm_Main_DetailStation, opened from cost centres): the
// period, station and shift reads, a station's shift rows, their checks, save
// (dbo.SP_Main_SaveStationSpecification), use check (dbo.Fun_Main_StationUse) and delete, and the month
// grid's day values in the month window's scratch table, kept by dbo.SP_Main_SaveStationDays.
// dbo.Trg_Main_StationSpecifications_Check holds the time rules for every writer. Every call throws SqlError
// unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The fiscal year's latest standard period; false when it has none.
bool fStationLatestPeriod(int *period);
// A period's name; "0" when it could not be read.
QString fStationPeriodName(int period);
// The shift rows of a station in a period, with their shift's name and length and their project.
SqlStatement fStationRows(int period, int station);
// The stations' list of a period.
SqlStatement fStationList(int period);
// A cost centre's code and name; false when it is gone.
bool fStationCostCenter(int recNo, QString *code, QString *name);
// A shift's name and length in minutes; false when it is gone.
bool fStationShift(int recNo, QString *name, int *minutes);
// The minutes of the station's other shift rows (Id other than id) of the basis in the period; 0 when the
// sum could not be read.
int fStationOtherShiftMinutes(int station, int period, int basis, int id);
// True when another row of the station (Id other than id) has the shift, and when the check could not be
// made.
bool fStationShiftHeld(int station, int shift, int id);
// One shift row as the window saves it; id 0 for a new one.
struct StationShiftRow
{
    int id = 0, period = 0, station = 0, group = 0, shift = 0, basis = 0;
    int people = 0, machines = 0, machineHours = 0, machineMinutes = 0;
    QVariant version; // the row's as its list read it (none for a new row)
};
// Saves the row and returns its Id.
int fStationSaveShiftRow(const StationShiftRow &row);
// The form that uses the station's capacity of the period; empty when none.
QString fStationUse(int station, int period);
void pStationDeleteShiftRow(int id);
// Writes the month window's day values (count, time, lost, by their columns) to the row's days through
// dbo.SP_Main_SaveStationDays, which refuses them when the row changed since version and recomputes its capacity.
void pStationSaveDays(int id, const QStringList &fields, const QVariant &version);
// The month window's day values: the given ones (empty: kept) to each day; or the month's (0 every month)
// time and lost time spread evenly over its days, the count to each; or cleared. False on a refusal.
bool fStationSetEachDay(const QStringList &fields, const QStringList &given);
bool fStationSpreadDays(const QStringList &fields, const QString &count, const QString &time,
                        const QString &lost, int month);
bool fStationClearDayValues(const QStringList &fields, int month);
// The pickers' conditions: the periods of the session's fiscal year, the cost centres that stand for a
// station; the month grid's join of the station's days (one value, the station).
SqlStatement fStationPeriodsCondition();
QString fStationCostCentersCondition();
QString fStationDaysJoin();
