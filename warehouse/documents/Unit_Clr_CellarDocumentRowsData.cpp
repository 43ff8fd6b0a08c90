#include "documents/Unit_Clr_CellarDocumentRowsData.h"

#include "data/Session.h"
#include "items/Unit_Clr_Quantity.h"

#include <QSqlQuery>

namespace {
std::optional<IdName> fClrRowsFirstIdName(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = fOpenQuery(sql, values);
    if (!q.next()) return std::nullopt;
    return IdName{q.value(0).toInt(), q.value(1).toString()};
}

bool fClrRowsExists(const QString &sql, const QVariantList &values)
{
    return !fSqlIsEmpty(sql, values);
}
} // namespace

QString fClrStagingRowsSql()
{
    return QStringLiteral(
        "SELECT t.*, (SELECT o.CodeSpecialObject FROM Tbl_Clr_DefineObject o WHERE o.Company = t.Company AND "
        "o.RecNo = t.RNObject) AS CodeSpecial FROM Tbl_Clr_TempExportation t WHERE t.Company = ? AND "
        "t.UserID = ? AND ?::integer IS NOT NULL ORDER BY t.Row");
}

std::optional<ClrRowItem> fClrRowItem(const QString &code)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT o.RecNo, o.CodeObject, o.NameObject, o.RNScruple, s.NameScruple, o.RNSecScruple, "
            "t.NameScruple, o.Each, o.Equal, o.ActiveTolerance, o.Tolerance, o.ActivePrDate, o.ActiveExDate, "
            "o.StylePrice, o.Standard, o.MinBacklog, o.MaxBacklog, o.AceOrdered, o.AceNick, "
            "o.CodeSpecialObject FROM Tbl_Clr_DefineObject o "
            "LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = o.Company AND s.RecNo = o.RNScruple "
            "LEFT JOIN Tbl_Clr_DefineScruple t ON t.Company = o.Company AND t.RecNo = o.RNSecScruple "
            "WHERE o.Company = ? AND o.CodeObject = ? AND o.Active = 1"),
        {Session.CompanyCode, code});
    if (!q.next()) return std::nullopt;
    ClrRowItem item{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6), {}};
    static const char *const columns[] = {"Each",         "Equal",        "ActiveTolerance", "Tolerance",
                                          "ActivePrDate", "ActiveExDate", "StylePrice",      "Standard",
                                          "MinBacklog",   "MaxBacklog",   "AceOrdered",      "AceNick",
                                          "CodeSpecial"};
    int field = 7;
    for (const char *column : columns)
        item.columns.append({QString::fromLatin1(column), q.value(field++)});
    return item;
}

std::optional<ClrRowBarcode> fClrRowBarcode(const QString &code)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT b.RecNo, b.RNScruple, s.NameScruple, coalesce(b.DefaultValue, 0), "
                       "o.CodeObject FROM Tbl_Clr_ObjectBarCode b "
                       "JOIN Tbl_Clr_DefineObject o ON o.Company = b.Company AND o.RecNo = b.RNObject "
                       "LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = b.Company "
                       "AND s.RecNo = b.RNScruple WHERE b.Company = ? AND b.BarCode = ?"),
        {Session.CompanyCode, code});
    if (!q.next()) return std::nullopt;
    ClrRowBarcode row{q.value(0).toInt(), q.value(1), q.value(2), fQuantityFromText(q.value(3).toString()),
                      q.value(4).toString()};
    if (row.quantity.isZero()) row.quantity = *Decimal::fromText(u"1");
    return row;
}

