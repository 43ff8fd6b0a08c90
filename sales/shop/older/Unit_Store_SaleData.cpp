#include "Unit_Store_SaleData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"
#include "shop/factors/Unit_Store_FactorsData.h"

int StoreSalData::fNewRecNo()
{
    return SaleDocumentsData::fCall(QStringLiteral("SELECT Main.SP_GeneratePK(?, 'Sal', 'Tbl_StoreSal')"),
                                    {Session.CompanyCode})
        .text(0, 0)
        .toInt();
}

int StoreSalData::fPost(const StoreSalPost &p)
{
    const PgResult result = StoreSaleVersion::fStep(
        p.RefRecNo,
        QStringLiteral(
            "SELECT Sal.SP_Tbl_StoreSal_List_Post(?, ?, ?, ?, ?, ?::numeric, ?::numeric, ?, ?, ?, ?, ?,"
            " ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {p.RefRecNo,      Session.CompanyCode, p.RNCellar,   p.RNObject,   p.RNScruple,  p.Qty,
         p.Rate,          p.RNBarCode,         p.UserId,     p.RNCustomer, p.CumtomBy,   p.FiscalYear,
         p.MyDate,        p.MyChang,           p.MyRadif,    p.RNSalType,  p.Per1,       p.Per2,
         p.ItemKind,      p.MyComment,         p.SalTime,    p.isReject,   p.RejectUser, p.PaiedUser,
         p.PaiedTime,     p.PaiedDate,         p.RejectTime, p.RejectDate, p.RefProcess, p.RefSaleCenter,
         p.RefSaleMethod, p.RefDeliverySite});
    return result.text(0, 0).toInt();
}

int StoreSalData::fSaleNo(int recNo)
{
    return fSqlValue(QStringLiteral("SELECT no FROM Sal.Tbl_StoreSal WHERE Company = ? AND RecNo = ?"),
                     {Session.CompanyCode, recNo})
        .toInt();
}

int StoreSalData::fStatus(int recNo)
{
    return fSqlValue(QStringLiteral(
                         "SELECT coalesce(Stat, 0) FROM Sal.Tbl_StoreSal WHERE Company = ? AND RecNo = ?"),
                     {Session.CompanyCode, recNo})
        .toInt();
}

StoreSalStock StoreSalData::fStockCheck(int recNo, const QString &fiscalYear)
{
    const PgResult result = SaleDocumentsData::fCall(
        QStringLiteral("SELECT OutNumber, OutMessage FROM Sal.SpSal_RemainObjectForSal(?, ?, ?, '00', '')"),
        {recNo, Session.CompanyCode, fiscalYear});
    return {result.text(0, 0), result.text(0, 1)};
}

void StoreSalData::pRemoveDiscount(int recNo, int belong)
{
    StoreSaleVersion::fStep(recNo, QStringLiteral("SELECT Sal.SP_StoreSal_RemoveDiscount(?, ?, ?, ?)"),
                            {recNo, Session.CompanyCode, belong});
}

void StoreSalData::pUpdateSum(int recNo)
{
    StoreSaleVersion::fStep(recNo, QStringLiteral("SELECT Sal.SP_StoreSal_UpdateSum(?, ?, ?)"),
                            {recNo, Session.CompanyCode});
}

void StoreSalData::pPostParameters(int recNo, int saleType, int row, const QString &value, bool remove)
{
    StoreSaleVersion::fStep(recNo,
                            QStringLiteral("SELECT Sal.sp_StoreSal_paramValues_Post(?, ?, ?, ?, ?, ?, ?)"),
                            {recNo, Session.CompanyCode, saleType, row, value, remove ? 1 : 0});
}

Money StoreSalData::fBoxTotal(int stat, const QString &from, const QString &to, const QString &fiscalYear)
{
    const PgResult result =
        SaleDocumentsData::fCall(QStringLiteral("SELECT Sal.Fun_StoreSal_BoxTotal(?, ?, ?, ?, ?)"),
                                 {Session.CompanyCode, stat, from, to, fiscalYear});
    return Money::fromText(result.text(0, 0)).value_or(Money());
}

