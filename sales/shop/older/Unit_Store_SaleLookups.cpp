#include "shop/older/Unit_Store_SaleLookups.h"

QString StoreSaleLookups::fCellarsSql()
{
    return QStringLiteral(
        "SELECT c.RecNo, c.CodeCellar, c.NameCellar, string_agg(k.NameKind, '، ' ORDER BY k.RecNo) AS "
        "NameKind"
        " FROM Tbl_Clr_DefineCellar c"
        " JOIN Tbl_Clr_CellarKind ck ON ck.Company = c.Company AND ck.RefCellar = c.RecNo"
        " JOIN Tbl_Clr_DefineCellarKind k ON k.Company = ck.Company AND k.RecNo = ck.RefKind"
        " WHERE c.Company = ? AND c.Active = 1 AND EXISTS (SELECT 1 FROM Tbl_Clr_PermissionCellar p"
        " WHERE p.Company = c.Company AND p.RNCellar = c.RecNo AND p.UserID = ? AND p.Active = 1"
        " AND p.InsertDocument = 1)"
        " GROUP BY c.RecNo, c.CodeCellar, c.NameCellar ORDER BY c.CodeCellar");
}

QString StoreSaleLookups::fBarcodesSql(const QString &condition)
{
    return QStringLiteral(
               "SELECT b.RecNo, b.BarCode, b.RNObject, o.CodeObject, o.NameObject, s.NameScruple, "
               "b.RNScruple,"
               " round(coalesce(p.Price, 0)) AS Price, coalesce(p.TypePrice, 0) AS TypePrice"
               " FROM Tbl_Clr_ObjectBarCode b"
               " JOIN Tbl_Clr_DefineObject o ON o.Company = b.Company AND o.RecNo = b.RNObject"
               " LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = b.Company AND s.RecNo = b.RNScruple"
               " LEFT JOIN LATERAL dbo.Fun_Sal_SalPrice(b.Company, b.RNObject, b.RNScruple, ?, ?::numeric, "
               "?::integer) p ON true"
               " WHERE b.Company = ? AND EXISTS (SELECT 1 FROM Tbl_Clr_PhysicalPlaceObject po"
               " JOIN Tbl_Clr_PhysicalPlace pp ON pp.Company = po.Company AND pp.RecNo = po.RNPhysical"
               " WHERE po.Company = b.Company AND po.RNObject = b.RNObject AND pp.RNCellar = ?)%1"
               " ORDER BY b.BarCode")
        .arg(condition);
}
