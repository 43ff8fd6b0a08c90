#pragma once

// The shop's price declarations ("اعلاميه قيمت" of the shop menu): the sale declarations' window over the
// same tables and server functions, kept to the shop's declarations (IsStore), whose rows carry a discount
// and a tax percentage. The shop sale windows take their prices from these through Sal.Fun_Store_SalePrice
// (StorePrices::fDeclaredPrice).

#include "pricing/Unit_Sal_SalePrice.h"
#include "text/Money.h"

#include <QString>

class TForm_Store_SalePrice : public TForm_Sal_SalePrice
{
    Q_OBJECT

public:
    explicit TForm_Store_SalePrice(QWidget *parent = nullptr);
};

namespace StorePrices {

// The declared shop price of an item or service in force on a date for a sale method (0: a sale for every
// method), in the unit given (0: any); found false when no confirmed shop declaration prices it, and the
// price is then typed. A not-definitive price (IndexTypePrice 2) may be changed at the sale.
struct DeclaredPrice
{
    bool found = false;
    int dRecNo = 0;
    Money rate;
    int refScruple = 0;
    QString scrupleName;
    Money discountPercent;
    Money taxPercent;
    int indexTypePrice = 0;
};

DeclaredPrice fDeclaredPrice(int kindOfService, int object, int scruple, const QString &date, int saleMethod,
                             int process = 0);

} // namespace StorePrices

void pRegisterSalShopPriceForms();
