#include "weighbridge/Unit_Clr_Weighbridge.h"

#include "data/Registry.h"
#include "weighbridge/Unit_Clr_CellarWeight.h"
#include "weighbridge/Unit_Clr_DefineBascule.h"
#include "weighbridge/Unit_Clr_InfoCarry.h"
#include "weighbridge/Unit_Clr_InternalTransitPermit.h"

void pRegisterWeighbridgeForms()
{
    Registry::pRegisterFormClass<TForm_Clr_DefineBascule>("TForm_Clr_DefineBascule");
    pRegisterCellarWeightForm();
    pRegisterInfoCarryForm();
    pRegisterInternalTransitPermitForm();
}
