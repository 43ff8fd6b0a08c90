#pragma once

// The data layer of an instalment schedule (TForm_Bud_RecoverySalObject): the schedule's source
// (dbo.Fun_Bud_InstalmentSource: its day, name, amount and interest), the session's working days in the
// temporary table TempRecoveryInstallMents (the period's calendar days after the forecast day with the saved
// instalments), equal instalments placed on them (dbo.Fun_Bud_InstalmentPlan: halves to even, the last the
// amount less the earlier ones; a schedule whose last day falls outside the period is refused), and the save
// and delete (dbo.SP_Bud_SaveRecoveryInstallMents, which replaces the unbooked schedule, keyed by the
// period's own calendar through dbo.Fun_Bud_InstalmentDay). The server keeps a day's instalments within its
// deferred part, a resource's within its amount and interest, a use's within its instalment part
// (dbo.Trg_Bud_InstalmentWithin), and a booked instalment stays (dbo.Trg_Bud_ForecastDay). Every call throws
// SqlError.

#include <QString>
#include <QVariant>

#include <optional>

class DataSet;

// Kind of Tbl_Bud_RecoveryInstallMents: what a schedule repays.
enum class BudInstalmentKind
{
    SaleDay = 1,    /**< a sales day's deferred part */
    Resource = 2,   /**< a resource row's amount and interest, each to an account of its own */
    Use = 3,        /**< a use row's instalment part */
    PurchaseDay = 4 /**< a purchase day's deferred part */
};
// Whether the kind's source is a forecast day (found by its calendar day), not a row of its own.
constexpr bool fBudInstalmentOfDay(BudInstalmentKind kind)
{
    return kind == BudInstalmentKind::SaleDay || kind == BudInstalmentKind::PurchaseDay;
}

// The day row (DRecNo) of a sales or purchase forecast row on a calendar day, 0 when it has none.
int fBudForecastDayRow(BudInstalmentKind kind, int recNo, int calendarDay);

struct BudInstalmentSource
{
    QString date, name, total, interest; // the amounts without trailing zeros
};
// The schedule's source: the row recNo (its day dayRow for a day's schedule); none when it is not found.
std::optional<BudInstalmentSource> fBudInstalmentSource(BudInstalmentKind kind, int recNo, int dayRow);

// The session's working days of the schedule (the period's calendar days after date, with the instalments
// saved for the source key: the day row of a day's schedule, else the row) made again.
void pBudFillInstalmentDays(BudInstalmentKind kind, int sourceKey, int period, const QString &date);
// Points the window's data set at the working days (in date order, edited in place, keyed by the day).
void pBudBindInstalmentDays(DataSet &days);
// The accounts the saved schedule repays its amount and interest to (0 and empty when none).
struct BudInstalmentAccounts
{
    int moein1 = 0, moein2 = 0;
    QString name1, name2;
};
BudInstalmentAccounts fBudInstalmentAccounts();
// The total (an amount as text) less the working days' amounts (the interest column when asked).
QString fBudInstalmentRemaining(const QString &total, bool interest);

// An equal split of the amount from the first due day (a calendar day's key) at a step of days.
struct BudInstalmentPlan
{
    int firstDue = 0, count = 0, step = 0;
};
// The smallest instalment of the plan, empty when it places none.
QString fBudInstalmentShare(int period, const QString &date, const BudInstalmentPlan &plan,
                            const QString &amount);
// Adds the plan's instalments of the amount to the working days' amounts (the interest column when asked).
void pBudPlaceInstalments(int period, const QString &date, const BudInstalmentPlan &plan,
                          const QString &amount, bool interest);

// The version of the period's schedules (bud.instalments), read before the working days.
QVariant fBudInstalmentsVersion(int period);
// Saves the working days' unbooked amounts as the source's schedule, repaid to the accounts (0: none);
// version: the period's schedules' as read with the days.
void pBudSaveInstalments(BudInstalmentKind kind, int period, int recNo, int dayRow, int moein1, int moein2,
                         const QVariant &version);
// Removes the source's unbooked schedule.
void pBudDeleteInstalments(BudInstalmentKind kind, int period, int recNo, int dayRow, const QVariant &version);

// The picker's table of the budget Moeins (no values bound).
QString fBudInstalmentMoeinsTable();
