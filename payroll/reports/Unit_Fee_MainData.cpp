#include "reports/Unit_Fee_MainData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

int fFeePersonelCodeLength()
{
    const QString length =
        fSqlValue(QStringLiteral("SELECT FeeLenPersonel FROM Main.Tbl_SystemManager WHERE Company = ?"),
                  {Session.CompanyCode});
    return length.isEmpty() ? 6 : length.toInt();
}
