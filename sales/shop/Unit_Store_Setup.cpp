#include "Unit_Store_Setup.h"

#include "data/Registry.h"
#include "shop/CustomerFind.h"
#include "shop/Unit_Store_CashBox.h"
#include "shop/Unit_Store_POS.h"

void pRegisterSalShopSetupForms()
{
    Registry::pRegisterFormClass<TfmCustomerFind>("TfmCustomerFind");
    Registry::pRegisterFormClass<TForm_Store_CashBox>("TForm_Store_CashBox");
    Registry::pRegisterFormClass<TForm_Store_POS>("TForm_Store_POS");
}
