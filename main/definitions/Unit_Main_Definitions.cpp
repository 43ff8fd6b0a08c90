#include "definitions/Unit_Main_Definitions.h"

#include "data/DataSet.h"
#include "data/Registry.h"
#include "definitions/Unit_Main_CopyGroupNumber.h"
#include "definitions/Unit_Main_DefineGroupNumber.h"

void pRegisterDefinitionForms()
{
    Registry::pRegisterFormClass<TForm_Main_DefineGroupNumber>("TForm_Main_DefineGroupNumber");
    Registry::pRegisterFormClass<TForm_Main_CopyGroupNumber>("TForm_Main_CopyGroupNumber");
}
