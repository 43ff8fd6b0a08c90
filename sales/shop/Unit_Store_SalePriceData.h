#pragma once

// The data layer of the shop's prices: the declared price a shop sale takes (Sal.Fun_Store_SalePrice). Every call
// throws SqlError unless it says otherwise.

#include "text/Money.h"

#include <QString>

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
