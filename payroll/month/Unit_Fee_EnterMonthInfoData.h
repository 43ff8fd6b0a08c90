#pragma once

// The data layer of the monthly work record window (TForm_Fee_EnterMonthInfo): the month's persons, the
// panel's items, leaves, loans and premiums in force, a person's stored record, the dates of the items
// counted by them, and the save and delete. Every call throws SqlError. The server holds the rules: the save
// (dbo.SP_Fee_SaveMonthInfo, rights 13931-13935) and the delete (dbo.SP_Fee_DeleteMonthInfo) refuse a month
// that a calculated payslip or (for a delete) a reserve or buy-back closes (dbo.Fun_Fee_MonthInfoClosed),
// and a record with later months recorded (dbo.Fun_Fee_NextMonthInfo).
//
// Patch 3930_payroll_month.sql adds the rights, the per-day dates (Tbl_Fee_PersonelActList, one row a date),
// the totals a record keeps from before it (Prior… on Tbl_Fee_MonthInfo), the payslip's CodeArmInsurance and
// Massage, and the tables the work record reads, which the loan, insurance and bonus patches after it extend:
// Tbl_Fee_RequestLoan, Tbl_Fee_Debit, Tbl_Fee_RequestComIns, Tbl_Fee_PaymentComIns, Tbl_Fee_BuyTide. Users
// write none of them (the loans and instalments only the loan windows' rights read; the work record takes a
// month's dues through dbo.Fun_Fee_MonthInfoDue): the work record's functions write them under their own
// rights checks (dbo.SP_Fee_SwitchMonthInfoRules lets their writes pass the tables' catalogue rights).
//
// A record changes only while no payslip of the person's month exists (issued, calculated or posted), and a
// delete only while no bonus, service-year or leave reserve of the month does (dbo.Fun_Fee_MonthInfoClosed);
// a record of any later month (of the year or a later one) stops both (dbo.Fun_Fee_NextMonthInfo), so only a
// person's latest record changes and the totals it keeps can be put back exactly.
//
// The save checks each value by its item's kind (as the panel does while typing), the worked days P100 + P104
// against 1 .. the month's working days less the days before the start and from the end in the month, and the
// dates (valid, of the month, with the dates' rights for what they add or remove).
//
// The running totals (TideTotal and P123, YearsTotal and P122, the leave totals D/H/MVacationTotal) are set
// from the person's totals as they stood before the record; a rewrite and a delete start from those again.
// The leave balance P124 is then the leave ledger's (dbo.SP_Fee_CalculateVacationForPersonel in mode
// 'MonthInfo', in the save's transaction), written as the work record writes it
// (dbo.Fun_Fee_LeaveBalanceText: "-05 : -05 : -40", "006 : 006 : 000").
//
// The month's loan instalments and premiums become settled through the record (status 1) and due again on
// delete (status 0); those settled by hand (2) are not touched (dbo.SP_Fee_MarkMonthInstalments). Items
// counted by dates take their number (dbo.SP_Fee_CalculatePostForm), and a delete takes the month's dates.
//
// Dbo.SP_Fee_MonthInfo gives the person lists of a month: mode 1 the work record's (by a record of the
// month), mode 2 those with a calculated payslip (supplementary payslips), mode 3 those with a decree in
// force on a payment date (payments outside the work record).

#include "payslip/Unit_Fee_PayslipCalc.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

class DataSet;

// A monthly item of the panel: its code, parameter ("P" + code), title, input kind, group and whether
// its dates are listed.
struct TMonthPanelItem
{
    int code = 0;
    QString param;
    QString title;
    int kind = 0; // INTypeIndex as stored (0 for an item without one, shown as rials)
    int agent = 0;
    int listType = 0;
    FeePayslip::INTypeIndex type() const { return FeePayslip::INTypeIndex(kind); }
};

// A leave, loan or insurance kind of the panel: its item name (V1, L3, C2) and title.
struct TMonthKind
{
    QString name;
    QString title;
};

// The work record's month of an employment type and insurance: the record's year, month and "yyyy/mm".
struct FeeMonthRecordPeriod
{
    int year = 0, month = 0, employeeType = 0, insurance = 0;
    QString yearMonth;
};

// The working days of the month in the employment type's work calendar of the year; none without one.
std::optional<int> fWorkCalendarDays(int employeeType, int year, int month);
// Where the work calendar is defined, as the message names it.
QString fWorkCalendarPlace();
// The month's persons (those with a record when editing, else those without), for the list (opened by the
// caller).
void pSetMonthRecordList(DataSet &list, const FeeMonthRecordPeriod &period, bool editing);

// The items in force at the month's end (but 122-124), the employment type's active leaves, and the loans
// and premiums (section "L" and the others).
QList<TMonthPanelItem> fMonthPanelItems(const FeeMonthRecordPeriod &period);
QList<TMonthKind> fMonthLeaves(int employeeType);
void pReadMonthKinds(QList<TMonthKind> &loans, QList<TMonthKind> &premiums);

// What closes the person's month: "payslip", "reserve" (only asked with reserves) or empty.
QString fMonthRecordClosed(const QString &person, int year, int month, bool reserves);
bool fMonthRecordExists(const QString &person, int year, int month);
// The version of the person's stored record of the month, read before the record, for its save to send
// back; null when none is stored.
QVariant fMonthRecordVersion(const QString &person, int year, int month);
// The later months of the year the person has a record of, as the server lists them; empty for none.
QString fLaterMonthRecords(const QString &person, int year, int month);
// The person's stored items (name -> value as text); for a new record, the instalments and premiums due.
QMap<QString, QString> fMonthRecordItems(const QString &person, int year, int month);
QJsonObject fMonthRecordDue(const QString &person, int year, int month);
// The dates of the items counted by them (item code -> dates) of the person's month.
QMap<int, QStringList> fMonthRecordDates(const QString &person, const QString &yearMonth);

// Saves the person's record: the panel's values and the items' dates, each as a JSON object, and the
// record's version as read (fMonthRecordVersion).
void pSaveMonthRecord(const QString &person, const FeeMonthRecordPeriod &period, const QJsonObject &values,
                      const QJsonObject &dates, const QVariant &version);
void pDeleteMonthRecord(const QString &person, int year, int month);

// One column of the month's records report: its name, its title, the expression over the record's items
// (j.x) with a "?" for each of keys, and the keys.
struct FeeMonthReportColumn
{
    QString name, title, expression;
    QStringList keys;
};
// The month's records of the list's persons, one column per item given.
void pOpenMonthRecordReport(DataSet &report, const FeeMonthRecordPeriod &period,
                            const QList<FeeMonthReportColumn> &columns);
