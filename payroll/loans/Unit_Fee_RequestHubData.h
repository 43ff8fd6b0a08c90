#pragma once

// The data layer of the loan request and complementary insurance windows (Unit_Fee_RequestHub,
// Unit_Fee_RequestLoan, Unit_Fee_RequestComIns): the persons, a person's requests with what is repaid and
// what remains, a request's schedule, the kinds and funds a request may name, the export's rows, the
// workbook import, the save and the delete. Every call throws SqlError. The server holds the rules: a
// request and its whole schedule are saved in one call (dbo.SP_Fee_SaveRequestLoan,
// dbo.SP_Fee_SaveRequestComIns: both are written, or neither) and deleted with it
// (dbo.SP_Fee_DeleteRequestLoan, dbo.SP_Fee_DeleteRequestComIns); an instalment the work record took (status
// 1) is never changed.
//
// The payroll's own loans deducted from salary and the complementary insurance enrolments (the loan fund's
// loans, loanfund/, are another thing). Users read the tables and write none of them: every change goes
// through the server functions named here, which check the right, the session's company, the person (locked,
// so a work record saved meanwhile waits) and the rules, and write a request with its whole schedule or
// nothing. Both save functions read and write their schedule through dbo.SP_Fee_ReadRequestSchedule and
// dbo.SP_Fee_WriteRequestSchedule and number a new request with dbo.Fun_Fee_NewRequestNumber.
//
// A loan: its kind (its loan and credit ceilings; a credit ceiling used up takes no more), fund (its balance,
// dbo.Fun_Fee_DepositoryBalance, must cover the amount), date, amount, months (1 to 255), first month and
// year, interest at a rate in percent whose decimals are kept ("4.5" is four and a half; a rate that is no
// number is refused), guarantee. The repayment is amount + amount x rate / 100 x (months + 1) / 24 to the
// rial, halves to the even one (dbo.Fun_Fee_LoanPayPrice). Workbook rows (dbo.SP_Fee_ImportRequestLoans): A
// person, F number, G kind, H date, I amount, J months, K and L first month and year, M rate.
//
// An enrolment: an active kind, the period (the end after the start; the start within the fiscal year), the
// employee's and the employer's premium. The export's first twelve columns are the import's A to L (A person,
// D kind, F start, G end, H employer, I employee); a row that is an enrolment already there is left as it is,
// so an exported workbook reads back unchanged (dbo.SP_Fee_ImportRequestComIns). The import reads from row 4
// until the first row whose A, F or G is empty and stores all or none, refused rows listed with their
// reasons.
//
// The schedules: loans spread by dbo.Fun_Fee_LoanSchedule and premiums over the months of the period by
// dbo.Fun_Fee_PremiumSchedule, both through dbo.Fun_Fee_InstalmentSpread (whole thousands, the last part
// takes the rest, so the parts sum to the total exactly; 10,216,667 over 12 is 11 x 851,000 + 855,667, a
// premium of 1,000,000 over 12 is 11 x 83,000 + 87,000; a part that would leave the last below 0 is lowered).
// Rows the work record took (status 1) are never changed: the save keeps them as stored whatever it is sent,
// so the premium window's hidden paid rows stay in the database.
//
// How the payroll takes them: the work record's save reads a month's due instalments and premiums
// (dbo.Fun_Fee_MonthInfoDue) into its L<code> and C<code> rows and marks them taken (status 1,
// dbo.SP_Fee_MarkMonthInstalments, which switches the two tables' right rule for its caller, so a clerk of
// the work record needs no loan right); saved again it takes nothing more; its delete marks them due again.
// The payslip takes L and C from the work record and the fund shares as dbo.Fun_Fee_PayslipInputs reads them.

#include "data/Unit_Sql.h"
#include "month/Unit_Fee_MonthChoicesData.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class DataSet;

// The two kinds of request the lists manage.
enum class FeeRequestKind
{
    Loan,
    ComplementaryInsurance
};

