#pragma once

// Offers the treasury module to the layers below at start-up: its windows under their class names and its
// data module's create and free hooks.
void pRegisterTreasuryModule();
