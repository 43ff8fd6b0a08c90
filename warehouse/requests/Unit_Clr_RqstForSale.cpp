#include "requests/Unit_Clr_RqstForSale.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"

int RqstForSale::fRequestForSale(int saleRecNo, int number, const QString &date, int project)
{
    const PgResult saved = CellarDocumentsData::fCall(
        QStringLiteral("SELECT Clr.SP_SaveRqstForSale(?, ?, ?, ?, ?)"),
        {saleRecNo, number, Session.FiscalYearStart, date, project > 0 ? QVariant(project) : QVariant()});
    if (saved.rows() == 0) return 0;
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral("SELECT DocumentNo FROM Tbl_Clr_HeadDocument WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, saved.text(0, 0).toInt()});
    return result.rows() > 0 ? result.text(0, 0).toInt() : 0;
}

QString RqstForSale::fRequestProgress(int saleRecNo)
{
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral(
            "SELECT (ARRAY['اقدام نشده', 'در جريان', 'اتمام عمليات'])[dbo.Fun_Clr_EndRqst(h.Company, 1163, "
            "h.RecNo) + 1] FROM Tbl_Clr_HeadDocument h WHERE h.Company = ? AND h.IndexDocument = 1163 "
            "AND h.RefIndexBase = ?"),
        {Session.CompanyCode, saleRecNo});
    return result.rows() > 0 ? result.text(0, 0) : QString();
}

void pRegisterRqstForSale()
{
    static RqstForSale service;
    Registry::pRegisterService<ISaleGoodsRequest>(&service);
}
