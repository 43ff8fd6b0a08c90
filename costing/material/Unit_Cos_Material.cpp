#include "material/Unit_Cos_Material.h"

#include "data/Registry.h"
#include "material/Unit_Cos_DeterminProFee.h"
#include "material/Unit_Cos_SetCellarPrice.h"

void pRegisterCostingMaterial()
{
    Registry::pRegisterFormClass<TForm_Cos_DeterminProFee>("TForm_Cos_DeterminProFee");
    Registry::pRegisterFormClass<TForm_Cos_SetCellarPrice>("TForm_Cos_SetCellarPrice");
}
