#pragma once

// The data layer of the detailed report of loans and insurance (TForm_Loan_PriorityReportFee): payroll's
// loan kinds (Tbl_Fee_DefineLoan) or complementary-insurance kinds (Tbl_Fee_DefineComIns), the ordered
// list of kinds saved for the company (Tbl_Loan_ReportLoanList, Ranking the order) and the persons who
// requested them (dbo.Fun_Loan_RequestPersons; with nothing saved every kind of both). Reads and the save
// throw SqlError.

#include "data/Unit_Sql.h"
#include "loanfund/Unit_Loan_Record.h"

#include <QList>
#include <QString>

// Type of Tbl_Loan_ReportLoanList.
enum class ReportListType
{
    Loan = 1,     /**< payroll's loan kinds («وام») */
    Insurance = 2 /**< complementary-insurance kinds («بیمه») */
};

// A month of the year by its number (1..12), in the fiscal year's order from its first month.
struct LoanMonth
{
    QString name;
    int number = 0;
};
QList<LoanMonth> fLoanFiscalMonths(int firstMonth);
// The type's active kinds.
SqlStatement fLoanReportKinds(ReportListType type);
// A kind of the saved list, in its order.
struct LoanReportKind
{
    QString name;
    int code = 0;
};
QList<LoanReportKind> fLoanSavedReportList(ReportListType type);
// The persons who requested the kinds (every kind when none).
SqlStatement fLoanRequestPersons(ReportListType type, const QList<int> &codes);
// The list saved in place of the type's old one, as one unit of work.
void pSaveLoanReportList(ReportListType type, const QList<LoanReportKind> &kinds);
