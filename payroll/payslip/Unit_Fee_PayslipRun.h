#pragma once

// The payslip's calculation on a connection: the server reads a person's inputs, reckons them with the
// program's own calculation (the database's module) and stores the result, in one call
// (dbo.SP_Fee_CalculatePayslip); and the runs over a month's persons, one call a person.
//
// FeePayslip::fCalculatePerson is one call of dbo.SP_Fee_CalculatePayslip (right 699), in which the server
// reads everything (dbo.Fun_Fee_PayslipInputs: the identity, the work record's and the decree's values, the
// pair's items in force on the pay date, one settings row an item, the insurance cap, the month's other
// payslip rows), reckons it with the program's calculation (Calc.Fun_Fee_Payslip, through
// dbo.Fun_Fee_PayslipReckoned) and stores the result in the same transaction (dbo.SP_Fee_SavePayslip,
// internal: no user executes it, so a payslip holds only figures the server worked out; it replaces the row
// and its item rows whole), so a failure keeps the old payslip and names the person. The month's tax file
// holds the payslips of a type with the Tax flag (dbo.Fun_Fee_TaxFileRefusal).
//
// FeePayslip::fCalculatePersons is the run over a list of persons and decrees; FeePayslip::fCalculateMonth is
// the month's run for an employment type and insurance (or every insurance): the persons with a work record
// of the month and their decree (dbo.Fun_Fee_PayslipPersons, over dbo.Fun_Fee_PayslipDecrees, the one rule of
// whom a month's payslips are for), each calculated in its own transaction (one server call) on the caller's
// connection (a worker's own), with progress after each person and a stop asked between persons, so every
// payslip is either old or new; a refused person is named and the run goes on. Issuing
// (dbo.SP_Fee_IssuePayslips) marks only calculated payslips. The month's run against the same calculation in
// the program: bench/bench_payslip.cpp.
//
// The server holds for every writer: right 699, the session's company, the person locked while stored; an
// issued (Issued 1, dbo.SP_Fee_IssuePayslips) or posted (AdvertNo > 0) payslip, a regular payslip of a later
// month, or a filed insurance list of the month (Filed 1 of the insurance module) that lists the person or is
// of the decree's kind and contract row, refuses the calculation (the save holds the month's list heads, so a
// filing and a save take turns: a payslip is either stored before the filing or refused after it); no user's
// writer changes an issued or posted payslip's row (but its payment method, voucher number and message) or
// its item rows (dbo.Trg_Fee_MonthFee_State, dbo.Trg_Fee_MonthFeeItems_State). Patch
// 3970_payslip_calculation.sql adds the rights 699 and 700, the payslip's Issued and SumIncome, the insurance
// table's PriceInsurance and MinFee, and (with the columns read) the tax tables Tbl_Fee_HeaderTax,
// Tbl_Fee_DetailTax, Tbl_Fee_CentTax.
//
// Who reads pay: the payslips, their items and the other pay tables show rows only to a user with one of
// their rights (Main.Tbl_ReadRights, patch 4180_payroll_pay_reads.sql); the readers ask their window's right
// (Main.Fun_RequireAnyRight), and a check whether payslips exist asks dbo.Fun_Fee_PayslipsExist, which sees
// them all and tells no amount. What a window shows of a held table under its own right it reads through a
// reader that tells only that: the fund report's shares (dbo.Fun_Fee_DepositoryReport, 752), the tax files'
// leavers and end of work from the insurance lists (dbo.Fun_Fee_TaxLeavers, dbo.Fun_Fee_InsuranceWorkEnd,
// 712, 741, 742), the leave card's days of the leave reserve (dbo.Fun_Fee_LeaveDaysBought, open to the
// company as the card's rows are). tests/payroll/payslip/tst_payreads.cpp tries each as users' own roles and
// lists every view and definer reader over the payroll and loan-fund tables.

#include "payslip/Unit_Fee_PayslipCalc.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace FeePayslip {

// Has the server calculate and store the regular payslip of a person, month and decree on db, in one
// transaction of its own (a savepoint inside one the caller has open): on any failure nothing changes and
// *error says why, with the person's code.
bool fCalculatePerson(const QSqlDatabase &db, int company, const QString &person, int year, int month,
                      int fiat, QString *error);

// A month's run for an employment type and insurance (every insurance when null), person by person, each
// in its own transaction, on a connection of the caller's (a worker's own): progress(done, total, person)
// after each person; stop() is asked between persons, so a run stops at a person boundary and every
// payslip is either old or new. The failed persons with their reasons; the run goes on after a failure.
struct RunOutcome
{
    int calculated = 0;
    int total = 0;
    bool stopped = false;
    QStringList failures; // "person: reason"
    QString error;        // the person list could not be read
};
// The persons of a run with the decree each is calculated by.
struct RunPerson
{
    QString person;
    int fiat = 0;
};
using Progress = std::function<void(int done, int total, const QString &person)>;
// The same run over the persons given (the issue window's list).
RunOutcome fCalculatePersons(const QSqlDatabase &db, int company, int year, int month,
                             const QList<RunPerson> &persons, const Progress &progress = {},
                             const std::function<bool()> &stop = {});
RunOutcome fCalculateMonth(const QSqlDatabase &db, int company, int year, int month, int employee,
                           std::optional<int> insurance, const Progress &progress = {},
                           const std::function<bool()> &stop = {});

} // namespace FeePayslip
