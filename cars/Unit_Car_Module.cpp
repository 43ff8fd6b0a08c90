#include "Unit_Car_Module.h"

#include "basics/Unit_Car_Accessories.h"
#include "basics/Unit_Car_ReferReason.h"
#include "invoices/Unit_Car_Factor.h"
#include "reception/Unit_Car_AcceptingOperation.h"
#include "reports/Unit_Car_ReportPivot.h"

#include "data/Registry.h"

void pRegisterCarsModule()
{
    Registry::pRegisterFormClass<TForm_Car_ReferReason>("TForm_Car_ReferReason");
    Registry::pRegisterFormClass<TForm_Car_Accessories>("TForm_Car_Accessories");
    Registry::pRegisterFormClass<TForm_Car_AcceptingOperation>("TForm_Car_AcceptingOperation");
    Registry::pRegisterFormClass<TForm_Car_Factor>("TForm_Car_Factor");
    Registry::pRegisterFormClass<TForm_Car_ReportPivot>("TForm_Car_ReportPivot");
}
