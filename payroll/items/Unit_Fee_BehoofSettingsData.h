#pragma once

// The data layer of an item's settings rows per employment type and insurance (Tbl_Fee_BehoofDetail): the
// items-per-insurance window (TForm_Fee_BehoofInsurance), the properties of one item
// (TForm_Fee_DefineProperties), the overview of every dated row (TForm_Fee_AllBehoof) and the order windows
// (TForm_Fee_PriorityBase). The server's triggers ask the settings' and the properties' rights, keep a row's
// history and refuse a change a decree, work record or payslip depends on. Every call throws SqlError.

#include "items/Unit_Fee_Items.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class DataSet;

// The salary items' window (650), adding, detaching and copying an item's settings to an employment type and
// insurance (654), the order windows (658 decrees, 659 monthly records, 660 payslips, 661 calculation) and
// the users' changes panel (733).
static constexpr int RightBehoofDefinition = 650;
static constexpr int RightBehoofSettingsEdit = 654;
// An item's properties (its flags) for an employment type and insurance.
static constexpr int RightBehoofProperties = 655;
static constexpr int RightDecreeOrder = 658, RightMonthlyOrder = 659, RightPayslipOrder = 660,
                     RightCalculationOrder = 661;
static constexpr int RightBehoofChanges = 733;

namespace FeeBehoof {
// AgentTypeIndex of Tbl_Fee_BehoofMaster: the item's group.
enum class AgentTypeIndex
{
    Benefit = 0,
    Deduction = 1,
    Information = 2
};
// BehoofTypeIndex of Tbl_Fee_BehoofMaster: where an item's value comes from.
enum class BehoofTypeIndex
{
    Decree = 0,       /**< on the employment decree */
    Computed = 1,     /**< computed by its formula */
    MonthlyInput = 2, /**< typed in the monthly work record */
    PersonnelFile = 3 /**< a field of the personnel file's forms */
};
// INTypeIndex of Tbl_Fee_BehoofMaster: how an item's value is typed and stored, in the order of the item
// window's list (0 for none).
enum class INTypeIndex
{
    None = 0,
    Percent = 1,
    Count = 2,
    Hours = 3,
    HoursMinutes = 4,
    DaysHoursMinutes = 5,
    Rial = 6,   /**< on a decree item of a benefit or deduction: a rial amount or a score */
    Coding = 7, /**< a row of a coding list (LinkedCodingTable) */
    Text = 8,
    Date = 9,
    Option = 10,
    Score = 11,
    Tree = 12,
    Picture = 13 /**< personnel-file items only */
};
} // namespace FeeBehoof

// --- the items-per-insurance window
// Why the item may not leave the pair (a decree, work record or payslip of the pair uses it), empty when it
// may (dbo.Fun_Fee_DetachRefusal).
QString fFeeDetachRefusal(int behoofCode, const BehoofPair &pair);
// True when the item already has a settings row for the pair.
bool fFeeBehoofAttached(int behoofCode, const BehoofPair &pair);
// Gives the item to the pair, switched on from 1370/01/01, at the next free display and payslip positions of
// its group, so that no two items share one.
void pFeeAttachBehoof(int behoofCode, FeeBehoof::AgentTypeIndex group, const BehoofPair &pair);
// Takes every dated row of the item from the pair.
void pFeeDetachBehoof(int behoofCode, const BehoofPair &pair);
// True when the pair has a settings row of any item.
bool fFeePairHasBehoofs(const BehoofPair &pair);
// Copies every settings row of the source pair to the target pair, which has none.
void pFeeCopyBehoofs(const BehoofPair &from, const BehoofPair &to);
// Every settings row of the pair with its item's captions, for the print and the export.
void pOpenFeePairBehoofs(DataSet &list, const BehoofPair &pair);

// --- the order windows
struct FeeOrderedBehoof
{
    int code = 0;
    QString name;
    FeeBehoof::AgentTypeIndex group = FeeBehoof::AgentTypeIndex::Benefit;
};
// The order an order window keeps: its column of Tbl_Fee_BehoofDetail.
enum class BehoofOrder
{
    Calculation, /**< CalculateNO */
    Display,     /**< FormViewNO: decrees and monthly records */
    Payslip      /**< FishViewNO */
};
// The items an order's list holds, among those switched on.
enum class BehoofOrderList
{
    Calculated,        /**< every kind but the personnel file's */
    DecreeItems,       /**< BehoofTypeIndex Decree */
    MonthlyItems,      /**< BehoofTypeIndex MonthlyInput */
    PayslipBenefits,   /**< shown on the payslip, benefits */
    PayslipDeductions, /**< shown on the payslip, deductions */
    PayslipInformation /**< shown on the payslip, information items */
};
// The list's items of the pair by their settings in force today, in the order's positions, then by code.
QList<FeeOrderedBehoof> fFeeOrderedBehoofs(const BehoofPair &pair, BehoofOrder order, BehoofOrderList list);
// Every dated row of each item takes its position in the order (the first item first), in one unit of
// work: the lists' codes, each list numbered from first. The server asks the order's right (661, 658 or 659
// by the item's kind, 660).
void pFeeSaveOrder(const BehoofPair &pair, BehoofOrder order, int first, const QList<QList<int>> &lists);

// --- one item's properties
// The flag columns the properties window ticks.
struct FeeBehoofProperties
{
    FeeBehoof::AgentTypeIndex group = FeeBehoof::AgentTypeIndex::Benefit;
    FeeBehoof::BehoofTypeIndex kind = FeeBehoof::BehoofTypeIndex::Decree;
    FeeBehoof::INTypeIndex inType = FeeBehoof::INTypeIndex::None;
    bool hasRow = false; // a settings row of the pair in force today
    QString fromDate;    // that row's date
    QList<bool> flags;   // one per column asked for, false without a row
};
// The item and its settings row of the pair in force today.
FeeBehoofProperties fFeeBehoofProperties(int behoofCode, const BehoofPair &pair, const QStringList &columns);
// True when a project time sheet of a paid month of the pair uses the item (false while the time sheets'
// table is not installed).
bool fFeeBehoofTimeSheetUse(int behoofCode, const BehoofPair &pair);
// The version of the item's settings of the pair (fee.itemsettings), null while it has no row: read before
// the settings, their saves send it back.
QVariant fFeeItemSettingsVersion(int behoofCode, const BehoofPair &pair);
// Writes the flags on the row of that date, or a new undated row when fromDate is null
// (dbo.SP_Fee_SaveItemFlags, refused when the settings changed since their version was read); returns the
// settings' new version. The columns are the window's own column names, never a user's text.
QVariant fFeeSaveBehoofFlags(int behoofCode, const BehoofPair &pair, const QVariant &fromDate,
                             const QStringList &columns, const QVariantList &values, const QVariant &version);

// --- the overview of every dated row
// The pair's settings rows of every date with the item's captions, the columns' flags and the item's
// settings version (RecordVersionColumn).
void pOpenFeeAllBehoofRows(DataSet &list, int company, int employee, int insurance);
