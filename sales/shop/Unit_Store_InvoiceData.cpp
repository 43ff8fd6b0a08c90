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
SqlStatement fRows()
{
    return {QStringLiteral("SELECT AutoNumber, Row, DRefServiceName, RNObject, CodeObject, NameObject, RNScruple,"
                           " NameScruple, Qty, Rate, Amount, DPBelong, DAmountBelong, APBelong, AAmountBelong,"
                           " TotalPureAmount, Des, EditRate, RNBarCode, RefSalePrice FROM Sal.Fun_RowBuffer(?)"
                           " ORDER BY Row, AutoNumber"),
            {Session.CompanyCode}};
}

IdNames fSaleMethods()
{
    return fIdNames(QStringLiteral("SELECT RecNo, MethodName FROM Sal.Tbl_DefineSaleMethod"
                                   " WHERE Company = ? AND IsActive = 1 ORDER BY MethodCode"),
                    {Session.CompanyCode});
}

std::optional<Head> fHead(int id)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT DocumentNo, DocumentDate, coalesce(RecNo_Customer, 0),"
                                            " CustomerCode, CustomerName, FullDes, Tell, IndexStatus,"
                                            " coalesce(RecNo_Seller, 0) FROM Sal.View_Store_HeadDocuments"
                                            " WHERE Company = ? AND Id = ?"),
                             {Session.CompanyCode, id});
    if (!q.next()) return std::nullopt;
    return Head{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(),   q.value(3).toString(),
                q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toInt(),
                q.value(8).toInt()};
}

int fItemRow(int item, int kind)
{
    QSqlQuery same = fOpenQuery(QStringLiteral("SELECT AutoNumber, Qty::text FROM Sal.Fun_RowBuffer(?)"
                                               " WHERE RNObject = ? AND DRefServiceName = ? LIMIT 1"),
                                {Session.CompanyCode, item, kind});
    return same.next() ? same.value(0).toInt() : 0;
}

int fAddRow(const Item &item, int scruple, const QString &scrupleName, const RowFigures &figures, int cellar,
            bool editRate, int priceRow)
{
    QSqlQuery added = fOpenQuery(
        QStringLiteral(
            "INSERT INTO Sal.Tbl_TempExportation (Company, UserID, Row, DRefServiceName, RNObject,"
            " CodeObject, NameObject, RNBarCode, RNScruple, NameScruple, Qty, Rate, Amount, DPBelong,"
            " DAmountBelong, APBelong, AAmountBelong, TotalPureAmount, RNCellar, Des, EditRate,"
            " RefSalePrice, DIndexStatus, SaveRecord)"
            " SELECT ?, Main.Fun_SessionUserID(?), coalesce((SELECT max(t.Row) FROM Sal.Fun_RowBuffer(?) "
            "t), 0) + 1, ?, ?, ?, ?, nullif(?, 0),"
            " ?, ?, ?::numeric, ?::numeric, round(?::numeric * ?::numeric, 3), ?::numeric, ?::numeric,"
            " ?::numeric, ?::numeric, ?::numeric, nullif(?, 0), ?, ?, nullif(?, 0), 1, 1"
            " RETURNING AutoNumber"),
        {Session.CompanyCode,
         Session.CompanyCode,
         Session.CompanyCode,
         item.Kind,
         item.RecNo,
         item.Code,
         item.Name,
         item.BarCode,
         scruple,
         scrupleName,
         figures.qty,
         figures.rate,
         figures.rate,
         figures.qty,
         figures.discountPercent,
         figures.discountAmount,
         figures.taxPercent,
         figures.taxAmount,
         figures.net,
         cellar,
         figures.des,
         editRate ? 1 : 0,
         priceRow});
    return added.next() ? added.value(0).toInt() : 0;
}

void pWriteRowQty(int row, const RowFigures &figures)
{
    fOpenQuery(QStringLiteral("UPDATE Sal.Tbl_TempExportation SET Qty = round(?::numeric, 4), Des = ?"
                              " WHERE AutoNumber = ? AND Company = ? AND SessionPid = pg_backend_pid()"),
               {figures.qty, figures.des, row, Session.CompanyCode});
}

void pWriteRow(int row, const RowFigures &figures)
{
    fOpenQuery(
        QStringLiteral(
            "UPDATE Sal.Tbl_TempExportation SET Qty = round(?::numeric, 4), Rate = round(?::numeric, 0),"
            " Amount = round(round(?::numeric, 0) * round(?::numeric, 4), 3),"
            " DAmountBelong = round(?::numeric, 3), AAmountBelong = round(?::numeric, 3),"
            " APBelong = round(?::numeric, 3), DPBelong = round(?::numeric, 3),"
            " TotalPureAmount = round(?::numeric, 0), Des = ?"
            " WHERE AutoNumber = ? AND Company = ? AND SessionPid = pg_backend_pid()"),
        {figures.qty, figures.rate, figures.rate, figures.qty, figures.discountAmount, figures.taxAmount,
         figures.taxPercent, figures.discountPercent, figures.net, figures.des, row, Session.CompanyCode});
}

void pDeleteRow(const QVariant &row)
{
    fOpenQuery(QStringLiteral("DELETE FROM Sal.Tbl_TempExportation WHERE AutoNumber = ? AND Company = ?"
                              " AND SessionPid = pg_backend_pid()"),
               {row, Session.CompanyCode});
}

SqlStatement fItemCandidates()
{
    return {QStringLiteral("SELECT o.RecNo, o.CodeObject AS Code, o.NameObject AS Name FROM "
                           "Sal.View_ObjectsAndServicesNew o"
                           " WHERE o.Company = ? AND coalesce(o.Active, 1) = 1 ORDER BY o.KindOfService, o.CodeObject"
                           " LIMIT 500"),
            {Session.CompanyCode}};
}

SqlStatement fItemUnits(int item, int kind)
{
    return {QStringLiteral("SELECT s.RecNo, s.NameScruple AS Name, s.RecNo::text AS Code FROM Tbl_Clr_DefineScruple s"
                           " JOIN Sal.View_ObjectsAndServicesNew o ON o.Company = s.Company"
                           " AND s.RecNo IN (o.RNScruple, o.RNSecScruple)"
                           " WHERE o.Company = ? AND o.RecNo = ? AND o.KindOfService = ? ORDER BY s.RecNo"),
            {Session.CompanyCode, item, kind}};
}
} // namespace StoreInvoiceData
