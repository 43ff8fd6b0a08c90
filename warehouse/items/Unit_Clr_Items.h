#pragma once

// Offers the windows of the warehouse's master data (units, inventory kinds, item groups, items and their
// barcodes, warehouses, physical places and the users' warehouse rights) under their class names, and
// the two a pick list's "new item" button names ("Clr_DefineObject", "Clr_DefineCellar").
void pRegisterItemForms();
