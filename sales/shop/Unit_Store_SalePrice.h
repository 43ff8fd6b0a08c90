#pragma once

// The shop's price declarations ("اعلاميه قيمت" of the shop menu): the sale declarations' window over the
// same tables and server functions, kept to the shop's declarations (IsStore), whose rows carry a discount
// and a tax percentage. The shop sale windows take their prices from these through Sal.Fun_Store_SalePrice
// (StorePrices::fDeclaredPrice, Unit_Store_SalePriceData.h).

#include "pricing/Unit_Sal_SalePrice.h"
#include "shop/Unit_Store_SalePriceData.h"

class TForm_Store_SalePrice : public TForm_Sal_SalePrice
{
    Q_OBJECT

public:
    explicit TForm_Store_SalePrice(QWidget *parent = nullptr);
};

void pRegisterSalShopPriceForms();
