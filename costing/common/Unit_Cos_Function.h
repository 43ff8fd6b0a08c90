#pragma once

// The routines every costing window shares: the working lines' one entry (fCosTempOperation), the latest
// period of the fiscal year, the pickers of a period, a station and a row of a list, the working months of a
// period, a station's capacities, and the parts of a mixed behaviour.
// A failure reaches the window as SqlError and the window shows it, never "no rows".

#include "data/Unit_Sql.h"

#include <QFlags>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

class QWidget;
class TMyDBGrid;

// What one call does with the window's working lines, in this order.
enum class CosOperation
{
    DelTemp = 0x1,       // clear the window's lines
    MaxRow = 0x2,        // the result is the next line number
    Fetch = 0x4,         // fetch the form code's rows
    NotSaveToTemp = 0x8, // compute the result only
};
Q_DECLARE_FLAGS(CosOperations, CosOperation)
Q_DECLARE_OPERATORS_FOR_FLAGS(CosOperations)

struct CosFetch
{
    int FormTag = 0;
    int RecNo = 0;
    int Tag = 0;
    int RNPeriod = 0;
    int RNStation = 0;
    int varRecNo = 0;
    bool Actual = false;
    int RNArm = 0;
};

// Runs the operation on the working lines of window `window` (each window keeps its own lines, with the
// session's company and user) and returns the result. A failure reaches the caller as SqlError.
double fCosTempOperation(int window, CosOperations operation, const CosFetch &fetch = {});

// A tag of its own for a window that opens more than once, often side by side (above the form codes, told
// apart by program and instance), so each open window keeps its own working lines.
int fCosOwnWindowTag();

// The working lines of a window, for its dataset: "?" are the company, the user and the window.
QString fCosTempSql();

struct CosPeriod
{
    int RecNo = 0;
    QString Name;
};
// The period with the highest RecNo of the session's fiscal year; an empty one when there is none.
CosPeriod fLastStandardPeriod();
// The period picker "لیست دوره ها"; false when the user chose none.
bool fSelectStandardPeriod(QWidget *owner, CosPeriod &period);
// The caption shown under a period: its name with its working months, working days and holidays.
QString fCosPeriodCaption(int period);
// Distinct months of the period that hold a working day.
int fWorkingMonthCount(int period);

// The station list of a window's page «لیست اطلاعات ثبت شده» (dbo.SP_Cos_StationInformationList by the
// window's list kind): its grid of code and name, and the rows read again for a period.
class DataSet;
class QWidget;
class TMyDBGrid;
TMyDBGrid *fCosStationListGrid(DataSet *rows, QWidget *parent);
void pCosOpenStationList(DataSet &rows, int listKind, int formTag, int period, bool actual);

// The rows the user chose in a pick list over `table` (its two columns, and more after them), each as
// field -> value.
QList<QVariantMap> fCosPick(QWidget *owner, const QString &table, const QString &title, const QString &field1,
                            const QString &caption1, const QString &field2, const QString &caption2,
                            const QString &condition = {}, const QVariantList &values = {},
                            bool multiSelect = false, const QString &emptyReason = {},
                            const QList<QPair<QString, QString>> &more = {});

// Shows a pick list the caller described (its own columns) and returns the rows the user chose, as above.
class TForm_MultiList;
QList<QVariantMap> fCosChosenRows(TForm_MultiList &list);

// The company's cost-factor types (key, title) in key order.
KeyNames fCosCostFactorTypes();

struct CosStation
{
    int RecNo = 0;
    QString Code;
    QString Name;
    int RNGroupFormal = 0;
    QString Router;
};
// The station picker "لیست ایستگاه ها": cost centres of the company that belong to a detail-account group.
QList<CosStation> fSelectStations(QWidget *owner, bool multiSelect = false, const QString &condition = {},
                                  const QVariantList &values = {});

struct CosCapacity
{
    QString WagesCapacity;
    QString OverLoadCapacity;
    QString ActivityBasisIndex;
};
CosCapacity fStationCapacity(int station, int period);

// The allocations' header checks, the first failure shown: no period, no station, no driver (a driver
// below 0 is not asked); true when one failed.
bool fAllocationHeaderError(int period, int station, int portion = -1);

// Lets the grid's columns of `fields` be typed in while `editable` (the others stay read-only); a typed cell
// is posted to the working line as the editor closes.
void pCosEditableColumns(TMyDBGrid *grid, const QStringList &fields, bool editable);

// A mixed behaviour's fixed and variable percentages brought to a whole: a part over 100 in all gives way
// to the other (the fixed one, when it is given), a gap is filled on the side not given first.
void pCosMixedPercents(double &fix, double &variable);

// The print codes of the cost reports' templates (registered by TForm_Cos_Main.ConfigPrintTable).
namespace CosPrintCode {
constexpr int RateReport = 4050;
constexpr int TotalCostReport = 4051;
constexpr int ComparisonReport = 4052;
} // namespace CosPrintCode
