#include "items/Unit_Clr_ObjectBarCodeData.h"

#include "Unit_Clr_Settings.h"
#include "data/Session.h"

#include <QSqlQuery>

SqlStatement fClrBarcodeRows(int item)
{
    return {
        QStringLiteral("SELECT b.*, s.NameScruple, o.CodeObject, o.NameObject FROM Tbl_Clr_ObjectBarCode b"
                       " JOIN Tbl_Clr_DefineObject o ON o.Company = b.Company AND o.RecNo = b.RNObject"
                       " LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = b.Company AND s.RecNo = b.RNScruple"
                       " WHERE b.Company = ? AND b.RNObject = ? ORDER BY b.RNScruple, b.Priority"),
        {Session.CompanyCode, item}};
}

namespace {
// The item's columns both reads take, for the rows' condition on o.
bool fBarcodeItemWhere(const QString &condition, const QVariantList &values, ClrBarcodeItem *found)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT o.RecNo, o.CodeObject, o.NameObject, o.RNScruple, s1.NameScruple, o.RNSecScruple,"
            " s2.NameScruple FROM Tbl_Clr_DefineObject o"
            " LEFT JOIN Tbl_Clr_DefineScruple s1 ON s1.Company = o.Company AND s1.RecNo = o.RNScruple"
            " LEFT JOIN Tbl_Clr_DefineScruple s2 ON s2.Company = o.Company AND s2.RecNo = o.RNSecScruple"
            " WHERE o.Company = ? AND ") +
            condition,
        QVariantList{Session.CompanyCode} + values);
    if (!q.next()) return false;
    *found = {q.value(0).toInt(),   q.value(1).toString(), q.value(2).toString(),
              q.value(3).toInt(),   q.value(4).toString(), q.value(5),
              q.value(6).toString()};
    return true;
}
} // namespace

bool fClrBarcodeItem(int item, ClrBarcodeItem *found)
{
    return fBarcodeItemWhere(QStringLiteral("o.RecNo = ?"), {item}, found);
}

bool fClrBarcodeImportItem(const QString &code, int windowItem, ClrBarcodeItem *found)
{
    return fBarcodeItemWhere(QStringLiteral("o.RecNo = CASE WHEN length(?) = ? THEN (SELECT x.RecNo FROM "
                                            "Tbl_Clr_DefineObject x WHERE x.Company = o.Company AND "
                                            "x.CodeObject = ?) ELSE ? END"),
                             {code, ClrSession.ClrLenObject, code, windowItem}, found);
}

int fClrNextBarcodePriority(int item)
{
    return fSqlValue(QStringLiteral("SELECT coalesce(max(Priority), 0) + 1 FROM Tbl_Clr_ObjectBarCode "
                                    "WHERE Company = ? AND RNObject = ?"),
                     {Session.CompanyCode, item})
        .toInt();
}

bool fClrBarcodeHeld(const QString &barcode, int recNo)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Clr_ObjectBarCode WHERE Company = ? AND RecNo <> ? AND "
                       "BarCode = ?"),
        {Session.CompanyCode, recNo, barcode});
}

bool fClrBarcodePriorityHeld(int item, int unit, int priority, int recNo)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Clr_ObjectBarCode WHERE Company = ? AND RecNo <> ? AND "
                       "RNObject = ? AND RNScruple = ? AND Priority = ?"),
        {Session.CompanyCode, recNo, item, unit, priority});
}

bool fClrBarcodeInUse(int recNo)
{
    // Document rows name a barcode by its key in columns called RNBarcode or RefBarcode.
    return fSqlValue(QStringLiteral("SELECT dbo.Fun_Clr_KeyInUse(?, ?, ARRAY['rnbarcode', 'refbarcode'], "
                                    "ARRAY['tbl_clr_objectbarcode'])"),
                     {Session.CompanyCode, recNo}) != u"false";
}

void pClrInsertBarcode(int recNo, const ClrBarcode &barcode)
{
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Clr_ObjectBarCode (RNObject, RNScruple, BarCode, Priority, "
                            "DefaultValue, Company, RecNo) VALUES (?, ?, ?, ?, ?::numeric, ?, ?)"),
             {barcode.item, barcode.unit, barcode.barcode, barcode.priority, barcode.defaultValue,
              Session.CompanyCode, recNo});
}

void pClrUpdateBarcode(int recNo, const ClrBarcode &barcode)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Clr_ObjectBarCode SET RNObject = ?, RNScruple = ?, BarCode = ?, "
                            "Priority = ?, DefaultValue = ?::numeric WHERE Company = ? AND RecNo = ?"),
             {barcode.item, barcode.unit, barcode.barcode, barcode.priority, barcode.defaultValue,
              Session.CompanyCode, recNo});
}

void pClrDeleteBarcode(int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_ObjectBarCode WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, recNo});
}

QString fClrBarcodePickerSource(const QString &alias)
{
    return QStringLiteral("(SELECT b.RecNo, b.Company, b.BarCode, o.NameObject FROM Tbl_Clr_ObjectBarCode b "
                          "JOIN Tbl_Clr_DefineObject o ON o.Company = b.Company AND o.RecNo = b.RNObject) ") +
           alias;
}