QString StoreSalData::fRemainForSale(int cellar, int object, const QString &fiscalYear)
{
    return SaleDocumentsData::fCall(
               QStringLiteral("SELECT Clr.Fun_Clr_ObjectRemainForSale(?, ?, ?, ?)::numeric"),
               {Session.CompanyCode, cellar, object, fiscalYear})
        .text(0, 0);
}

int StoreSalData::fPostBasket(StoreSalPost header, int basket, const QString &multiplier)
{
    const PgResult rows = SaleDocumentsData::fCall(
        QStringLiteral(
            "SELECT l.RNObject, l.RNScruple, l.RNBarCode, l.Rate, l.Qty * ?::numeric, b.RNCellar,"
            " CASE WHEN o.RNObject IS NULL THEN 100 ELSE t.Per1 END"
            " FROM Sal.Tbl_StoreSal_Basket b"
            " JOIN Sal.Tbl_StoreSal_Basket_List l ON l.Company = b.Company AND l.RefRecNo = b.RecNo"
            " LEFT JOIN Sal.Tbl_salType t ON t.Company = b.Company AND t.RecNo = ?"
            " LEFT JOIN Sal.Tbl_salType_Objects o ON o.Company = t.Company AND o.refrecno = t.RecNo"
            " AND o.RNObject = l.RNObject"
            " WHERE b.Company = ? AND b.RecNo = ? AND coalesce(b.IsActive, 1) = 1 ORDER BY l.Radif"),
        {multiplier, header.RNSalType, Session.CompanyCode, basket});
    if (rows.rows() == 0) throw SaleDocumentRefused(QStringLiteral("سبد کالا یافت نشد"));
    int number = 0;
    for (int r = 0; r < rows.rows(); ++r) {
        header.MyChang = StoreSalOperation::AddRow;
        header.MyRadif = 0;
        header.ItemKind = 0;
        header.RNObject = rows.text(r, 0).toInt();
        header.RNScruple = rows.text(r, 1).toInt();
        header.RNBarCode = rows.text(r, 2).toInt();
        header.Rate = rows.text(r, 3);
        header.Qty = rows.text(r, 4);
        header.RNCellar = rows.text(r, 5).toInt();
        header.Per1 = rows.text(r, 6).toInt();
        header.Per2 = 100 - header.Per1;
        number = fPost(header);
    }
    return number;
}

int BasketData::fNewBasket()
{
    return SaleDocumentsData::fCall(QStringLiteral("SELECT Sal.SP_StoreSal_NewBasket(?)"),
                                    {Session.CompanyCode})
        .text(0, 0)
        .toInt();
}

QVariant BasketData::fVersion(int basket)
{
    return fRecordVersion(QStringLiteral("sal.basket"), {QString::number(basket)});
}

namespace {
// Runs a step on the basket and reads its version after it in the same transaction, where the step's own
// version lock keeps any other writer out until then.
PgResult fBasketStep(int basket, const QString &sql, const QVariantList &values, QVariant &version)
{
    TransactionScope transaction;
    PgResult result = SaleDocumentsData::fCall(sql, values);
    version = BasketData::fVersion(basket);
    transaction.commit();
    return result;
}
} // namespace

int BasketData::fPost(const BasketPost &p, QVariant &version)
{
    return fBasketStep(p.Basket,
                       QStringLiteral("SELECT Sal.SP_Tbl_StoreSal_Basket_List_Post(?, ?, ?, ?, ?::numeric, "
                                      "?::numeric, ?, ?, ?, ?,"
                                      " ?, ?, ?, ?, ?)"),
                       {p.Basket, Session.CompanyCode, p.RNObject, p.RNScruple, p.Qty, p.Rate, p.RNBarCode,
                        p.RNCellar, Session.UserCode, p.Name, Session.FiscalYearName, Session.TodaySolar,
                        p.Operation, p.Radif, version},
                       version)
        .text(0, 0)
        .toInt();
}

void BasketData::pSetActive(int basket, bool active, QVariant &version)
{
    fBasketStep(basket, QStringLiteral("SELECT Sal.SP_StoreSal_SetBasketActive(?, ?, ?, ?)"),
                {Session.CompanyCode, basket, active ? 1 : 0, version}, version);
}

bool BasketData::fExists(int basket)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Sal.Tbl_StoreSal_Basket WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, basket});
}
