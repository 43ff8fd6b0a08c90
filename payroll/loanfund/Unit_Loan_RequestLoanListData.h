#pragma once

// The data layer of the loan request windows (requests, their guarantees, the turnover and the due list),
// which the windows of Unit_Loan_RequestLoanList call. Reads throw SqlError. A request is written by the
// record form's bound save; its status, decision, confirmed amount and schedule only through
// dbo.SP_Loan_RequestLoan_CalculateAndSave, one call and transaction per operation, which keeps the rules
// (a pay-out's interest and a penalty from the contract, a part payment settling the last instalments back,
// each operation journalled so that an undo of a day restores the rows exactly).
//
// For every writer the server holds: a new request under review, stamped with the session's user, within
// its contract's ceiling, for a member with an active record; principal parts that sum to the confirmed
// amount exactly; an undo refused while a later day's change or a voucher stands. A pay-out's interest is
// the contract's (none without interest; by its instalment formula, the part of each instalment above its
// principal; else the yearly rate on the principal left for the interval's months, in whole rials, halves
// away from zero), a penalty by the penalty formula (the penalty rate as ProfitRate), else the instalment
// amount at the yearly penalty rate for the days late, from the due date to the payment;
// Payment_Number is the loan's months (the count times the interval). A statement's loan is paid out the
// same way, its instalment amount only compared. Group operations run the chosen step on each marked
// request, one call and transaction each; requests of another kind than the first marked are skipped.

#include "data/Unit_Sql.h"
#include "loanfund/Unit_Loan_DefineLoanData.h"

#include <QList>
#include <QString>
#include <QVariant>

// RequestStatus_Index of Tbl_Loan_RequestLoan.
enum class LoanRequestStatus
{
    UnderReview = 0,
    Confirmed = 1,
    Declined = 2,
    PaidOut = 3,
    Settled = 4
};
// Status_Index of Tbl_Loan_PaymentLoan.
enum class LoanPaymentStatus
{
    Open = 0,
    Extended = 1,
    Settled = 2,
    SettledEarly = 3
};
// GuarantorType_Index of Tbl_Loan_RequestLoanDetails.
enum class GuarantorType
{
    Payslip = 0,
    Cheque = 1, /**< names a bank */
    Note = 2,   /**< names a bank */
    Deed = 3
};

// Requests (new; change and delete follow it), the operations: confirm and decline, pay out, settle,
// extend, unsettle, part payment and penalty, undo.
static constexpr int RightLoanRequestNew = 14020, RightLoanRequestEdit = 14021,
                     RightLoanRequestDelete = 14022;
static constexpr int RightLoanDecision = 14023, RightLoanPayOut = 14024, RightLoanInstalment = 14025,
                     RightLoanUndo = 14026;

// The requests under the ticked statuses and insert methods and one member (TLoanRequestMembers::fListValues
// of two groups).
SqlStatement fLoanRequests(const QVariantList &filter);
// A request's instalments as its booklet prints them, each carrying its request.
SqlStatement fLoanRequestPayments(int request);
// A request's guarantees.
SqlStatement fLoanRequestGuarantees(int request);
// The turnover of the requests (every one when empty).
SqlStatement fLoanCircuit(const QList<int> &requests);
// The open or extended instalments due in the range.
SqlStatement fLoanDueInstalments(const QString &from, const QString &to);

// Keys and texts of the request's list boxes (the kinds', contracts' and funds' are
// Unit_Loan_DefineLoanData's).
SqlStatement fLoanRelativeKeys();
SqlStatement fLoanPersonaKeys();
SqlStatement fLoanBankKeys();

// The company's next request number.
QString fLoanNextRequestNo();
// Whether another live request of the member (not the request) has instalments reaching the date.
bool fLoanOverlappingRequest(const QVariant &persona, int request, const QString &date);
// The request's first instalment due on the date (0 for none).
int fLoanPaymentDueOn(int request, const QString &date);

// One operation of dbo.SP_Loan_RequestLoan_CalculateAndSave as its own unit of work: the request only (the
// instalments' interest and a penalty are the server's), the server's reason, empty when done (and then
// committed). Throws SqlError.
struct LoanOperationCall
{
    int request = 0;
    int payment = 0;
    QString operation;
    QString date;
    QString amount;
    int count = 0;
    QString firstDate;
};
QString fLoanRunRequestOperation(const LoanOperationCall &call);
