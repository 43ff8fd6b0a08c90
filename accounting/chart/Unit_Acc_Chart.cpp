#include "chart/Unit_Acc_Chart.h"

#include "chart/Unit_Acc_DefinePersona.h"
#include "data/Registry.h"

void pRegisterChartForms()
{
    Registry::pRegisterFormClass<TForm_Acc_DefinePersona>("TForm_Acc_DefinePersona");
}
