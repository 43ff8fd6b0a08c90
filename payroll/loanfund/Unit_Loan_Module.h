#pragma once

// The loan fund's windows under the class names its menu (main/shell/menus/Menu_LoanFund.cpp) opens.
// Its prints (codes 1450-1459, registered with payroll's, templates in reports/): the request list
// (Rep_Loan_RequestLoan), the shown request's instalment booklet (Rep_Loan_Payments, each instalment
// carrying the request), the kinds (Rep_Loan_DefileLoan), the turnover (Rep_Loan_Circuit), the instalments
// due in a period (Rep_Loan_DueList), the review (Rep_Loan_Perusal) and its insurance turnover
// (Rep_Loan_PerusalInsurance), the detailed report's persons (Rep_Loan_PriorityReportFee), the comparison
// (Rep_Loan_Compare) and a statement's rows (Rep_Loan_Invoice).
void pRegisterLoanFundModule();
