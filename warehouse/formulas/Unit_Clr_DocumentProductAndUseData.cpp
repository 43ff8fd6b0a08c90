#include "formulas/Unit_Clr_DocumentProductAndUseData.h"

#include "Unit_Clr_Settings.h"
#include "data/Session.h"

#include <algorithm>

namespace ProductAndUseData {
int fInvoiceKind(int invoice)
{
    return fSqlValue(QStringLiteral("SELECT IndexDocument FROM Tbl_Clr_HeadDocument WHERE Company = ? AND "
                                    "RecNo = ?"),
                     {Session.CompanyCode, invoice})
        .toInt();
}

int fContractorCellar(int invoice)
{
    return fSqlValue(
               QStringLiteral("SELECT c.RecNo FROM Clr.Fun_UserCellars('InsertDocument') u JOIN "
                              "Tbl_Clr_DefineCellar c ON c.Company = ? AND c.RecNo = u.RecNo WHERE "
                              "c.CodeCellarage IN (SELECT f.CodeFormal FROM Tbl_Clr_DetailDocument i JOIN "
                              "View_Acc_ListFormal f ON f.Company = i.Company AND f.RecNo = i.RNDFormal "
                              "WHERE i.Company = ? AND i.RefRecNo = ?) ORDER BY c.RecNo LIMIT 1"),
               {Session.CompanyCode, Session.CompanyCode, invoice})
        .toInt();
}

QSqlQuery fInvoiceRows(int invoice)
{
    return fOpenQuery(
        QStringLiteral("SELECT DRecNo, Row, coalesce(RNService, 0), coalesce(MethodsCode, 0), "
                       "trim_scale(Value)::text FROM Tbl_Clr_DetailDocument WHERE Company = ? AND "
                       "RefRecNo = ? ORDER BY Row"),
        {Session.CompanyCode, invoice});
}

KeyNames fProductCellars()
{
    return fKeyNames(
        QStringLiteral(
            "SELECT u.RecNo, u.CodeCellar || ' - ' || u.NameCellar FROM "
            "Clr.Fun_UserCellars('InsertDocument') u JOIN Tbl_Clr_DefineCellar c ON c.Company = ? AND "
            "c.RecNo = u.RecNo AND c.Active = 1 "
            "CROSS JOIN (SELECT max(s.KindCellar) AS Kinds FROM Tbl_Clr_SetupDocuments s "
            "WHERE s.Company = ? AND s.IndexKind = 1004) k "
            "WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument d WHERE d.Company = c.Company AND "
            "d.IndexDocument = 1160 AND d.RNCellar = u.RecNo AND d.FiscalYear = ?) "
            "AND (btrim(coalesce(k.Kinds, '')) = '' OR EXISTS (SELECT 1 FROM Tbl_Clr_CellarKind ck "
            "JOIN Tbl_Clr_DefineCellarKind dk ON dk.Company = ck.Company AND dk.RecNo = ck.RefKind "
            "WHERE ck.Company = c.Company AND ck.RefCellar = u.RecNo "
            "AND Clr.Fun_CellarCodeListed(k.Kinds, dk.CodeKind))) ORDER BY u.CodeCellar"),
        {Session.CompanyCode, Session.CompanyCode, Session.FiscalYearStart});
}

QString fCellarName(int cellar)
{
    return fSqlValue(QStringLiteral("SELECT NameCellar FROM Tbl_Clr_DefineCellar WHERE Company = ? AND "
                                    "RecNo = ?"),
                     {Session.CompanyCode, cellar});
}

QSqlQuery fContractorStock(int cellar)
{
    return fOpenQuery(
        QStringLiteral(
            "SELECT o.CodeObject, o.NameObject, s.NameScruple, trim_scale(sum(k.Way * d.PriValue)), "
            "f.NameScruple, trim_scale(sum(k.Way * d.ForValue)) FROM Tbl_Clr_DetailDocument d CROSS JOIN "
            "LATERAL (SELECT Clr.Fun_KindDirection(d.DIndexDocument) AS Way) k JOIN Tbl_Clr_DefineObject o "
            "ON "
            "o.Company = d.Company AND o.RecNo = d.RNObject LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = "
            "o.Company AND s.RecNo = o.RNScruple LEFT JOIN Tbl_Clr_DefineScruple f ON f.Company = o.Company "
            "AND f.RecNo = o.RNSecScruple WHERE d.Company = ? AND d.DRNCellar = ? AND k.Way <> 0 GROUP BY "
            "o.CodeObject, o.NameObject, s.NameScruple, f.NameScruple HAVING sum(k.Way * d.PriValue) > 0 "
            "ORDER BY o.CodeObject"),
        {Session.CompanyCode, cellar});
}

QSqlQuery fIssuedProducts(int kind, const QString &keys)
{
    return fOpenQuery(
        QStringLiteral(
            "SELECT r.DRecNo, h.DocumentNo, r.RecNoAdvert, o.CodeObject, trim_scale(r.Value), r.DRNCellar, "
            "r.Des, r.SerialObject FROM Tbl_Clr_DetailDocument r JOIN Tbl_Clr_HeadDocument h ON h.Company = "
            "r.Company AND "
            "h.RecNo = r.RefRecNo JOIN Tbl_Clr_DefineObject o ON o.Company = r.Company AND o.RecNo = "
            "r.RNObject WHERE r.Company = ? AND r.IndexAdvert = ? AND r.RecNoAdvert = ANY (?::integer[]) "
            "ORDER BY h.RecNo, r.Row"),
        {Session.CompanyCode, kind, keys});
}

QSqlQuery fIssuedConsumptions(const QVariant &product)
{
    return fOpenQuery(
        QStringLiteral(
            "SELECT o.CodeObject, o.NameObject, w.RNScruple, trim_scale(w.Value), w.Des, o.RecNo, "
            "w.SerialObject FROM "
            "Tbl_Clr_DetailDocument w JOIN Tbl_Clr_DefineObject o ON o.Company = w.Company AND o.RecNo = "
            "w.RNObject WHERE w.Company = ? AND w.RecNoAdvert = ? AND w.DIndexDocument = 1121 ORDER BY "
            "w.Row"),
        {Session.CompanyCode, product});
}

QSqlQuery fItemByCode(const QString &code)
{
    return fOpenQuery(
        QStringLiteral(
            "SELECT o.RecNo, o.NameObject, o.RNScruple, s.NameScruple, o.RNSecScruple, f.NameScruple "
            "FROM Tbl_Clr_DefineObject o LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = o.Company AND "
            "s.RecNo = o.RNScruple LEFT JOIN Tbl_Clr_DefineScruple f ON f.Company = o.Company AND "
            "f.RecNo = o.RNSecScruple WHERE o.Company = ? AND o.CodeObject = ?"),
        {Session.CompanyCode, code});
}

QString fItemKey(const QVariant &code)
{
    return fSqlValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_DefineObject WHERE Company = ? AND "
                                    "CodeObject = ?"),
                     {Session.CompanyCode, code});
}

