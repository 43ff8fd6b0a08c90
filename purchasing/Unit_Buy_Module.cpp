#include "Unit_Buy_Module.h"

void pRegisterPurchasingModule() {}
