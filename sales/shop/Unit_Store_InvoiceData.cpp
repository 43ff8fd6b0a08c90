#include "shop/Unit_Store_InvoiceData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "shop/Unit_Store_DocumentWindowData.h"
#include "shop/Unit_Store_DocumentsData.h"
#include "text/Unit_Numbers.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace StoreInvoiceData {
namespace {
Item fInvoiceItem(QSqlQuery &q)
{
    Item item;
    if (!q.next()) return item;
    item.RecNo = q.value(0).toInt();
    item.Kind = q.value(1).toInt();
    item.Code = q.value(2).toString();
    item.Name = q.value(3).toString();
    item.Scruple = q.value(4).toInt();
    item.ScrupleName = q.value(5).toString();
    item.BarCode = q.value(6).toInt();
    item.DefaultQty = q.value(7).toString();
    return item;
}
} // namespace

Item fByCode(const QString &code)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT o.RecNo, o.KindOfService, o.CodeObject, o.NameObject, o.RNScruple, o.NameScruple, 0,"
            " '1' FROM Sal.View_ObjectsAndServicesNew o WHERE o.Company = ? AND o.CodeObject = ?"
            " AND coalesce(o.Active, 1) = 1 ORDER BY o.KindOfService LIMIT 1"),
        {Session.CompanyCode, code.trimmed()});
    return fInvoiceItem(q);
}

Item fByBarcode(const QString &barcode)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT o.RecNo, 1, o.CodeObject, o.NameObject, b.RNScruple, s.NameScruple, b.RecNo,"
                       " coalesce(nullif(b.DefaultValue, 0), 1)::text FROM Tbl_Clr_ObjectBarCode b"
                       " JOIN Tbl_Clr_DefineObject o ON o.Company = b.Company AND o.RecNo = b.RNObject"
                       " LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = b.Company AND s.RecNo = b.RNScruple"
                       " WHERE b.Company = ? AND b.BarCode = ? AND coalesce(o.Active, 1) = 1 LIMIT 1"),
        {Session.CompanyCode, barcode.trimmed()});
    return fInvoiceItem(q);
}

Price fPrice(int kind, int item, int scruple, const QString &date, int method)
{
    Price price;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT DRecNo, trim_scale(Rate)::text, RefScruple, NameScruple,"
                                            " trim_scale(coalesce(LowQty, 0))::text,"
                                            " trim_scale(coalesce(HighQty, 0))::text, IndexTypePrice"
                                            " FROM Sal.Fun_Store_SalePrice(?, ?, ?, ?, ?)"),
                             {kind, item, scruple, date, method});
    if (!q.next()) return price;
    price.Found = true;
    price.DRecNo = q.value(0).toInt();
    price.Rate = q.value(1).toString();
    price.Scruple = q.value(2).toInt();
    price.ScrupleName = q.value(3).toString();
    price.Discount = q.value(4).toString();
    price.Tax = q.value(5).toString();
    price.IndexTypePrice = q.value(6).toInt();
    return price;
}

Figures fFigures(const QString &qty, const QString &rate, const QString &discountPercent,
                 const QString &discountAmount, const QString &taxPercent, const QString &taxAmount)
{
    const auto number = [](const QString &text) {
        const QString t = QString(text).remove(u',').trimmed();
        bool ok = false;
        t.toDouble(&ok);
        return ok ? t : QStringLiteral("0");
    };
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "WITH v AS (SELECT CASE WHEN q > 0 AND r > 0 THEN q * r ELSE 0 END AS g, dp, da, ap, aa"
            " FROM (SELECT ?::numeric q, ?::numeric r, ?::numeric dp, ?::numeric da, ?::numeric ap,"
            " ?::numeric aa) i),"
            " d AS (SELECT g, CASE WHEN dp > 0 THEN round(g * dp / 100, 3) ELSE da END AS dis, ap, aa FROM "
            "v),"
            " t AS (SELECT g, dis, CASE WHEN ap > 0 THEN round((g - dis) * ap / 100, 3) ELSE aa END AS tax "
            "FROM d)"
            " SELECT trim_scale(dis)::text, trim_scale(tax)::text, trim_scale(g - dis + tax)::text FROM t"),
        {number(qty), number(rate), number(discountPercent), number(discountAmount), number(taxPercent),
         number(taxAmount)});
    Figures figures;
    if (q.next()) figures = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    return figures;
}

int fNewCustomer(const QString &name, const QString &family, const QString &nationalCode,
                 const QString &economicCode, const QString &mobile, const QString &address)
{
    return SaleDocumentsData::fCall(
               QStringLiteral("SELECT dbo.Sp_Store_DefineFormalAndCustomer(?, ?, ?, ?, ?, ?, ?)"),
               {Session.CompanyCode, name, family, nationalCode, economicCode, mobile, address})
        .text(0, 0)
        .toInt();
}

QVariantMap fDefaults()
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT d.RecNo_Process, d.RecNo_Cellar, d.RecNo_Customer, d.Id_StoreCashBox,"
            " d.RecNo_SaleMethod, c.CustomerCode, c.CustomerName FROM Sal.Tbl_Store_DefaultUserInfo d"
            " LEFT JOIN Sal.View_DefineCustomer c ON c.Company = d.Company AND c.RecNo = d.RecNo_Customer"
            " WHERE d.Company = ? AND d.UserId = ?"),
        {Session.CompanyCode, Session.UserCode});
    QVariantMap defaults;
    if (!q.next()) return defaults;
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        defaults.insert(record.fieldName(i).toLower(), q.value(i));
    return defaults;
}
} // namespace StoreInvoiceData
