#include "basedata/Unit_Cos_PortionData.h"

#include "data/DataSet.h"
#include "data/Session.h"

void pOpenCosPortions(DataSet &list)
{
    list.setSql(QStringLiteral("SELECT Id, Company, Name_Portion, IsDefault FROM Tbl_Cos_DefinePortion "
                               "WHERE Company = ? ORDER BY Id"),
                {Session.CompanyCode});
    list.setUniqueTable(QStringLiteral("Tbl_Cos_DefinePortion"));
    list.open();
}
