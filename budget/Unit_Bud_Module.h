#pragma once

// Offers the budget module to the layers below at start-up: its coding windows under their class names
// (the budget menu opens them through the registry), the log-in's hooks of its main form (settings, menu
// wording, active period) and its budget basis.
void pRegisterBudgetModule();
