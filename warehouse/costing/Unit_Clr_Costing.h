#pragma once

// Registers the inventory costing windows: the pricing methods of items and the pricing launcher with its
// entry (actual or standard pricing).
void pRegisterCostingForms();