QString fClrUnitName(int unit)
{
    return fSqlValue(
        QStringLiteral("SELECT NameScruple FROM Tbl_Clr_DefineScruple WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, unit});
}

std::optional<IdName> fClrDefaultPlace(int rnCellar, bool placesHoldItems)
{
    return fClrRowsFirstIdName(
        placesHoldItems
            ? QStringLiteral(
                  "SELECT p.RecNo, p.NamePhysical FROM Tbl_Clr_PhysicalPlace p WHERE p.Company = ? "
                  "AND p.RNCellar = ? AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_PhysicalPlace c WHERE "
                  "c.Company = p.Company AND c.RNChild = p.RecNo) AND EXISTS (SELECT 1 FROM "
                  "Tbl_Clr_PhysicalPlaceObject po WHERE po.Company = p.Company AND po.RNPhysical = "
                  "p.RecNo) ORDER BY p.CodePhysical LIMIT 1")
            : QStringLiteral(
                  "SELECT p.RecNo, p.NamePhysical FROM Tbl_Clr_PhysicalPlace p WHERE p.Company = ? "
                  "AND p.RNCellar = ? AND p.RNChild = 0 ORDER BY p.RecNo LIMIT 1"),
        {Session.CompanyCode, rnCellar});
}

bool fClrPlaceHoldsItem(int item, int place)
{
    return fClrRowsExists(QStringLiteral("SELECT 1 FROM Tbl_Clr_PhysicalPlaceObject WHERE Company = ? "
                                         "AND RNObject = ? AND RNPhysical = ?"),
                          {Session.CompanyCode, item, place});
}

QString fClrItemsSource()
{
    return QStringLiteral("(SELECT o.*, dbo.Fun_Clr_Router(o.Company, coalesce(d.Router, ''), 'Group') AS "
                          "RouterObject FROM Tbl_Clr_DefineObject o LEFT JOIN Tbl_Clr_GroupObject g ON "
                          "g.Company = o.Company AND g.RNObject = o.RecNo LEFT JOIN "
                          "Tbl_Clr_DefineGroupObject d ON d.Company = g.Company AND d.RecNo = g.RNGroup "
                          "WHERE o.Company = ?) AS tOB");
}

QString fClrBarcodesSource()
{
    return QStringLiteral("(SELECT b.Company, b.RecNo, b.BarCode, b.RNObject, o.CodeObject, "
                          "o.NameObject, o.Active, b.DefaultValue FROM Tbl_Clr_ObjectBarCode b "
                          "JOIN Tbl_Clr_DefineObject o ON o.Company = b.Company AND o.RecNo = b.RNObject) "
                          "AS t");
}

QString fClrPlacesSource()
{
    return QStringLiteral("(SELECT DISTINCT p.RecNo, p.CodePhysical, p.NamePhysical, p.Company, "
                          "p.RNCellar FROM Tbl_Clr_PhysicalPlace p JOIN Tbl_Clr_PhysicalPlaceObject po "
                          "ON po.Company = p.Company AND po.RNPhysical = p.RecNo) AS t");
}

QString fClrPurchaseKindsSource()
{
    return QStringLiteral("(SELECT 1 AS RecNo, ?::integer AS Company, 'کالا'::text AS ServiceName "
                          "UNION ALL SELECT 2, ?, 'خدمات') AS t");
}

QString fClrTreatyItemsTerm(int treaty, QVariantList &values)
{
    values << treaty << treaty;
    return QStringLiteral(
        " AND (RecNo IN (SELECT Item FROM dbo.Fun_Buy_TreatyItems(?) WHERE Kind = 1) OR NOT "
        "EXISTS (SELECT 1 FROM dbo.Fun_Buy_TreatyItems(?)))");
}

std::optional<ClrCodedAccount> fClrRowAccountOfCode(const QString &code, const QList<int> &kinds)
{
    QStringList texts;
    for (int kind : kinds)
        texts << QString::number(kind);
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT RecNo, c, NameFormal FROM (SELECT f.RecNo, f.NameFormal, f.StateFormal, "
                       "coalesce(w.CodeCellar, f.vCodeFormal) AS c FROM View_Acc_ListFormal f LEFT JOIN "
                       "Tbl_Clr_DefineCellar w ON f.StateFormal = 9 AND w.Company = f.Company AND w.RecNo = "
                       "f.RecNo WHERE f.Company = ?) f WHERE c = ? AND StateFormal::text = ANY "
                       "(string_to_array(?, ',')) LIMIT 1"),
        {Session.CompanyCode, code, texts.join(u',')});
    if (!q.next()) return std::nullopt;
    return ClrCodedAccount{q.value(0), q.value(1), q.value(2)};
}

SqlStatement fClrOpenReceipts(int rnCellar, int item, const QString &date)
{
    return {QStringLiteral("SELECT * FROM Clr.Fun_OpenReceipts(?, ?, ?)"), {rnCellar, item, date}};
}

SqlStatement fClrOpenWeighingRows(const QString &fiscalYear, int item, int rnFormal, int base)
{
    // The carrier as the ticket's carriage row names it: a registered company by its account, another by
    // the name typed.
    return {
        QStringLiteral(
            "SELECT d.DRecNo, h.DocumentNo, h.DocumentDate, d.FinalWeight, d.PriWeight, d.ForWeight, d.Des, "
            "(SELECT CASE WHEN c.IndexCompany = 1 THEN (SELECT l.NameFormal FROM View_Acc_ListFormal l WHERE "
            "l.Company = c.Company AND l.RecNo = c.RNCompany AND l.StateFormal = 3 LIMIT 1) ELSE "
            "c.NameCompany END FROM Tbl_Clr_InfoCarry c WHERE c.Company = h.Company AND c.IndexType = 2 AND "
            "c.RefWeight = h.RecNo ORDER BY c.DRecNo LIMIT 1) AS NameCompany "
            "FROM Clr.Tbl_DetailWeight d JOIN Clr.Tbl_HeadWeight h ON h.Company = d.Company "
            "AND h.RecNo = d.RefRecNo WHERE d.Company = ? AND h.FiscalYear = ? AND d.RNObject = ? AND "
            "h.RefFormal IS NOT DISTINCT FROM ? AND h.IndexBase = ? AND h.IndexStatus > 0 AND NOT EXISTS "
            "(SELECT 1 FROM Tbl_Clr_DetailDocument x WHERE x.Company = d.Company AND x.RefWeight = d.DRecNo) "
            "ORDER BY h.DocumentDate, h.DocumentNo"),
        {Session.CompanyCode, fiscalYear, item, rnFormal == 0 ? QVariant() : QVariant(rnFormal), base}};
}

QList<ClrStockRow> fClrItemStock(int item, const QString &fiscalYear)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT s.RNCellar, s.NameCellar, s.RNPhysical, s.Qty, round(s.Qty) <> 0, u.NameScruple "
            "FROM Clr.Fun_ObjectStock(?, ?) s "
            "LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = ? AND o.RecNo = ? "
            "LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = o.Company AND u.RecNo = o.RNScruple"),
        {item, fiscalYear, Session.CompanyCode, item});
    QList<ClrStockRow> rows;
    while (q.next())
        rows.append({q.value(0), q.value(1).toString(), q.value(2).toInt(), q.value(3).toString(),
                     q.value(4).toBool(), q.value(5).toString()});
    return rows;
}

