#include "items/Unit_Clr_PhysicalPlaceData.h"

#include "data/Session.h"

QString fPlaceMemberCondition()
{
    return QStringLiteral(
        " AND EXISTS (SELECT 1 FROM Tbl_Clr_PhysicalPlace p JOIN Tbl_Clr_CellarKind ck ON"
        " ck.Company = p.Company AND ck.RefCellar = p.RNCellar JOIN Tbl_Clr_DefineCellarKind k ON"
        " k.Company = ck.Company AND k.RecNo = ck.RefKind WHERE p.Company = o.Company AND p.RecNo = ?"
        " AND (k.IsAllCellar = 1 OR left(o.CodeObject, length(k.CodeKind)) = k.CodeKind))");
}

ClrTreeQuery fClrPlaceTree(int item)
{
    return {{"Tbl_Clr_PhysicalPlace",
             "RecNo",
             "NamePhysical",
             "RNChild",
             {},
             " AND EXISTS (SELECT 1 FROM Tbl_Clr_CellarKind ck JOIN Tbl_Clr_DefineCellarKind k"
             " ON k.Company = ck.Company AND k.RecNo = ck.RefKind WHERE ck.Company = K1.Company"
             " AND ck.RefCellar = K1.RNCellar AND (? = 0 OR k.IsAllCellar = 1 OR EXISTS (SELECT 1"
             " FROM Tbl_Clr_DefineObject o WHERE o.Company = K1.Company AND o.RecNo = ?"
             " AND left(o.CodeObject, length(k.CodeKind)) = k.CodeKind)))",
             "CodePhysical"},
            {item, item}};
}

SqlStatement fClrPlaceUnlistedCondition(int place)
{
    return {fPlaceMemberCondition() +
                QStringLiteral(" AND o.RecNo NOT IN (SELECT y.RNObject FROM Tbl_Clr_PhysicalPlaceObject y"
                               " WHERE y.Company = ? AND y.RNPhysical = ?)"),
            {place, Session.CompanyCode, place}};
}

QString fClrPlaceKindName(int place)
{
    return fSqlValue(
        QStringLiteral("SELECT k.NameKind FROM Tbl_Clr_PhysicalPlace p JOIN Tbl_Clr_CellarKind ck ON"
                       " ck.Company = p.Company AND ck.RefCellar = p.RNCellar JOIN"
                       " Tbl_Clr_DefineCellarKind k ON k.Company = ck.Company AND k.RecNo = ck.RefKind"
                       " WHERE p.Company = ? AND p.RecNo = ? ORDER BY ck.RecNo LIMIT 1"),
        {Session.CompanyCode, place});
}

int fClrPlaceWarehouse(int place)
{
    return fSqlValue(
               QStringLiteral("SELECT RNCellar FROM Tbl_Clr_PhysicalPlace WHERE Company = ? AND RecNo = ?"),
               {Session.CompanyCode, place})
        .toInt();
}
