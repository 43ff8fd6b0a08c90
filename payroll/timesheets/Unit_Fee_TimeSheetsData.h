#pragma once

// The data layer of the project time sheets: the year's input unit (TForm_Fee_TimeSheetType), the links of
// cost centres to activities (TForm_Fee_CostCenterProject), the month's staffing (TForm_Fee_ProjectPersons)
// and a person's sheet (TForm_Fee_CostProject), which the payroll vouchers spread their expense lines by.
// Each call throws SqlError with the server's words.
// - A link is made once and only to an active activity; a link that staffs someone stays
//   (dbo.Trg_Fee_CostCenterProject_Used names the person and month).
// - A month's staffing is copied by dbo.SP_Fee_CopyProjectPersons (right 761 on the server), a combination of
//   cost centre, activity and person already there not added again.
// dbo.SP_Fee_SaveCostProject(company, person, year, month, kind, rows, version): the person's sheet of the
// month and kind replaced by the rows, refused when another writer changed, made or removed it since its
// window read it (the version, 'fee.costproject', null for none stored); each with the value it was given in
// (Input "C" percent, "T" hours and minutes, "A" rials); the server completes the rest against the item's
// amount and time base, whatever else the client sends. Every item's shares make exactly 100 % to two
// decimals, only over the person's staffing, only for items his month has; a month whose voucher is issued or
// being built keeps its sheets (dbo.SP_Fee_TimeSheetRequire, dbo.Fun_Fee_TimeSheetRefusal). Right 727.
// dbo.Fun_Fee_TimeSheetBenefits(company, person, year, month): the payslip's benefits that are not 0, each
// with its amount and whether it is fixed (its decree setting's FixCostProject).
// dbo.Fun_Fee_TimeSheetItems(company, person, year, month, kind): the items of the person's sheet with their
// whole rials and time base (item 19 the month's overtime, 21 its holiday work, the rest the person's actual
// time of the month).
// dbo.Fun_Fee_TimeSheetConvert(input, value, total, base): one share from its percentage (time and rials
// rounded half away from zero), time (percent to two decimals, 100 % and the whole base once it reaches the
// base: no share passes the working time; rials floored) or rials (percent unrounded; refused above the
// item's amount); a time with no working time and rials of an item of 0 are refused with a message.
// dbo.SP_Fee_MonthWorkTime(company, year, month, employment type, person): makes the month's working-time
// rows and returns each person's standard time (work calendar days x daily minutes), working days and
// holidays within his decree, and actual time (work-record hours + (days worked - holidays) x daily minutes -
// leave); an actual time above 0 is stored, only for a caller with right 727.
// dbo.SP_Fee_DefaultTimeSheets(company, year, month, kind, employment type, insurance, reports): the month's
// default sheets of the people whose payslip has the type and insurance, each person in his own
// subtransaction: one row per person with the reason his save was refused (he keeps the sheet he had), or
// none. From the staffing: 100 % on the one activity of a person staffed on one only; from the reports: each
// report's activity and stop times of the month for every person on it, given in time. Right 727.
// dbo.SP_Fee_TimeSheetListPersonels(company, insurance, employment type, month, year, default only, kind,
// entered): the people of the month's sheets of a kind: staffed in the month (other kinds: up to it), for
// salary with a payslip of the type and insurance (0: any); only those on exactly one activity, only those
// with (1) or without (0) a stored sheet (null: everyone).
// dbo.SP_Fee_ListProjects(company, person, all, month, year, person only): the staffing tree's nodes (cost
// centres 20, activities 16, people 18 with the key cost centre_activity_groups_person), parents first.
// dbo.SP_Fee_CopyProjectPersons(company, from year, from month, year, month, groups): one month's staffing
// into another, only what it lacks, of people still in the personnel; with the groups or each cost centre,
// activity and person once without. Right 761, which the table's insert right 755 does not give.
// dbo.SP_Fee_DeleteCostProject: a month's sheets of a kind, one person's or everyone's (right 728).

#include "data/Unit_Sql.h"
#include "loanfund/Unit_Loan_RecordData.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class DataSet;

static constexpr int RightTimeSheetSettings = 720, RightCostCenterProjects = 722, RightStaffingEdit = 755,
                     RightStaffingDelete = 756, RightStaffingCopy = 761, RightTimeSheetEdit = 727,
                     RightTimeSheetDelete = 728;

// IndexKind of Tbl_Fee_HeadCostProject: whose cost a sheet spreads.
enum class TimeSheetKind
{
    Salary = 1,
    Tide = 2,
    Years = 3,
    Vacation = 4
};
// InputCostProject of Tbl_Fee_SettingFee: the unit a year's shares are typed in.
enum class TimeSheetInput
{
    HoursMinutes = 0,
    Percent = 1
};
// ttype of dbo.SP_Fee_ListProjects: a node of the month's staffing tree.
enum class StaffingNode
{
    Activity = 16,
    Person = 18,
    CostCenter = 20
};

// The company's activities ("code - name") as a key list.
SqlStatement fFeeProjectKeys();
// «ليست افراد قابل انتخاب»: the company's persons (PersonelCode, PersonelName the first and last name) by
// «نمایش افراد»: 0 the active, 1 the inactive, 2 all.
void pSetFeeSelectablePersons(DataSet &list, int show);

// The year's input unit and unabsorbed activity; none when the year has no setting.
struct FeeTimeSheetSetting
{
    TimeSheetInput input = TimeSheetInput::Percent;
    int project = 0;
};
std::optional<FeeTimeSheetSetting> fFeeTimeSheetSetting(int year);
void pSaveFeeTimeSheetSetting(int year, int input, const QVariant &project);

