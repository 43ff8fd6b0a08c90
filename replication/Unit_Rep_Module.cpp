#include "Unit_Rep_Module.h"

#include "servers/Unit_Rep_DefineServer.h"

#include "data/Registry.h"

void pRegisterReplicationModule()
{
    Registry::pRegisterFormClass<TForm_Rep_DefineServer>("TForm_Rep_DefineServer");
}
