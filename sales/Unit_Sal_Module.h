#pragma once

// Offers the sales module to the layers below at start-up: its windows under their class names, the hooks
// of its hidden main form (settings at log-in, the process items of the sales menu, its print codes) and
// its data module's create and free hooks.
void pRegisterSalesModule();
