#include "costing/Unit_Clr_ConfirmPriceCellarData.h"

#include "data/Session.h"

#include <QSqlQuery>

namespace {
// Per warehouse and item, as the server gives them (Clr.Fun_PricingItems).
const QString PricingItemsSql = QStringLiteral("SELECT * FROM Clr.Fun_PricingItems(?, ?, NULL, ?, ?)");

// The quantity confirmation's kinds per warehouse.
const char QuantityKindsSql[] =
    "SELECT 0 AS Election, h.RNCellar, w.CodeCellar, w.NameCellar, h.IndexDocument AS RNObject, '' AS "
    "NameKind, "
    "h.IndexDocument::text AS CodeObject, max(k.NameKind) AS NameObject, max(h.DocumentDate) AS EndDocument, "
    "max(h.DocumentDate) FILTER (WHERE h.IndexState >= 2) AS EndConfirm, '' AS TechnicalSpecs "
    "FROM Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DefineCellar w ON w.Company = h.Company AND w.RecNo = "
    "h.RNCellar "
    "LEFT JOIN Tbl_Clr_SetupDocuments k ON k.Company = h.Company AND k.IndexKind = h.IndexDocument "
    "WHERE h.FiscalYear = ? AND h.IndexDocument <= 1160 AND (h.RNCellar IN (SELECT RecNo FROM "
    "Clr.Fun_UserCellars('ConfValue')) OR h.RNCellar IN (SELECT RecNo FROM "
    "Clr.Fun_UserCellars('NotConfValue'))) "
    "GROUP BY h.RNCellar, w.CodeCellar, w.NameCellar, h.IndexDocument ORDER BY w.CodeCellar, h.IndexDocument";

QVariantList fPricingItemValues(bool actual, bool products, int station)
{
    return {Session.FiscalYearStart, !actual, products, station};
}

QString fKeyList(const QStringList &keys)
{
    return u'{' + keys.join(u',') + u'}';
}
} // namespace

SqlStatement fClrPricingItemRows(bool actual, bool products, int station)
{
    // A warehouse listed without items comes as a row of item 0.
    return {
        QStringLiteral("SELECT 0 AS Election, i.* FROM (%1) i WHERE i.RNObject <> 0").arg(PricingItemsSql),
        fPricingItemValues(actual, products, station)};
}

SqlStatement fClrQuantityKindRows()
{
    return {QString::fromLatin1(QuantityKindsSql), {Session.FiscalYearStart}};
}

SqlStatement fClrPricingCellarRows(bool quantities, bool actual, bool products, int station)
{
    return {
        QStringLiteral("SELECT 0 AS Election, i.RNCellar, i.CodeCellar, i.NameCellar FROM (%1) i "
                       "GROUP BY i.RNCellar, i.CodeCellar, i.NameCellar ORDER BY i.CodeCellar")
            .arg(quantities ? QString::fromLatin1(QuantityKindsSql).remove(QStringLiteral("0 AS Election, "))
                            : PricingItemsSql),
        quantities ? QVariantList{Session.FiscalYearStart} : fPricingItemValues(actual, products, station)};
}

void pClrTransferPriceFromLastYear(const QString &start, const QString &lastYear, const QStringList &cellars)
{
    fOpenQuery(QStringLiteral("SELECT Clr.SP_TransferPriceFromLastYear(?, ?, ?, ?)"),
               {Session.CompanyCode, start, lastYear, cellars.join(u',')});
}

QSet<QPair<int, int>> fClrPricingTransfers(const QString &date)
{
    QSet<QPair<int, int>> pairs;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RNCellar, RNObject FROM Clr.Fun_PricingTransfers(?, ?)"),
                             {Session.FiscalYearStart, date});
    while (q.next())
        pairs.insert({q.value(0).toInt(), q.value(1).toInt()});
    return pairs;
}

QString fClrPricingCellarRefusal(const QStringList &cellars, bool takeBack)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Clr.Fun_PricingCellarRefusal(?::integer[], ?)"),
                   {fKeyList(cellars), takeBack ? QStringLiteral("Del_Pricing") : QStringLiteral("Pricing")});
    return q.next() && !q.value(0).isNull() ? q.value(0).toString() : QString();
}

QString fClrPricingChecks(const QString &cellars, const QString &objects, const QString &date, bool actual,
                          bool takeBack, bool products)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT Clr.Fun_PricingChecks(?::integer[], ?::integer[], ?, ?, ?, p_year => ?, "
                       "p_products => ?)"),
        {cellars, objects, date, actual, takeBack, Session.FiscalYearStart, products});
    return q.next() ? q.value(0).toString() : QString();
}

SqlStatement fClrUnpricedRows(const QString &cellars, const QString &objects, const QString &date)
{
    return {QStringLiteral("SELECT * FROM Clr.Fun_PricingUnpriced(?::integer[], ?::integer[], ?)"),
            {cellars, objects, date}};
}

QString fClrCountDocumentDates(const QString &date, const QStringList &cellars)
{
    return fSqlValue(
        QStringLiteral("SELECT string_agg(DISTINCT DocumentDate, ' و ') FROM Tbl_Clr_HeadDocument WHERE "
                       "FiscalYear = ? AND IndexDocument IN (1012, 1133) AND System = 1 AND "
                       "DocumentDate >= ? AND RNCellar = ANY (?::integer[])"),
        {Session.FiscalYearStart, date, fKeyList(cellars)});
}
