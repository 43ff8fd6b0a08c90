#include "stocktaking/Unit_Clr_StockTaking.h"

#include "stocktaking/Unit_Clr_CellarMethod.h"
#include "stocktaking/Unit_Clr_CloseCellar.h"
#include "stocktaking/Unit_Clr_PeriodInventory.h"

void pRegisterStockTakingForms()
{
    pRegisterCellarMethodForm();
    pRegisterPeriodInventoryForm();
    pRegisterCloseCellarForms();
}
