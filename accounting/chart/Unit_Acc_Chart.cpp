#include "chart/Unit_Acc_Chart.h"

#include "chart/Unit_Acc_DefineBank.h"
#include "chart/Unit_Acc_DefineCostCenter.h"
#include "chart/Unit_Acc_DefinePersona.h"
#include "chart/Unit_Acc_DefineProject.h"
#include "chart/Unit_Acc_DefineValuta.h"
#include "chart/Unit_Main_DetailStation.h"
#include "data/DataSet.h"
#include "data/Registry.h"

void pRegisterChartForms()
{
    Registry::pRegisterFormClass<TForm_Acc_DefineBank>("TForm_Acc_DefineBank");
    Registry::pRegisterFormClass<TForm_Acc_DefineValuta>("TForm_Acc_DefineValuta");
    // The pick lists' "new item" button names them so.
    Registry::pRegisterFormClass<TForm_Acc_DefineBank>("Acc_DefineBank");
    Registry::pRegisterFormClass<TForm_Acc_DefineValuta>("Acc_DefineValuta");
    Registry::pRegisterFormClass<TForm_Acc_DefinePersona>("TForm_Acc_DefinePersona");
    Registry::pRegisterFormClass<TForm_Acc_DefineCostCenter>("TForm_Acc_DefineCostCenter");
    Registry::pRegisterFormClass<TForm_Acc_DefineProject>("TForm_Acc_DefineProject");
    Registry::pRegisterFormClass<TForm_Main_DetailStation>("TForm_Main_DetailStation");
}
