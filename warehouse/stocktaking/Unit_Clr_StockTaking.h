#pragma once

// The stock-taking's windows, registered for the menus.
void pRegisterStockTakingForms();
