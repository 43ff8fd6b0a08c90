#pragma once

// The data layer of the base data of the budget stations (TForm_Bud_DetailStation): a station's shifts of a
// period, the stations with shifts saved (dbo.SP_Bud_StationInformationList, read with the user's rights), a
// shift's name and hours, the save (dbo.SP_Bud_SaveStationSpecification), the delete and the reworked days
// (dbo.SP_Bud_SaveStationDays). Every check is the server's, the same for every writer: the headers of those
// functions state them, and the station data's right 426 holds for every writer of
// Tbl_Bud_StationSpecifications and its days. Every call throws SqlError.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class DataSet;

// ActivityBasisIndex of Tbl_Bud_StationSpecifications, in the order of the window's list.
enum class ActivityBasisIndex
{
    Manpower = 0, /**< people on the shift */
    Machine = 1   /**< machines and their hours a day */
};

// The station's shifts of the period with the shift's name and hours.
void pOpenBudStationShifts(DataSet &rows, int period, int station);
// The stations with shifts saved for the period and their capacity.
void pOpenBudStationList(DataSet &stations, int period);

struct BudShift
{
    QString name, hours; // the hours to two decimals, without trailing zeros
};
// The shift picker's table: the company's shifts with their hours (no values bound).
QString fBudShiftsTable();
// The company's shift, none when it is not one.
std::optional<BudShift> fBudShift(int shift);

struct BudStationShift
{
    int id = 0; // 0: a new one
    int period = 0, station = 0, group = 0, shift = 0;
    ActivityBasisIndex basis = ActivityBasisIndex::Manpower;
    QVariant people, machines, machineHours; // null when not typed
    QVariant version;                        // the stored row's, as its window read it
};
// Saves the shift row, its days and the period's capacity: its key.
int fBudSaveStationShift(const BudStationShift &row);
void pBudDeleteStationShift(int id);

// The join of the day window's calendar (T1) with the shift row's days (T2), its one value the row's key.
QString fBudStationDaysJoin();
// Writes the day window's table (dayTable, its columns count, time and lost time named by fields) back to
// the row's days, the row as the day window read it at version.
void pBudSaveStationDays(int id, const QString &dayTable, const QStringList &fields, const QVariant &version);
