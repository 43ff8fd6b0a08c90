#pragma once

// The data layer of the review of the loan fund's instalments (TForm_Loan_Perusal): a period's loan or
// insurance instalments summed by a level, filtered by the other levels' chosen keys. Reads throw SqlError.
// The sums are dbo.Fun_Loan_Perusal's over dbo.Fun_Loan_InstalmentLines, worked out afresh at every run.

#include "data/Unit_Sql.h"
#include "loanfund/Unit_Loan_Record.h"

#include <QList>
#include <QString>
#include <QVariantList>

// The review's kind, as dbo.Fun_Loan_Perusal and dbo.Fun_Loan_InstalmentLines take it.
enum class PerusalKind
{
    Loan = 0,
    Insurance = 1
};

// The period and the levels' filters (the nine arrays, in dbo.Fun_Loan_InstalmentLines' order).
struct PerusalRange
{
    PerusalKind kind = PerusalKind::Loan;
    QString start, end;
    QVariantList filters;
};
// The instalments summed by the level.
SqlStatement fLoanPerusal(const QString &level, const PerusalRange &range);
// The requests the instalments belong to.
QList<int> fLoanPerusalRequests(const PerusalRange &range);
// The insurance instalments one by one, with their kind, as their turnover lists them.
SqlStatement fLoanPerusalInsuranceLines(const PerusalRange &range);
