#include "pricing/Unit_Buy_PriceWindowData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

SqlStatement fBuyPriceValutaSource()
{
    return {
        QStringLiteral("SELECT RecNo, NameValuta FROM Tbl_Acc_DefineValuta WHERE Company = ? ORDER BY RecNo"),
        {Session.CompanyCode}};
}
