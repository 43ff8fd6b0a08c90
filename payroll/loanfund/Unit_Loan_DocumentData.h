#pragma once

// The data layer of the loan fund's vouchers (TForm_Loan_Document, TForm_Loan_Posting), the accounts of
// each loan group (TForm_Loan_FixMoein) and the users' cost-centre grants (TForm_Fee_ArmCostCentersLoan).
// Reads and writes throw SqlError. The vouchers go through the posting machinery (accounting/posting/) as
// code 117: dbo.SP_Loan_BuildPosting stages the lines, dbo.SP_Loan_SendPosting and
// dbo.SP_Loan_TakeBackPosting send and take them back; an instalment is posted once, whichever kind posts
// it (AdvertNo through payroll, AdvertNo1 at the bank, never both).
// Acc.Tbl_PostedDocuments records a posted instalment under one kind. The cost-centre grants are the
// session's company's users only (table right 14027).

#include "data/Unit_Sql.h"
#include "loanfund/Unit_Loan_DefineLoanData.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

// What a voucher posts (dbo.SP_Loan_BuildPosting's kind).
enum class LoanPostingKind
{
    PaidRequests = 0,       /**< a paid-out request, its reference r.AdvertNo */
    PayrollInstalments = 1, /**< an instalment paid through payroll, p.AdvertNo */
    BankInstalments = 2     /**< an instalment paid at the bank, p.AdvertNo1 */
};

// Issuing and taking back vouchers; the groups' accounts.
static constexpr int RightLoanPostingIssue = 14040, RightLoanPostingTakeBack = 14041;
static constexpr int RightLoanFixMoein = 14042;

// The rows of the kind between the dates, not issued (no voucher holds them) or issued by this kind.
SqlStatement fLoanPostingRows(LoanPostingKind kind, bool issued, const QString &from, const QString &to);
// The lines staged for the rows (every row of the range when none is given): the debtor and creditor sums.
QSqlQuery fLoanBuildPosting(LoanPostingKind kind, const QString &from, const QString &to,
                            const QList<int> &ids);

// The accounts a loan group posts to, in Tbl_Loan_FixMoein's columns.
const QStringList &fLoanFixMoeinAccounts();
// The groups' accounts, each with its account's code and name (Name_<column>).
SqlStatement fLoanFixMoeins();
// The active accounts (Tbl_Acc_DefineMoein).
SqlStatement fLoanMoeinKeys();

// The session's company's users.
SqlStatement fLoanUsers();
// The user's granted cost centres.
SqlStatement fLoanUserGrants(const QVariant &user);
// The active cost centres not granted to the user yet.
SqlStatement fLoanUngrantedCostCenterKeys(const QVariant &user);
void pGrantLoanCostCenter(const QVariant &user, const QVariant &costCenter);
void pRevokeLoanCostCenter(const QVariant &user, const QVariant &costCenter);