SqlStatement fItemPickSource(bool methods, bool products)
{
    return {QStringLiteral(
                "SELECT o.RecNo, o.CodeObject, o.NameObject, u.NameScruple, t.MethodsCode, "
                "t.MethodsTitle::text AS MethodsTitle FROM Tbl_Clr_DefineObject o "
                "LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = o.Company AND u.RecNo = o.RNScruple "
                "LEFT JOIN Tbl_Por_NewProductTree t ON CAST(? AS boolean) AND t.Company = o.Company "
                "AND t.Parent = 0 AND t.RNObject = o.RecNo AND t.KindOfService = 1 AND t.ProductStatus = 1 "
                "CROSS JOIN (SELECT max(s.KindCellar) AS Kinds FROM Tbl_Clr_SetupDocuments s "
                "WHERE s.Company = ? AND s.IndexKind = ?) k "
                "WHERE o.Company = ? AND o.Active = 1 AND (btrim(coalesce(k.Kinds, '')) = '' OR "
                "Clr.Fun_CellarCodeListed(k.Kinds, left(o.CodeObject, ?))) "
                "ORDER BY o.CodeObject, t.MethodsCode"),
            {methods, Session.CompanyCode, products ? 1004 : 1041, Session.CompanyCode,
             std::max(ClrSession.ClrLenKind, 1)}};
}

