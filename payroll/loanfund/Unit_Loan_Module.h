#pragma once

// The loan fund's windows under the class names its menu (main/shell/menus/Menu_LoanFund.cpp) opens.
void pRegisterLoanFundModule();
