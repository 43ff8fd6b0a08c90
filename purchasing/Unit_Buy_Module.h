#pragma once

// Offers the purchasing module to the layers below at start-up: its windows under their class names, which
// the purchasing menu of the shell and the warehouse's kind chooser open through the registry.
void pRegisterPurchasingModule();
