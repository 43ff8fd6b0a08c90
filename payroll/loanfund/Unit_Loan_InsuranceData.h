#pragma once

// The data layer of the loan fund's insurance windows (kinds, decline reasons, contracts with their
// coverage rows, members' requests and their covered persons), which the windows of Unit_Loan_Insurance
// call. Reads throw SqlError. The rows are written by the record form's bound save; every decision and
// instalment step is one call of dbo.SP_Loan_RequestInsurance_CalculateAndSave, which keeps the rules: an
// insurance request's amount is its contract's (homes: the unit count, 1 when empty, times the chosen
// cover's fire premium; else the contract's premium), its status and decline reason only the operations',
// and its premium instalments monthly from its start to its end in whole rials.
// The instalments sum to the member's and the covered persons' premiums (each by age against the contract's
// limit), with value-added tax at the contract's rate when it asks for it; a save sending an older status
// keeps the stored one. A claim (type 2) keeps its amount (CostAmount) and its coverage row
// (Id_InsuranceTreatyDetails), a row of the request's own contract; another request keeps neither. A kind
// named by a contract, a request or, by its code, payroll's complementary-insurance requests is not
// deleted. Contracts are made and deleted in the primary company only.

#include "data/Unit_Sql.h"
#include "loanfund/Unit_Loan_Record.h"

#include <QString>
#include <QVariant>

#include <optional>

// InsuranceTypeIndex of Tbl_Loan_DefineInsurance.
enum class InsuranceTypeIndex
{
    CounterStaff = 0,   /**< مسئولین باجه */
    Medical = 1,        /**< درمان و تکمیلی */
    FamilyAccident = 2, /**< عمرو حوادث خانواده */
    Life = 3,           /**< عمر اجباری و اختیاری */
    Homes = 4           /**< منازل: three fire premiums instead of an age limit */
};
// RequestStatus_Index of Tbl_Loan_RequestInsurance.
enum class InsuranceRequestStatus
{
    UnderReview = 0,
    Confirmed = 1,
    Declined = 2,
    Settled = 3 /**< never filtered out of the list */
};
// RequestType_Index of Tbl_Loan_RequestInsurance.
enum class InsuranceRequestType
{
    Applicant = 0,
    NotNeeded = 1,
    Claim = 2 /**< keeps CostAmount and Id_InsuranceTreatyDetails; never filtered out of the list */
};
// Status_Index of Tbl_Loan_PaymentInsurance.
enum class InsurancePaymentStatus
{
    Open = 0,
    Extended = 1,
    Settled = 2
};

// Insurance kinds, decline reasons, contracts (the coverage rows under change of a contract), requests,
// their covered persons and the decision and instalment steps.
static constexpr int RightInsuranceKindNew = 14050, RightInsuranceKindEdit = 14051,
                     RightInsuranceKindDelete = 14052;
static constexpr int RightInsuranceTreatyNew = 14053, RightInsuranceTreatyEdit = 14054,
                     RightInsuranceTreatyDelete = 14055;
static constexpr int RightDeclineReasonNew = 14056, RightDeclineReasonEdit = 14057,
                     RightDeclineReasonDelete = 14058;
static constexpr int RightInsuranceRequestNew = 14060, RightInsuranceCovered = 14061,
                     RightInsuranceRequestDelete = 14062;
static constexpr int RightInsuranceDecision = 14063, RightInsuranceInstalment = 14064;

// The lists of the windows, each giving Id and every column its window binds.
SqlStatement fLoanInsuranceKinds();
SqlStatement fLoanDeclineReasons();
SqlStatement fLoanInsuranceTreaties();
SqlStatement fLoanTreatyCovers(int treaty);
// The requests listed under the request list's boxes (TLoanRequestMembers::fListValues of three groups).
SqlStatement fLoanInsuranceRequests(const QVariantList &filter);
// A request's instalments as its booklet prints them, each carrying its request.
SqlStatement fLoanInsurancePayments(int request);
// A request's covered persons, with the relative's names and relation.
SqlStatement fLoanCoveredPersons(int request);

// Keys and texts of the list boxes.
SqlStatement fLoanInsuranceKindKeys();
SqlStatement fLoanInsuranceTreatyKeys();
SqlStatement fLoanTreatyCoverKeys(int treaty);
SqlStatement fLoanDeclineReasonKeys();
// The member's relatives (the member by its person).
SqlStatement fLoanMemberRelativeKeys(int persona);

// Whether another kind of the company (not id) holds the code.
bool fLoanInsuranceCodeTaken(const QString &code, int id);
// The kind's InsuranceTypeIndex (0 for a kind not found).
int fLoanInsuranceTypeOf(int kind);

// A contract's kind and dates.
struct LoanTreatyTerms
{
    QVariant kind;
    QString executeDate, expireDate;
};
std::optional<LoanTreatyTerms> fLoanTreatyTerms(int treaty);
// The premium the contract gives, as the server works it out: for homes the units (one when empty) times
// the chosen cover's fire premium (FireHomeIns_Index: full, building, furniture), else the contract's
// premium below the age limit. Plain digits; empty for a contract not found.
QString fLoanInsurancePremium(int treaty, const QString &units, int fireCover);
// The company's next request number.
QString fLoanNextInsuranceRequestNo();
// Whether an instalment of the request is settled (the request is then not deleted).
bool fLoanInsurancePaidOut(int request);

// One decision or instalment step of a request as its own unit of work: the server's refusal text, empty
// when done (and then committed). row: the instalment's Id, the decline reason (null for none) or 0.
QString fLoanRunInsuranceOperation(int request, const QVariant &row, const QString &operation,
                                   const QString &date);
