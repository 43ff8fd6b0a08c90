#include "loanfund/Unit_Loan_CompareData.h"

#include "data/Session.h"

SqlStatement fLoanCompare(const LoanCompareRange &range)
{
    return {QStringLiteral("SELECT * FROM dbo.SP_Loan_Compare(?, ?, ?, ?, ?, ?, ?)"),
            {Session.CompanyCode, range.kind, range.from, range.to, range.monthFrom, range.monthTo,
             range.breakdown}};
}
