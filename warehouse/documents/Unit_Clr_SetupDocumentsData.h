#pragma once

// The data layer of the warehouse document kinds' settings (TForm_Clr_SetupDocuments and its choice
// lists). Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

// The voucher species (key, title) and the inventory kinds (code, title) a setting may choose.
KeyNames fClrSetupVoucherSpecies();
KeyNames fClrSetupCellarKinds();
// The kinds' settings in kind order.
SqlStatement fClrSetupDocumentRows();
