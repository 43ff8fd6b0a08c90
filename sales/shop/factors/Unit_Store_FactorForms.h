#pragma once

// Registers the older shop sale's factor windows: the forms by class name and the hooks the sale window
// calls with the sale's record number ("TForm_Sal_StoreDetailBelong.ShowForm" returns whether a factor was
// stored or deleted, "TForm_Store_DecBelong.ShowForm" whether a discount was stored).
void pRegisterStoreFactorForms();
