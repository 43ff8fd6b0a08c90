#pragma once

// The data layer of the salary and overhead cost forecasts (TForm_Bud_EstimatCosSalary,
// TForm_Bud_EstimatCostOverhead and the tools both share) over costing's working lines
// (Tbl_Cos_TempOperation, window 4 the salary lines, 7 the overhead rows) and the session's organisation rows
// (Tbl_Bud_TempSalaryOrganization): the pickers' tables, new account lines, the counter and bulk accounts,
// the paste of a copied forecast, the delete of a whole forecast, the salary rows' load, sums and staff, and
// the saves (dbo.SP_Bud_SaveEstimateSalaryCosts, dbo.SP_Bud_SaveEstimateCostOverhead, whose headers state
// what they refuse; dbo.SP_Bud_SpreadCostForecast writes the days again: dbo.Fun_Bud_CostForecastDays states
// the spread). A day booked into a budget voucher stays (dbo.Trg_Bud_ForecastDay), and so do its line,
// organisation row or overhead row (dbo.Trg_Bud_CostForecastBooked); rights 402-404 hold for every writer.
// Every call throws SqlError.

#include "forecasts/Unit_Bud_ForecastData.h"

#include <QList>
#include <QString>
#include <QVariantList>

class DataSet;

// FormIndex of View_Bud_StandardStimateAccounts: which cost forecast uses an account.
enum class BudCostForecastForm
{
    Overhead = 1,
    Salary = 2
};

// What a cost forecast is saved for: a period, a budget station, a budget kind and a branch (0 none).
struct BudCostForecastKey
{
    int period = 0, station = 0;
    BudgetKind kind = BudgetKind::Approved;
    int arm = 0;
};

// The pickers' tables (no values bound): the active budget stations, the budget Moeins, the payroll chart's
// lowest units, and the posts of a unit (its one value the unit); the account groups and general accounts of
// the account filter, and the condition keeping a group's general accounts (0: all), its values appended.
QString fBudActiveStationsTable();
QString fBudCostMoeinsTable();
QString fBudAccountGroupsTable();
QString fBudGeneralAccountsTable();
QString fBudGeneralAccountsCondition(int group, QVariantList &values);
QString fBudOrganizationUnitsTable();
QString fBudOrganizationPostsTable();
// The account picker's added condition: active accounts not in the window's lines nor used by the station's
// saved forecast of the form in the period; its values appended.
QString fBudCostAccountsCondition(int window, BudCostForecastForm form, int period, int station,
                                  QVariantList &values);
// The condition narrowing Tbl_Bud_DefineMoein to a general account, or else an account group (0: none); its
// values appended.
QString fBudAccountGroupCondition(int group, int total, QVariantList &values);

// A Moein's code and name.
QString fBudMoeinTitle(int moein);
// The counter account of a working line.
void pBudSetCounterAccount(int autoNumber, int account);
// Every working line of the window takes the account as its account, or as its counter account.
void pBudApplyBulkAccount(int window, int account, bool counter);
// New working lines of the accounts, numbered from nextRow; key is the organisation row's (salary) or 0.
struct BudNewCostLines
{
    int window = 0, key = 0, groupFormal = 0, months = 0, nextRow = 0;
};
void pBudAddCostAccountLines(const BudNewCostLines &lines, const BudCostForecastKey &target,
                             const QList<int> &accounts);

// Deletes the saved forecast of the form and key (its rows of Tbl_Bud_EstimateCostOverhead or
// Tbl_Bud_EstimateSalaryOrganization), together.
void pBudDeleteCostForecast(BudCostForecastForm form, const BudCostForecastKey &key);
// Saves the user's working lines of the form for the key; version: the period's overhead or salary
// forecast's as the window read it with its lines.
void pBudSaveCostForecast(BudCostForecastForm form, const BudCostForecastKey &key, const QVariant &version);

// The fetched overhead rows become new rows of the target, less the accounts the target has saved already.
void pBudRebaseOverheadPaste(int window, const BudCostForecastKey &target, int groupFormal, int months);

// The session's organisation rows and their lines of the key (an empty key: the table made, empty).
void pBudLoadSalaryForecast(const BudCostForecastKey &key);
// Points the data sets at the session's organisation rows, and at the working lines of one of them.
void pBindBudSalaryOrganizations(DataSet &rows);
void pBindBudSalaryLines(DataSet &lines, int window, int organization);
// A new organisation row of the key.
void pBudAddSalaryOrganization(const BudCostForecastKey &key, int groupFormal);
// Removes a working line of the user.
void pBudDeleteCostLine(int autoNumber);
// A line's total: its monthly cost times the months.
void pBudSetSalaryLineTotal(int autoNumber, int months);
// The copied forecast's saved rows and lines (dbo.SP_Bud_PasteEstimateSalary) after those in hand.
void pBudPasteSalary(const BudCostForecastKey &copy, const BudCostForecastKey &target, int groupFormal,
                     int months);
// Deletes a saved organisation row with its lines and days.
void pBudDeleteSalaryOrganization(int id);

// The footer's sums: the organisation row's period total and monthly cost, the station's saved total.
struct BudSalarySums
{
    QString unit, monthly, station;
};
BudSalarySums fBudSalarySums(int window, int organization, int months, int period, int station);
// A post's active staff: its active people whose latest decree names it, else the chart's count.
double fBudPostPeople(int post);
