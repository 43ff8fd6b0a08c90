#include "macro/Unit_Mac_Module.h"

#include "data/Registry.h"
#include "macro/Unit_Mac_SendDataMacro.h"
#include "macro/Unit_Mac_SetupMacro.h"

void pRegisterMacroForms()
{
    Registry::pRegisterFormClass<TForm_Mac_SetupMacro>("TForm_Mac_SetupMacro");
    Registry::pRegisterFormClass<TForm_Mac_SendDataMacro>("TForm_Mac_SendDataMacro");
}
