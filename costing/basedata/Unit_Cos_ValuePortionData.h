#pragma once

// The data layer of the driver values of a standard period (TForm_Cos_ValuePortion): the company's drivers,
// the period's values for the pivot, new lines in the window's working lines, the save (one server function,
// dbo.SP_Cos_SaveValuePortion, whose header states what it refuses), the delete and a value's daily spread.
// Reads and saves throw SqlError; the table's rights (new 7170, change 7171, delete 7172) hold for every
// writer.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

static constexpr int RightNewDriverValue = 7170;
static constexpr int RightChangeDriverValue = 7171;
static constexpr int RightDeleteDriverValue = 7172;

// The company's costing drivers (key, name) in key order.
QList<QPair<int, QString>> fCosDrivers();

// One value of the period: the station, activity and unit it stands on, its driver and its value as text
// (standard or actual).
struct CosDriverValue
{
    QString codeStation, nameStation, codeProject, nameProject, unit;
    int portion = 0;
    QString value;
};
QList<CosDriverValue> fCosDriverValues(int period, bool actual);

// A new working line of the window per station, with the driver, numbered after the window's lines.
void pCosAddDriverLines(int window, int period, const QVariant &portion, const QString &portionName,
                        const QList<int> &stations);
// Saves the user's working lines as the period's standard or actual values.
// version: the period's driver values' as the window read them with its lines.
void pCosSaveValuePortion(int period, bool actual, const QVariant &version);
void pCosDeleteValuePortion(int recNo);

// The daily spread of a value, in the day-and-month window's working table (`table`, the program's own
// name): every day gets the value, or the chosen month's (0: the period's) days share it to two decimals
// (dbo.Fun_Cos_Spread), or every day is emptied. False when the statement failed (the connection's error
// is recorded).
bool fCosSpreadToEveryDay(const QString &table, const QString &value);
bool fCosSpreadOverDays(const QString &table, const QString &value, int month);
bool fCosClearSpread(const QString &table);
// Keeps the spread for the value: days without a row get one, so a spread is kept whole.
void pCosKeepSpread(const QString &table, int recNo);
