#pragma once

// The data layer of the forecast lists (TForm_Bud_Forecast and its kinds): each session edits its list in a
// temporary table of its own main connection (Tbl_Bud_TempSalObject, Tbl_Bud_TempProObject,
// Tbl_Bud_TempBuyObject, Tbl_Bud_TempSaleStock, and the resources' and uses' Tbl_Bud_TempRecieveResource and
// Tbl_Bud_TempRecieveCosts), loaded from the saved rows of one selection (rows of a branch the user is not
// linked to left out) and saved by the kind's server function, which reads the same table through the same
// connection (dbo.SP_Bud_SaveSalObject, dbo.SP_Bud_SaveProObject, dbo.SP_Bud_SaveBuyObject,
// dbo.SP_Bud_SaveEstimateSaleStock, dbo.SP_Bud_SaveRecieveResource, dbo.SP_Bud_SaveRecieveCosts: their
// headers state what each refuses). One selection is a period, a responsibility centre, a budget kind and a
// branch (0 none). Besides: the pickers' tables, the new rows, the checks before an edit or a save, the
// derivations (dbo.SP_Bud_AllSalObjectToProObject, dbo.SP_Bud_AllProObjectToBuyObject), the production
// workbook's import (dbo.SP_Bud_ImportProObject) and the day windows' working days and their write-back.
// Every call throws SqlError.
//
// A month or period figure spread over working days keeps its total: each day takes the quotient (two
// decimals for quantities, whole rials for money, halves to the even neighbour) and the last working day of
// the month or period takes the rest (dbo.Fun_Cos_Spread): 100 over 30 days is 29 days of 3.33 and a last of
// 3.43; a discount of 1,000 is 33 and 43. A per-day figure goes to every working day. Tax and duty are rate ×
// quantity × percentage. A collection split is cash = round(net × c%), bad debt = round(net × b%), the rest
// deferred, c + b at most 100. A day booked into a budget voucher keeps everything, and a day with a
// collection (payment) split keeps its amounts when the amounts (purchase) window writes back.

// BudgetKind, of the forecasts' rows as of the budget vouchers' lines.
#include "vouchers/Unit_Bud_DocumentData.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

class DataSet;
class QWidget;

// KindOfService of the posting rows and the forecasts' sales rows.
enum class BudKindOfService
{
    Goods = 1,
    Service = 2
};

// IndexTypeTask of Tbl_Bud_DefineCostCenter: what a responsibility centre is for.
enum class IndexTypeTask
{
    CostCentre = 0,   /**< «مراکز هزينه», production's */
    RevenueCentre = 1 /**< «مراکز درآمد», sales' */
};

enum class BudForecast
{
    Sale,
    Production,
    Purchase,
    ShareSale,
    Resource,
    Use
};

struct BudForecastSelection
{
    int Period = 0;
    int Centre = 0;
    BudgetKind Kind = BudgetKind::Approved;
    int Arm = 0;
};

// The temporary table of the kind, made on the main connection when it is missing.
QString fBudForecastTable(BudForecast kind);
void pBudCreateForecastScratch(BudForecast kind);
// Empties the session's list and fills it with the saved rows of the selection whose branch the user may
// see, with their names and sums. Throws SqlError.
void pBudLoadForecast(BudForecast kind, const BudForecastSelection &selection);
// The kind's server save of the session's list for the selection (one statement; the caller holds the
// transaction). Throws SqlError.
// The version of the selection's period's forecasts of the kind (sales, production, purchase; null for the
// others), read before the list; the save sends it back.
QVariant fBudForecastVersion(BudForecast kind, const BudForecastSelection &selection);
void pBudSaveForecast(BudForecast kind, const BudForecastSelection &selection, const QVariant &version);
// Derives the production forecast from the sales forecast, or the purchase forecast from the production
// forecast, for the selection; returns the number of rows derived. Throws SqlError.
int fBudDeriveForecast(BudForecast kind, const BudForecastSelection &selection);
// The next row number of the session's list.
int fBudNextForecastRow(BudForecast kind);
// The goods the sales list's picker offers (as a table for the picker, with its bound values): items with a
// unit that have no sales row of the selection's period, budget kind and branch (in any centre) and are not
// in the list yet. Each branch and kind budgets its own sales, as the derivations do.
QString fBudSaleItemsOffered(const BudForecastSelection &selection, QVariantList &values);
// Whether the company budgets by branch (its rows then carry one). Throws SqlError.
bool fBudArmBudget();
// The branch picker "لیست شعب" over the user's branches: false when none was chosen.
bool fBudPickArm(QWidget *owner, int &arm, QString &name);

// The session's list emptied; pointed at by the window's data set (in row order, edited in place).
void pBudClearForecastList(BudForecast kind);
void pBindBudForecastList(DataSet &list, BudForecast kind);

// The resource and use lists: whether every rate lies within 0 to 100.
bool fBudForecastRatesValid(BudForecast kind);
// The derived amounts of the share-sale, resource and use lists follow their rows: a share's sale and nominal
// amounts; a resource's interest, the whole rate (halves to even) of the amount; a use's instalment part, the
// amount less its whole cash percentage of it, and its cash part.
void pBudFollowForecastAmounts(BudForecast kind);

