#include "chart/Unit_Acc_Chart.h"

#include "data/Registry.h"

void pRegisterChartForms() {}
