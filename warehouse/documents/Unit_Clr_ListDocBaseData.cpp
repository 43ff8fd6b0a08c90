#include "documents/Unit_Clr_ListDocBaseData.h"

#include "documents/Unit_Clr_CellarDocumentHeaderData.h"

QString fClrOpenHeadsSql(const QString &openRows)
{
    return QStringLiteral(
               "SELECT o.*, c.CodeCellar, c.NameCellar, ui.UserName AS Issuant, us.UserName AS Seconder, "
               "up.UserName AS Pricer FROM (SELECT RecNo, DocumentNo, DocumentDate, min(DCodeFormal) AS "
               "CodeFormal, "
               "min(DNameFormal) AS NameFormal FROM ") +
           openRows +
           // A waste issue of which any row has been received back is taken no further.
           QStringLiteral(
               " o WHERE o.Debris > 0 AND NOT (o.IndexDocument = 1129 AND EXISTS (SELECT 1 FROM "
               "Tbl_Clr_DetailDocument r JOIN Tbl_Clr_DetailDocument b ON b.Company = r.Company AND "
               "b.DRecNo = r.RecNoAdvert WHERE r.IndexAdvert = 1129 AND r.DIndexDocument = 1011 AND "
               "b.RefRecNo = o.RecNo)) GROUP BY o.RecNo, o.DocumentNo, o.DocumentDate) o "
               "JOIN Tbl_Clr_HeadDocument h ON h.Company = ? AND h.RecNo = o.RecNo "
               "LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = h.Company AND c.RecNo = h.RNCellar "
               "LEFT JOIN Tbl_Main_DefineUser ui ON ui.Company = h.Company AND ui.UserID = h.IssuantID "
               "LEFT JOIN Tbl_Main_DefineUser us ON us.Company = h.Company AND us.UserID = h.SeconderID "
               "LEFT JOIN Tbl_Main_DefineUser up ON up.Company = h.Company AND up.UserID = h.PricerID");
}

QString fClrOpenExportSql(const QString &heads, const QString &openRows)
{
    return QStringLiteral(
               "SELECT x.DocumentNo, x.DocumentDate, x.NameCellar, x.NameFormal, x.Issuant, x.Seconder, "
               "x.Pricer, b.BarCode, coalesce(ob.CodeObject, sv.ServiceCode) AS CodeObject, "
               "coalesce(ob.NameObject, sv.ServiceName) AS NameObject, u.NameScruple, coalesce(r.Debris, 0) "
               "AS "
               "Debris, coalesce(r.DNameFormal, x.NameFormal) AS DNameFormal, d.Des FROM (%1) x "
               "JOIN Tbl_Clr_DetailDocument d ON d.Company = ? AND d.RefRecNo = x.RecNo "
               "LEFT JOIN %2 r ON r.DRecNo = d.DRecNo "
               "LEFT JOIN Tbl_Clr_DefineObject ob ON ob.Company = d.Company AND ob.RecNo = d.RNObject "
               "LEFT JOIN Sal.Tbl_DefineService sv ON sv.Company = d.Company AND sv.RecNo = d.RNService "
               "LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = d.Company AND u.RecNo = d.RNScruple "
               "LEFT JOIN Tbl_Clr_ObjectBarCode b ON b.Company = d.Company AND b.RecNo = d.RNBarCode "
               "ORDER BY x.DocumentDate, x.DocumentNo, d.Row")
        .arg(heads, openRows);
}

QString fClrOpenRowsOfSql(const QString &openRows)
{
    return QStringLiteral("SELECT * FROM ") + openRows + QStringLiteral(" f WHERE f.RecNo = ?");
}

QString fClrOpenHeadsFilter(const QString &condition)
{
    return QStringLiteral(" WHERE ") + fClrDocumentFilterExists(QStringLiteral("o.RecNo"), condition);
}

QString fClrOpenHeadsOrder()
{
    return QStringLiteral(" ORDER BY o.DocumentDate, o.DocumentNo");
}
