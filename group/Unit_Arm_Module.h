#pragma once

// Offers the group module to the layers below at start-up: its windows under their class names, which the
// group-ledger menu of the shell opens through the registry, and the menu's renumbering call.
void pRegisterGroupModule();
