#pragma once

// The data layer of the comparison report (TForm_Loan_Compare): dbo.SP_Loan_Compare over the statements
// registered in a range and the instalments due in the monthly range (the whole range when empty). Its
// kinds: 0 the bank's paid loans against each loan's first instalment, 1 to 6 the system, the
// human-resources and the bank's monthly statements two by two, 7 every loan paid out with its
// instalments' state; its breakdowns sum the rows by a key, 7 (the only one of kind 7) lists them.

#include "data/Unit_Sql.h"
#include "loanfund/Unit_Loan_Record.h"

// The breakdown that lists the rows, unsummed; kind 7 takes only it.
static constexpr int LoanCompareRowsBreakdown = 7;
static constexpr int LoanComparePaidOut = 7;

struct LoanCompareRange
{
    int kind = 0;
    QString from, to, monthFrom, monthTo;
    int breakdown = 0;
};
SqlStatement fLoanCompare(const LoanCompareRange &range);
