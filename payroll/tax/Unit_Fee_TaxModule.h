#pragma once

// Registers the income-tax windows under the names the payroll menu, the employment types' window and
// the pickers open them by.
void pRegisterTaxWindows();
