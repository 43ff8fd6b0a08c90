#include "Unit_Store_Setup.h"

void pRegisterSalShopSetupForms() {}