// Status of a schedule row (Tbl_Fee_Debit, Tbl_Fee_PaymentComIns).
enum class FeeScheduleStatus
{
    Due = 0,
    Taken = 1,  /**< taken by the work record: never changed here */
    Settled = 2 /**< settled by hand */
};

// GuarantyIndex of Tbl_Fee_RequestLoan: what guarantees a loan.
enum class LoanGuaranty
{
    PromissoryNote = 0, /**< سفته: its serial */
    Cheque = 1,         /**< چک: its bank, branch and serial */
    Sponsor = 2         /**< شخص: a person of the company */
};

// One month of a schedule: its amount (a premium's employer and employee shares) and status.
struct FeeScheduleRow
{
    int year = 0;
    int month = 0;
    qint64 amount = 0; // a loan's instalment; a premium's employer share
    qint64 second = 0; // a premium's employee share
    int status = 0;    // FeeScheduleStatus
};

// The company's persons with their work dates, national code and whether they left (ActivePersonel), for
// the list (opened by the caller).
void pSetRequestPersons(DataSet &persons);
// The person's requests of the kind, with what is repaid (Pay) and what remains (Debris).
void pOpenRequests(DataSet &requests, FeeRequestKind kind, const QString &person);
// Whether the work record took an instalment of the request.
bool fRequestInstalmentTaken(FeeRequestKind kind, const QString &person, int request);
void pDeleteRequest(FeeRequestKind kind, const QString &person, int request);
// Every request of the persons, with the person's names and posts, as the export writes them.
void pOpenRequestExport(DataSet &rows, FeeRequestKind kind, const QStringList &persons);
// A row of the workbook the import refused: its row number and why.
struct FeeRequestRefusal
{
    QString row, text;
};
// Reads the rows (each its letters A, B, …) in one unit of work; the rows refused.
QList<FeeRequestRefusal> fImportRequests(FeeRequestKind kind, const QJsonArray &rows);
// Saves a request (request 0 for a new one) with its fields and schedule (as TFee_ScheduleDialog::fJson
// writes it) and the version the list read it at (its RecordVersionColumn); its number.
int fSaveRequest(FeeRequestKind kind, const QString &person, int request, const QJsonObject &fields,
                 const QString &schedule, const QVariant &version);

// A request's stored schedule.
QList<FeeScheduleRow> fRequestSchedule(FeeRequestKind kind, const QString &person, int request);
// The rows the server spreads the totals into: a loan over months from (year, month), a premium over its
// period (from and to "yyyy/mm/dd").
QList<FeeScheduleRow> fLoanScheduleRows(qint64 total, int months, int year, int month);
QList<FeeScheduleRow> fPremiumScheduleRows(qint64 master, qint64 employee, const QString &from,
                                           const QString &to);

// The active complementary insurance kinds, loan kinds and funds, and the active persons who may stand
// sponsor, each with the request's own (current) when it is no longer active.
KeyNames fComInsKinds(int current);
KeyNames fLoanKinds(int current);
KeyNames fLoanFunds(int current);
KeyNames fLoanSponsors(const QString &current);

// The repayment amount of a loan: the amount with interest at the rate (percent, decimals kept) over the
// months when lot.
qint64 fLoanPayPrice(qint64 price, bool lot, const QString &rate, int months);
// A loan kind's ceilings and what of its credit ceiling is left to the person (without the request);
// remaining -1 when the kind has no credit ceiling. False when the kind is not found.
struct LoanCeilings
{
    qint64 credit = 0, perLoan = 0, remaining = -1;
};
bool fLoanCeilings(int kind, const QString &person, int request, LoanCeilings &ceilings);
// The fund's balance left to the person (without the request).
qint64 fFundBalance(int fund, const QString &person, int request);
// A loan's instalments as its print shows them, with their status in words.
void pOpenLoanPrintRows(DataSet &rows, const QVariant &person, const QVariant &request);
