#include "Unit_Rep_Module.h"

#include "batches/Unit_Rep_Batches.h"
#include "compare/Unit_Rep_DataCompare.h"
#include "publications/Unit_Rep_DefinePublisher.h"
#include "servers/Unit_Rep_DefineAcceessServer.h"
#include "servers/Unit_Rep_DefineServer.h"
#include "transport/Unit_Rep_JobReceiver.h"
#include "transport/Unit_Rep_JobSender.h"
#include "transport/Unit_Rep_Manual.h"
#include "transport/Unit_Rep_ServerRows.h"

#include "data/Registry.h"

void pRegisterReplicationModule()
{
    Registry::pRegisterFormClass<TForm_Rep_DefineServer>("TForm_Rep_DefineServer");
    Registry::pRegisterFormClass<TForm_Rep_DefineAcceessServer>("TForm_Rep_DefineAcceessServer");
    Registry::pRegisterFormClass<TForm_Rep_DefinePublisher>("TForm_Rep_DefinePublisher");
    Registry::pRegisterFormClass<TForm_Rep_ServerSender>("TForm_Rep_ServerSender");
    Registry::pRegisterFormClass<TForm_Rep_ServerReceiver>("TForm_Rep_ServerReceiver");
    Registry::pRegisterFormClass<TForm_Rep_ManualSender>("TForm_Rep_ManualSender");
    Registry::pRegisterFormClass<TForm_Rep_ManualReceiver>("TForm_Rep_ManualReceiver");
    Registry::pRegisterFormClass<TForm_Rep_JobSender>("TForm_Rep_JobSender");
    Registry::pRegisterFormClass<TForm_Rep_JobReceiver>("TForm_Rep_JobReceiver");
    Registry::pRegisterFormClass<TForm_Rep_DataCompare>("TForm_Rep_DataCompare");
    Registry::pRegisterFormClass<TForm_Rep_BatchReceiver>("TForm_Rep_BatchReceiver");
    Registry::pRegisterFormClass<TForm_Rep_BatchSender>("TForm_Rep_BatchSender");
}
