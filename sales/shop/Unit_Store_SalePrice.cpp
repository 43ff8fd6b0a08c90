#include "shop/Unit_Store_SalePrice.h"

#include "data/Registry.h"

TForm_Store_SalePrice::TForm_Store_SalePrice(QWidget *parent) : TForm_Sal_SalePrice(parent, true) {}

void pRegisterSalShopPriceForms()
{
    Registry::pRegisterFormClass<TForm_Store_SalePrice>("TForm_Store_SalePrice");
}
