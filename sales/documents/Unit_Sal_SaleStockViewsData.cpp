#include "documents/Unit_Sal_SaleStockViewsData.h"

#include "data/Session.h"

SqlStatement fSalReservedRows(int object, int cellar)
{
    return {QStringLiteral("SELECT * FROM Sal.Fun_SaleReservedRows(?, ?)"), {object, cellar}};
}

SqlStatement fSalGoodsFlow(int object, int cellar)
{
    return {QStringLiteral("SELECT * FROM Sal.Fun_GoodsFlow(?, ?, ?) ORDER BY Level"),
            {object, cellar, Session.FiscalYearStart}};
}

SqlStatement fSalShortageRows(int cellar, int recNo)
{
    return {QStringLiteral("SELECT * FROM Sal.Fun_ShortageRows(?, ?)"), {cellar, recNo}};
}
