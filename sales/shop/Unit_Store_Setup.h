#pragma once

// The shop's set-up windows: its settings and users' defaults (TfmCustomerFind), its cash boxes
// (TForm_Store_CashBox) and its card-reader terminals (TForm_Store_POS).

// Registers the shop's set-up windows under the class names the shop menu opens.
void pRegisterSalShopSetupForms();
