#include "shop/Unit_Store_SalePriceData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

namespace StorePrices {

DeclaredPrice fDeclaredPrice(int kindOfService, int object, int scruple, const QString &date, int saleMethod,
                             int process)
{
    DeclaredPrice price;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT DRecNo, Rate, RefScruple, NameScruple, LowQty, HighQty, IndexTypePrice "
                       "FROM Sal.Fun_Store_SalePrice(?, ?, ?, ?, ?, ?, ?)"),
        {kindOfService, object, scruple, date, saleMethod, Session.CompanyCode, process});
    if (!q.next()) return price;
    const auto money = [&q](int column) {
        return Money::fromText(q.value(column).toString()).value_or(Money());
    };
    price.found = true;
    price.dRecNo = q.value(0).toInt();
    price.rate = money(1);
    price.refScruple = q.value(2).toInt();
    price.scrupleName = q.value(3).toString();
    price.discountPercent = money(4);
    price.taxPercent = money(5);
    price.indexTypePrice = q.value(6).toInt();
    return price;
}

} // namespace StorePrices
