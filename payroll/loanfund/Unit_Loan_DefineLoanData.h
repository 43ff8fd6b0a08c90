#pragma once

// The data layer of the loan fund's definitions (loan groups and kinds, contracts, savings funds), which the
// windows of Unit_Loan_DefineLoan call and the request windows pick from. Reads throw SqlError. The rows
// are written by the record form's bound save; the server holds the kind codes unique as numbers ("12" and
// "00012" are one code) and a contract's formulas over the seven names only (Unit_Loan_Formula).

#include "data/Unit_Sql.h"
#include "loanfund/Unit_Loan_Record.h"

#include <QString>
#include <QVariant>

// PayIndex of Tbl_Loan_DefineLoan.
enum class LoanPayIndex
{
    Fixed = 0,
    Interestless = 1, /**< قرض الحسنه */
    OnAccount = 2,    /**< علی الحساب (یکجا) */
    Other = 3
};
// PayMentIndex of Tbl_Loan_DefineLoanTreaty: the interval between instalments.
enum class LoanPaymentInterval
{
    Monthly = 0,
    TwoMonths = 1,
    ThreeMonths = 2,
    SixMonths = 3,
    Yearly = 4,
    Once = 5
};

// Groups and kinds, contracts, savings funds: new, change, delete.
static constexpr int RightLoanKindNew = 14010, RightLoanKindEdit = 14011, RightLoanKindDelete = 14012;
static constexpr int RightLoanTreatyNew = 14013, RightLoanTreatyEdit = 14014, RightLoanTreatyDelete = 14015;
static constexpr int RightDepositoryNew = 14016, RightDepositoryEdit = 14017, RightDepositoryDelete = 14018;

// The windows' lists.
SqlStatement fLoanKinds();
SqlStatement fLoanGroups();
SqlStatement fLoanTreaties();
SqlStatement fLoanDepositories();

// Keys and texts of the list boxes.
SqlStatement fLoanGroupKeys();
// The groups under «سرگروه» (key 0, the top of the tree).
SqlStatement fLoanParentGroupKeys();
SqlStatement fLoanKindKeys();
// A contract's terms as a request shows them (all empty for none): the kind's title, the ceilings and rates
// as the table keeps them, whether interest is charged and the interval's title.
struct LoanContractTerms
{
    QString name, maxCredit, maxLoan, profitRate, interval, delayRate;
    bool hasProfit = false;
};
LoanContractTerms fLoanContractTerms(int treaty);
// Whether the kind is paid on account (PayIndex 2), its contracts in one sum.
bool fLoanKindOnAccount(int kind);
SqlStatement fLoanTreatyKeys();
SqlStatement fLoanDepositoryKeys();

// Whether the group has groups under it (a kind takes only a group of the last layer).
bool fLoanGroupHasChildren(int group);
// Whether the group names kinds (it then takes no groups under it).
bool fLoanGroupHasKinds(const QVariant &group);
// Whether another kind (not id) holds the code as a number.
bool fLoanKindCodeTaken(const QString &code, int id);
// Whether a request names the kind.
bool fLoanKindInUse(int kind);
// Whether another savings fund (not id) has the title, blanks aside.
bool fLoanDepositoryTitleTaken(const QString &title, int id);
// Whether a request names the savings fund.
bool fLoanDepositoryInUse(int depository);
// Whether the text is a solar date the server reads (dbo.Fun_Loan_SolarDate).
bool fLoanIsSolarDate(const QString &text);