// The active cost centres or activities (all with inactiveToo), by code.
void pOpenFeeCostCenters(DataSet &rows, bool inactiveToo);
void pOpenFeeProjects(DataSet &rows, bool inactiveToo);
// The cost centre's linked activities.
void pOpenFeeCostCenterLinks(DataSet &rows, const QVariant &costCenter);
bool fFeeCostCenterLinked(const QVariant &costCenter, const QVariant &project);
void pAddFeeCostCenterLink(const QVariant &costCenter, const QVariant &project);
void pDeleteFeeCostCenterLink(const QVariant &autoNumber);

// A link with its groups, as the staffing is keyed.
struct FeeStaffingLink
{
    QVariant costCenter, costGroup, project, projectGroup;
};
// Every link of the company with its cost centre's and activity's names (the staffing window's list).
void pSetFeeStaffingLinks(DataSet &rows);
// The persons staffed on a link in the month.
void pOpenFeeStaffedPersons(DataSet &rows, int year, int month, const FeeStaffingLink &link);
bool fFeeStaffed(int year, int month, const FeeStaffingLink &link, const QVariant &person);
void pAddFeeStaffedPerson(int year, int month, const FeeStaffingLink &link, const QVariant &person);
void pDeleteFeeStaffedPerson(int year, int month, const FeeStaffingLink &link, const QVariant &person);
// A node's staffing removed: a cost centre's, an activity's or one person's (on the node's link).
void pDeleteFeeStaffingNode(int year, int month, StaffingNode kind, const FeeStaffingLink &link,
                            const QString &person);
// The cost centre's links (with its group) in their order.
QList<FeeStaffingLink> fFeeCostCenterActivities(const QVariant &costCenter, const QVariant &costGroup);
// Copies a month's staffing into another (withGroups: the links' groups too).
void pCopyFeeStaffing(int fromYear, int fromMonth, int toYear, int toMonth, bool withGroups);
// Each person on the active activities of his decrees' cost centres, where not staffed already.
void pAddFeeDefaultStaffing(int year, int month);
// The month's staffing tree: cost centres, then activities, then people, parents first.
struct FeeStaffingTreeRow
{
    QVariant key, parentKey, recNo, parentRecNo;
    QString name;
    StaffingNode kind = StaffingNode::CostCenter;
    QVariant costGroup, projectGroup;
};
QList<FeeStaffingTreeRow> fFeeStaffingTree(const QString &person, bool allCostCenters, int month, int year,
                                           bool personOnly);

// One share of a person's time sheet as the window shows it and the workbooks carry it.
struct TimeSheetShare
{
    int item = 0;
    QString itemName;
    QString total;    // the item's whole rials
    int timeBase = 0; // minutes
    int costCenter = 0, costGroup = 0, project = 0, projectGroup = 0;
    QString costCode, costName, projectCode, projectName;
    QString cent, amount;
    int hour = 0, minute = 0;
};
// Why the month's sheets of the kind may not change; empty when they may.
QString fFeeTimeSheetRefusal(int year, int month, TimeSheetKind kind);
// Whether the year's shares are typed in percent (a year without a setting too).
bool fFeeTimeSheetInPercent(int year);
// The month's people under the filters (dbo.SP_Fee_TimeSheetListPersonels); entered null for all.
void pOpenFeeTimeSheetPersons(DataSet &rows, int insurance, int employee, int month, int year,
                              bool defaultOnly, TimeSheetKind kind, const QVariant &entered);
// The person's shares of each item of the kind over the activities that staff him in the month.
QList<TimeSheetShare> fFeeTimeSheetShares(const QString &person, int year, int month, TimeSheetKind kind);
// A share typed in input ("C" percent, "A" rials, "T" minutes) completed by the server.
struct FeeShareConversion
{
    QString cent, amount;
    int hour = 0, minute = 0;
};
std::optional<FeeShareConversion> fFeeConvertShare(const QString &input, const QString &value,
                                                   const QString &total, int timeBase);
// The fixed items of the person's month and their whole rials.
struct FeeFixedItem
{
    QString name, amount;
};
QList<FeeFixedItem> fFeeTimeSheetFixedItems(const QVariant &person, int year, int month);
// The person's working time of the month (dbo.SP_Fee_MonthWorkTime).
struct FeeMonthWorkTime
{
    qint64 standard = 0, actual = 0;
    QString leaveDays, leaveHours, leaveMinutes;
    qint64 overtime = 0, holidayWork = 0, work = 0;
    QString daysWorked, workDays, holidays;
};
std::optional<FeeMonthWorkTime> fFeeMonthWorkTime(int year, int month, const QVariant &employee,
                                                  const QVariant &person);
// The version of the person's stored sheet of the month and kind, null while none is stored: read before the
// sheet, its save sends it back.
QVariant fFeeTimeSheetVersion(const QString &person, int year, int month, TimeSheetKind kind);
void pSaveFeeTimeSheet(const QVariant &person, int year, int month, TimeSheetKind kind,
                       const QJsonArray &rows, const QVariant &version);
// Removes the person's sheet of the month and kind; every person's when person is null.
void pDeleteFeeTimeSheet(const QVariant &person, int year, int month, TimeSheetKind kind);
// Writes the month's default sheets; the persons refused, each "پرسنل <code> : <why>".
QStringList fFeeDefaultTimeSheets(int year, int month, TimeSheetKind kind, const QVariant &employee,
                                  const QVariant &insurance, bool fromDailyReports);
