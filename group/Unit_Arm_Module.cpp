#include "Unit_Arm_Module.h"

#include "data/Registry.h"

void pRegisterGroupModule() {}