bool fClrItemGivesRowSpecials(int item)
{
    return fClrRowsExists(
        QStringLiteral("SELECT 1 FROM Tbl_Clr_GroupObject g JOIN Clr.Tbl_DefineGroupObjectSpec s ON "
                       "s.Company = g.Company AND s.RNGroup = g.RNGroup AND s.SpecType = 2 WHERE "
                       "g.Company = ? AND g.RNObject = ?"),
        {Session.CompanyCode, item});
}

bool fClrItemHasSerials(int item)
{
    return fClrRowsExists(
        QStringLiteral("SELECT 1 FROM Tbl_Clr_GroupObject g JOIN Tbl_Clr_DefineSerialBarcode b ON "
                       "b.Company = g.Company AND b.RNGroup = g.RNGroup AND b.IsActive = 1 WHERE "
                       "g.Company = ? AND g.RNObject = ?"),
        {Session.CompanyCode, item});
}

bool fClrUsesSpecialsInDocuments()
{
    return fSqlValue(QStringLiteral("SELECT coalesce(UseSpecialInDocuments, 0) FROM Main.Tbl_SystemManager "
                                    "WHERE Company = ?"),
                     {Session.CompanyCode})
               .toInt() == 1;
}

std::optional<ClrSpecialItem> fClrSpecialItem(int item)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT o.NameObject, o.CodeObject, coalesce(d.SpecialSingleRowMode, 0) "
                                  "FROM Tbl_Clr_DefineObject o LEFT JOIN Tbl_Clr_GroupObject g ON "
                                  "g.Company = o.Company AND g.RNObject = o.RecNo LEFT JOIN "
                                  "Tbl_Clr_DefineGroupObject d ON d.Company = g.Company AND d.RecNo = "
                                  "g.RNGroup WHERE o.Company = ? AND o.RecNo = ?"),
                   {Session.CompanyCode, item});
    if (!q.next()) return std::nullopt;
    return ClrSpecialItem{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt() == 1};
}

bool fClrRowHasSpecials(int drecNo)
{
    return fClrRowsExists(
        QStringLiteral("SELECT 1 FROM Clr.Tbl_DetailDocumentSpecial WHERE Company = ? AND TagSystem = 1 "
                       "AND RefDRecNo = ?"),
        {Session.CompanyCode, drecNo});
}

bool fClrSaleRowHasSpecials(int saleRow)
{
    return fClrRowsExists(QStringLiteral("SELECT 1 FROM Clr.Tbl_DetailDocumentSpecial WHERE Company = ? AND "
                                         "TagSystem = 2 AND RefDRecNoSale = ?"),
                          {Session.CompanyCode, saleRow});
}

bool fClrRowHasSerials(int drecNo)
{
    return fClrRowsExists(QStringLiteral("SELECT 1 FROM Tbl_Clr_SerialObject WHERE Company = ? AND "
                                         "TagSystem = 1 AND RefDRecNoClr = ?"),
                          {Session.CompanyCode, drecNo});
}

bool fClrSaleRowHasSerials(int saleRow)
{
    return fClrRowsExists(QStringLiteral("SELECT 1 FROM Tbl_Clr_SerialObject WHERE Company = ? AND "
                                         "TagSystem = 2 AND RefDRecNoSale = ?"),
                          {Session.CompanyCode, saleRow});
}

bool fClrStagingRowHasSerials(int key)
{
    return fClrRowsExists(QStringLiteral("SELECT 1 FROM Tbl_Clr_TempSerialObject WHERE Company = ? "
                                         "AND UserID = ? AND RefDRecNo = ?"),
                          {Session.CompanyCode, Session.UserCode, key});
}

bool fClrUnselectStagingSerials(int key)
{
    return fExecSQL(
        QStringLiteral("UPDATE Tbl_Clr_TempSerialObject SET Selected = 0 WHERE Company = ? AND UserID = ? "
                       "AND RefDRecNo = ?"),
        {Session.CompanyCode, Session.UserCode, key});
}

QString fClrItemBarcodesCondition()
{
    return QStringLiteral(" AND RNObject = ?");
}

QString fClrStandardDescriptionsCondition()
{
    return QStringLiteral(" AND SystemCode = 5");
}
