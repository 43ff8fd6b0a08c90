#include "invoices/Unit_Buy_SelectObjectServiceData.h"

#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"

bool fBuyPickerShowsMethods()
{
    return Registry::fService<IProductionOrders>() != nullptr &&
           fSqlValue(QStringLiteral("SELECT coalesce(UseMethodsCodeInSearche, 0) FROM Main.Tbl_SystemManager "
                                    "WHERE Company = ?"),
                     {Session.CompanyCode}) != QLatin1String("1");
}

SqlStatement fBuyPickerItems(const QList<int> &kinds, const QList<int> &groupKinds, int treaty)
{
    const bool methods = fBuyPickerShowsMethods();
    const QString kindArray = fSqlIntArray(kinds);
    const QString groupArray = fSqlIntArray(groupKinds);
    return {
        QStringLiteral(
            "SELECT * FROM ("
            " SELECT o.RecNo, o.Company, 1 AS KindOfService, o.CodeObject::text AS CodeObject,"
            " o.NameObject::text AS NameObject, o.RNScruple, o.RNSecScruple, o.TechnicalSpecs::text AS "
            "TechnicalSpecs,"
            " o.DesObject::text AS DesObject, o.Active, NULL::text AS ServiceName, u.NameScruple::text AS "
            "NameScruple,"
            " m.RecNo AS GroupFormal, m.GroupName AS Name, m.Router, m.KindService,"
            " t.MethodsTitle::text AS MethodsTitle, t.MethodsCode::text AS MethodsCode"
            " FROM Tbl_Clr_DefineObject o"
            " JOIN dbo.View_ClrBuy_GroupServiceObject m ON m.Company = o.Company AND m.KindOfService = 1"
            " AND m.RefService = o.RecNo"
            " LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = o.Company AND u.RecNo = o.RNScruple"
            " LEFT JOIN Tbl_Por_NewProductTree t ON CAST(? AS boolean) AND t.Company = o.Company AND "
            "t.Parent = 0"
            " AND t.RNObject = o.RecNo AND t.KindOfService = 1 AND t.ProductStatus = 1"
            " WHERE o.Company = ?"
            " UNION ALL"
            " SELECT v.RecNo, v.Company, 2, v.ServiceCode::text, v.ServiceName::text, v.RNScruple, "
            "NULL::integer,"
            " NULL::text, NULL::text, v.Active, v.ServiceName::text, u.NameScruple::text,"
            " m.RecNo, m.GroupName, m.Router, m.KindService, t.MethodsTitle::text, t.MethodsCode::text"
            " FROM Sal.Tbl_DefineService v"
            " JOIN dbo.View_ClrBuy_GroupServiceObject m ON m.Company = v.Company AND m.KindOfService = 2"
            " AND m.RefService = v.RecNo"
            " LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = v.Company AND u.RecNo = v.RNScruple"
            " LEFT JOIN Tbl_Por_NewProductTree t ON CAST(? AS boolean) AND t.Company = v.Company AND "
            "t.Parent = 0"
            " AND t.RNObject = v.RecNo AND t.KindOfService = 2 AND t.ProductStatus = 1"
            " WHERE v.Company = ?"
            ") AS t WHERE Active = 1 AND KindOfService = ANY(CAST(? AS integer[]))"
            " AND (CAST(? AS integer[]) = '{}' OR KindService = ANY(CAST(? AS integer[])))"
            " AND (CAST(? AS integer) = 0 OR (KindOfService, RecNo) IN (SELECT Kind, Item FROM "
            "dbo.Fun_Buy_TreatyItems(?))"
            " OR NOT EXISTS (SELECT 1 FROM dbo.Fun_Buy_TreatyItems(?)))"
            " ORDER BY KindOfService, CodeObject, GroupFormal, MethodsCode"),
        {methods, Session.CompanyCode, methods, Session.CompanyCode, kindArray, groupArray, groupArray,
         treaty, treaty, treaty}};
}

const TreeSource BuyPickerGroups{"View_ClrBuy_DefineGroupObjectService",
                                 "RecNoTree",
                                 "GroupName",
                                 "RNChildTree",
                                 {},
                                 " AND K1.KindOfService = ANY(CAST(? AS integer[]))"};
