#include "weighbridge/Unit_Clr_WeighbridgeDocumentData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

bool fClrWeighingNumberAutomatic()
{
    return fSqlValue(QStringLiteral(
                         "SELECT coalesce(min(n.Automatic), 1) FROM Tbl_Main_FiscalYearNumber n JOIN "
                         "Tbl_Main_DocumentNumber k ON k.Company = n.Company AND k.RecNo = n.RecNo WHERE "
                         "n.Company = ? AND n.StartFiscalYear = ? AND k.IndexDocument = 1164"),
                     {Session.CompanyCode, Session.FiscalYearStart}) != QLatin1String("0");
}

QString fClrWeighedItemsCondition()
{
    return QStringLiteral(" AND Active = 1 AND EXISTS (SELECT 1 FROM Tbl_Clr_DefineScruple s WHERE s.Company "
                          "= Tbl_Clr_DefineObject.Company AND s.IndexMeasure = 3 AND s.RecNo IN (RNScruple, "
                          "coalesce(RNSecScruple, 0)))");
}