SqlStatement fInvoiceRowPickSource(const QList<int> &lines, const QList<int> &keys,
                                   const QList<int> &services, const QStringList &values)
{
    return {
        QStringLiteral(
            "SELECT v.Row AS Line, v.DRecNo, s.ServiceCode, s.ServiceName, v.Value FROM "
            "unnest(?::integer[], ?::integer[], ?::integer[], ?::text[]) v (Row, DRecNo, RNService, Value) "
            "LEFT JOIN Sal.Tbl_DefineService s ON s.Company = ? AND s.RecNo = v.RNService ORDER BY v.Row"),
        {fSqlIntArray(lines), fSqlIntArray(keys), fSqlIntArray(services), fSqlTextArray(values),
         Session.CompanyCode}};
}

QString fSecondValue(int unit, const QString &value, int object)
{
    return fSqlValue(QStringLiteral("SELECT trim_scale(round(CASE WHEN ?::integer = o.RNSecScruple THEN "
                                    "?::numeric ELSE ?::numeric * o.Equal / o.Each END, 3)) FROM "
                                    "Tbl_Clr_DefineObject o WHERE o.Company = ? AND o.RecNo = ? AND "
                                    "o.RNSecScruple IS NOT NULL AND o.Each > 0"),
                     {unit, value, value, Session.CompanyCode, object});
}

QString fGrossWeight(int unit, const QString &value, const QString &loss, const QVariant &object)
{
    return fSqlValue(
        QStringLiteral(
            "SELECT round(CASE WHEN ?::integer = o.RNScruple THEN ?::numeric ELSE ?::numeric * o.Each / "
            "nullif(o.Equal, 0) END * 100 / (100 - ?::numeric), 4) FROM Tbl_Clr_DefineObject o JOIN "
            "Tbl_Clr_DefineScruple s ON s.Company = o.Company AND s.RecNo = o.RNScruple WHERE o.Company "
            "= ? "
            "AND o.RecNo = ? AND s.IndexMeasure = 3"),
        {unit, value, value, loss, Session.CompanyCode, object});
}

bool fIsWeightUnit(const QVariant &unit)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineScruple WHERE Company = ? AND RecNo = ? AND "
                       "IndexMeasure = 3"),
        {Session.CompanyCode, unit});
}

QString fProductsSource()
{
    return QStringLiteral(
        "FROM (SELECT t.Tag, t.DocumentNo AS \"شماره رسید\", t.Row AS \"ردیف خدمات\", t.CodeObject, "
        "t.NameObject, t.NameScruple, t.NameScruple AS NamernScruple, t.PriValue, t.SecNameScruple, "
        "t.ForValue, t.SerialObject, t.NameCellar, t.Des, NULL::text AS BarCode, t.PriValue AS Value, "
        "t.PriValue AS value1, t.PriValue AS value2, t.PriValue AS value3, s.Stock FROM "
        "jsonb_to_recordset(?::"
        "jsonb) AS t(Tag integer, DocumentNo text, Row text, RNObject integer, CodeObject text, NameObject "
        "text, NameScruple text, PriValue numeric, SecNameScruple text, ForValue numeric, SerialObject text, "
        "RNCellar integer, NameCellar text, Des text) LEFT JOIN LATERAL (SELECT "
        "trim_scale(coalesce(sum(k.Way "
        "* d.PriValue), 0)) AS Stock FROM Tbl_Clr_DetailDocument d CROSS JOIN LATERAL (SELECT "
        "Clr.Fun_KindDirection(d.DIndexDocument) AS Way) k WHERE d.Company = ? AND "
        "d.RNObject = t.RNObject AND d.DRNCellar = t.RNCellar AND k.Way <> 0) s ON t.RNCellar > 0) x");
}

SqlStatement fProductPrintRows(const QString &products)
{
    return {QStringLiteral("SELECT * ") + fProductsSource() + QStringLiteral(" ORDER BY Tag"),
            {products, Session.CompanyCode}};
}
} // namespace ProductAndUseData
