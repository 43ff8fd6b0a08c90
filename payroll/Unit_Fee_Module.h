#pragma once

// Offers the payroll module to the layers below at start-up: its windows under their class names (the
// payroll menu of the shell opens them through the registry), its print registry and report fill, and its
// settings reader for the log-in.
void pRegisterPayrollModule();
