#include "documents/Unit_Clr_ScruplePanelData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

bool fClrItemUnitsByCode(const QString &codeObject, ClrItemUnits *found)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT o.RNScruple, coalesce(o.RNSecScruple, 0), s1.NameScruple, s2.NameScruple, "
            "o.Each, o.Equal, o.ActiveTolerance, o.Tolerance FROM Tbl_Clr_DefineObject o "
            "LEFT JOIN Tbl_Clr_DefineScruple s1 ON s1.Company = o.Company AND s1.RecNo = o.RNScruple "
            "LEFT JOIN Tbl_Clr_DefineScruple s2 ON s2.Company = o.Company AND s2.RecNo = o.RNSecScruple "
            "WHERE o.Company = ? AND o.CodeObject = ?"),
        {Session.CompanyCode, codeObject});
    if (!q.next()) return false;
    *found = {q.value(0).toInt(),    q.value(1).toInt(),       q.value(2).toString(), q.value(3).toString(),
              q.value(4).toString(), q.value(5).toString(),    q.value(6).toInt() == 1, q.value(7).toString()};
    return true;
}

QVariant fClrBarcodeUnit(const QString &barcode)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT RNScruple FROM Tbl_Clr_ObjectBarCode WHERE Company = ? AND BarCode = ?"),
        {Session.CompanyCode, barcode});
    return q.next() ? q.value(0) : QVariant();
}

bool fClrFirstUnitBarcode(int item, int unit, QVariant *recNo, QVariant *barcode)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo, BarCode FROM Tbl_Clr_ObjectBarCode WHERE Company = ? "
                                            "AND RNObject = ? AND RNScruple = ? ORDER BY Priority LIMIT 1"),
                             {Session.CompanyCode, item, unit});
    if (!q.next()) return false;
    *recNo = q.value(0);
    *barcode = q.value(1);
    return true;
}
