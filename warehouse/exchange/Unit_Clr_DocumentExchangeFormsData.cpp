#include "exchange/Unit_Clr_DocumentExchangeFormsData.h"

#include "data/Session.h"

SqlStatement fClrExchangeDocumentRows(int kind, std::optional<bool> sent)
{
    QString sql = QStringLiteral(
        "SELECT h.RecNo, h.DocumentNo, h.DocumentDate, h.DayNo, c.CodeCellar, c.NameCellar,"
        " CASE h.IndexState WHEN 2 THEN 'تایید' WHEN 3 THEN 'قیمت گذاری' WHEN 4 THEN 'سند تکمیل نشده'"
        " WHEN 5 THEN 'سند حسابداری' ELSE 'موقت' END AS State"
        " FROM Tbl_Clr_HeadDocument h LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = h.Company AND c.RecNo "
        "= h.RNCellar"
        " WHERE h.Company = ? AND h.IndexDocument = ? AND h.FiscalYear = ?");
    QVariantList values{Session.CompanyCode, kind, Session.FiscalYearStart};
    if (sent.has_value()) {
        sql += *sent ? QStringLiteral(" AND coalesce(h.RegistryKey, 0) = ?")
                     : QStringLiteral(" AND coalesce(h.RegistryKey, 0) <> ?");
        values << Session.CompanyCode;
    }
    return {sql + QStringLiteral(" ORDER BY h.DocumentDate, h.DayNo"), values};
}
