#pragma once

// Offers the production module to the layers below at start-up: its windows under their class names, which
// the production menu of the shell opens through the registry.
void pRegisterProductionModule();