// The centres the kind's list takes (none: any).
std::optional<IndexTypeTask> fBudForecastCentreTask(BudForecast kind);
// Whether the company has centres of the task (any when none).
bool fBudHasCentres(std::optional<IndexTypeTask> task);
// The centre picker's table, and its condition for the task with its values appended.
QString fBudForecastCentresTable();
QString fBudCentreTaskCondition(std::optional<IndexTypeTask> task, QVariantList &values);

// The pickers' tables, with their bound values: the kinds of product, the resources or uses, the shares with
// what is left of each (held less its sales of the budget kind), the services with a unit, the roots of the
// product trees not in the list yet, the items with a unit, the counterparties, the units of an item or
// service, the days of a period and the active Moeins.
QString fBudProductKindsTable(QVariantList &values);
QString fBudFundsTable(BudForecast kind);
QString fBudSharesLeftTable(BudgetKind kind, QVariantList &values);
QString fBudServicesTable();
QString fBudProductRootsTable(BudForecast kind);
QString fBudItemsTable();
QString fBudCounterpartiesTable();
QString fBudUnitsTable(BudKindOfService kind, const QVariant &object, QVariantList &values);
QString fBudPeriodDaysTable(int period, QVariantList &values);
QString fBudActiveMoeinsTable();

// New rows of the list for the objects (resources, uses, shares, services or items), numbered on, of the
// selection and its branch's name.
void pBudAddForecastRows(BudForecast kind, const BudForecastSelection &selection, const QString &armName,
                         const QList<int> &objects, BudKindOfService service);

// Why a saved sales row may not change (dbo.Fun_Bud_SalObjectInUse), empty when it may.
QString fBudSalObjectInUse(int recNo);
// Whether a saved share-sale, resource or use row, or a purchase row's day, is booked into a budget voucher.
bool fBudForecastRowBooked(BudForecast kind, int recNo);
// Whether a row of a list of goods or services (sales, production, purchases) has no unit.
bool fBudForecastRowsWithoutUnit(BudForecast kind);
// The collection methods recorded for a centre and period (Tbl_Bud_RecoverySalObject): whether any is, and
// their delete.
bool fBudCentreHasCollection(int centre, int period);
void pBudDeleteCentreCollection(int centre, int period);
// Deletes a saved row (a sales row through dbo.SP_Bud_DeleteSalObject).
void pBudDeleteForecastRow(BudForecast kind, int recNo);
// The list (loaded from another selection) becomes new rows of the selection, without their days' sums.
void pBudRebaseForecastPaste(BudForecast kind, const BudForecastSelection &selection, const QString &armName);

// The production workbook's columns, one cell each per row read.
struct BudProductionSheet
{
    QStringList rows, codes, quantities, openings, descriptions;
};
// The rows dbo.SP_Bud_ImportProObject refuses ("ردیف n: why"); with apply, the others are added to the list.
QStringList fBudImportProduction(const BudForecastSelection &selection, const BudProductionSheet &sheet,
                                 bool apply);

// The day window's join of its calendar (T1) with the saved row's days (T2), its one value the row.
QString fBudForecastDaysJoin(BudForecast kind);
// The net amount of a sales (or purchase) day in the day table.
const QString &fBudDayNet(bool sale);
// Which days of the day table a figure goes to: every day, each day of a month (0: of the period) alone, or
// the month's (period's) days with the figure spread over them.
struct BudDaySpread
{
    bool byDay = true;
    int month = 0;
};
// A sales (or purchase) day's quantity, rate and (sales) discount; null figures leave a day's own.
void pBudSetDayPrices(const QString &dayTable, bool sale, const BudDaySpread &spread,
                      const QVariant &quantity, const QVariant &rate, const QVariant &discount);
// Tax and duty from the day's rate, quantity and the percentages (0 or null: left), on the month's days.
void pBudSetDayTaxes(const QString &dayTable, bool sale, int month, const QVariant &tax,
                     const QVariant &toll);
// The collection split of the month's sales days with an amount: cash and bad debt percentages.
void pBudSplitCollection(const QString &dayTable, int month, int cash, int bad);
// The production quantity of the days.
void pBudSetDayProduction(const QString &dayTable, const BudDaySpread &spread, const QVariant &quantity);
// How many purchase days the paid amount would take above their net amount; the payment written.
int fBudDaysOverpaid(const QString &dayTable, const BudDaySpread &spread, const QVariant &paid);
void pBudSetDayPayments(const QString &dayTable, const BudDaySpread &spread, const QVariant &paid);
// Empties the columns the day window of the action edits.
void pBudClearDayColumns(const QString &dayTable, const QString &action);
// Writes the day table's columns of the action back to the row's days, save those booked (and, for the
// amounts windows, those with a collection or payment split); a production row's stock follows. The number of
// days left as they were. Runs in the caller's unit of work.
int fBudWriteDaysBack(BudForecast kind, const QString &action, const QString &dayTable, int recNo,
                      int period);

// The sums of the resource or use list: amounts and interest (texts of numbers).
struct BudForecastTotals
{
    QString amount, interest;
};
BudForecastTotals fBudForecastTotals(BudForecast kind);
// Writes the account (its key into field, its name into nameField) into every unbooked row; the rows changed
// and those left for being booked.
struct BudAppliedAccount
{
    int changed = 0, booked = 0;
};
BudAppliedAccount fBudApplyAccountToAll(BudForecast kind, const QString &field, const QString &nameField,
                                        int moein, const QString &name);
