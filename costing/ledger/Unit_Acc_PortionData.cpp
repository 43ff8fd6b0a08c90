#include "ledger/Unit_Acc_PortionData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

void pOpenAccPortions(DataSet &list)
{
    list.setSql(QStringLiteral("SELECT RecNo, Company, Name_Portion, TypePortion FROM Tbl_Acc_DefinePortion "
                               "WHERE Company = ? ORDER BY RecNo"),
                {Session.CompanyCode});
    list.setUniqueTable(QStringLiteral("Tbl_Acc_DefinePortion"));
    list.open();
}

bool fAccPortionInUse(const QVariant &recNo)
{
    return !fSqlIsEmpty(
        QStringLiteral(
            "SELECT 1 FROM Tbl_Acc_DetailCostPortion WHERE Company = ? AND RecPortion = ? LIMIT 1"),
        {Session.CompanyCode, recNo});
}
