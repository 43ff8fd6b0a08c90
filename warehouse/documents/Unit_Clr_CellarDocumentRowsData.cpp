#include "documents/Unit_Clr_CellarDocumentRowsData.h"

#include "data/Session.h"

SqlStatement fClrOpenWeighingRows(const QString &fiscalYear, int item, int rnFormal, int base)
{
    return {
        QStringLiteral(
            "SELECT d.DRecNo, h.DocumentNo, h.DocumentDate, d.FinalWeight, d.PriWeight, d.ForWeight, d.Des, "
            "h.NameCompany FROM Clr.Tbl_DetailWeight d JOIN Clr.Tbl_HeadWeight h ON h.Company = d.Company "
            "AND h.RecNo = d.RefRecNo WHERE d.Company = ? AND h.FiscalYear = ? AND d.RNObject = ? AND "
            "h.RefFormal IS NOT DISTINCT FROM ? AND h.IndexBase = ? AND h.IndexStatus > 0 AND NOT EXISTS "
            "(SELECT 1 FROM Tbl_Clr_DetailDocument x WHERE x.Company = d.Company AND x.RefWeight = d.DRecNo) "
            "ORDER BY h.DocumentDate, h.DocumentNo"),
        {Session.CompanyCode, fiscalYear, item, rnFormal == 0 ? QVariant() : QVariant(rnFormal), base}};
}
