#include "chart/Unit_Acc_Chart.h"

#include "chart/Unit_Acc_DefaultFormal.h"
#include "chart/Unit_Acc_DefineFormal.h"
#include "chart/Unit_Acc_DefineGroupFormal.h"
#include "chart/Unit_Acc_SelectFormal.h"
#include "data/Registry.h"

void pRegisterChartForms()
{
    Registry::pRegisterFormClass<TForm_Acc_DefineFormal>("TForm_Acc_DefineFormal");
    Registry::pRegisterFormClass<TForm_Acc_SelectFormal>("TForm_Acc_SelectFormal");
    Registry::pRegisterFormClass<TForm_Acc_DefineGroupFormal>("TForm_Acc_DefineGroupFormal");
    Registry::pRegisterFormClass<TForm_Acc_DefineFormalAssumption>("TForm_Acc_DefineFormalAssumption");
}
