#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"

#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

namespace {
int fIntResult(const QString &sql, const QVariantList &values)
{
    const PgResult result = CellarDocumentsData::fCall(sql, values);
    return result.rows() > 0 ? result.text(0, 0).toInt() : 0;
}

Money fMoney(const PgResult &result, int column)
{
    return result.rows() > 0 ? Money::fromText(result.text(0, column)).value_or(Money()) : Money();
}
} // namespace

bool BuyDailyDocumentsData::fShowsPrices()
{
    const PgResult result =
        CellarDocumentsData::fCall(QStringLiteral("SELECT dbo.Fun_Buy_ShowsPrices()"), {});
    return result.rows() > 0 && result.text(0, 0) == QLatin1String("t");
}

QVariantMap BuyDailyDocumentsData::fLoad(int recNo)
{
    QVariantMap header = CellarDocumentsData::fLoad(recNo);
    if (header.isEmpty()) return header;
    pFillPrices(recNo);
    return header;
}

void BuyDailyDocumentsData::pFillPrices(int recNo)
{
    CellarDocumentsData::fCall(QStringLiteral("SELECT dbo.SP_Buy_PriceStagingRows(?)"), {recNo});
}

ClrSavedDocument BuyDailyDocumentsData::fSave(const QVariantMap &header,
                                              const std::optional<QList<QVariantMap>> &lines)
{
    QVariantMap sent = header;
    sent.insert(QStringLiteral("indexdocument"), Kind);
    QVariant linesText(QMetaType(QMetaType::QString));
    if (lines) linesText = CellarDocumentsData::fJson(*lines);
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral(
            "SELECT RecNo, DocumentNo, DayNo, IndexState FROM dbo.SP_Buy_SaveInvoice(?::jsonb, ?::jsonb)"),
        {CellarDocumentsData::fJson(sent), linesText});
    ClrSavedDocument saved;
    if (result.rows() > 0) {
        saved.RecNo = result.text(0, 0).toInt();
        saved.DocumentNo = result.text(0, 1).toInt();
        saved.DayNo = result.text(0, 2).toInt();
        saved.IndexState = result.text(0, 3).toInt();
    }
    return saved;
}

QString BuyDailyDocumentsData::fCheckRow(const QVariantMap &header, const QVariantMap &line, int *code)
{
    QVariantMap sent = header;
    sent.insert(QStringLiteral("indexdocument"), Kind);
    return CellarDocumentsData::fCheckRow(sent, line, code);
}

QString BuyDailyDocumentsData::fChangeRefusal(int recNo)
{
    const PgResult result =
        CellarDocumentsData::fCall(QStringLiteral("SELECT dbo.Fun_Buy_ChangeRefusal(?)"), {recNo});
    return result.rows() > 0 ? result.text(0, 0) : QString();
}

int BuyDailyDocumentsData::fConfirm(int recNo, int loadedState)
{
    return fIntResult(QStringLiteral("SELECT dbo.SP_Buy_ConfirmDocument(?, ?)"), {recNo, loadedState});
}

int BuyDailyDocumentsData::fPriceReceipts(int recNo)
{
    return fIntResult(QStringLiteral("SELECT dbo.SP_AutomaticPriceBuy(?)"), {recNo});
}

BuyInvoiceTotals BuyDailyDocumentsData::fTotals(int recNo)
{
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral(
            "SELECT SumPrice, SumPriceEx, SumDud, SumAdd, SumTot, Shown FROM dbo.Fun_Buy_Totals(?)"),
        {recNo});
    BuyInvoiceTotals totals;
    totals.SumPrice = fMoney(result, 0);
    totals.SumPriceEx = fMoney(result, 1);
    totals.SumDud = fMoney(result, 2);
    totals.SumAdd = fMoney(result, 3);
    totals.SumTot = fMoney(result, 4);
    totals.Shown = result.rows() > 0 && result.text(0, 5) == QLatin1String("t");
    return totals;
}

BuyInvoiceSaleBuyer BuyDailyDocumentsData::fSaleBuyer(int drecno)
{
    BuyInvoiceSaleBuyer buyer;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT h.RecNo, c.IndexKind, h.RefAddress, c.RecNo, c.CustomerCode, c.CustomerName, "
            "c.CodeFormal FROM Sal.Tbl_DetailDocument d JOIN Sal.Tbl_HeadDocument h ON h.Company "
            "= d.Company AND h.RecNo = d.RefRecNo LEFT JOIN Sal.View_DefineCustomer c ON c.Company "
            "= h.Company AND c.RecNo = h.RefCustomer WHERE d.Company = ? AND d.DRecNo = ? AND "
            "h.IndexDocument BETWEEN 3000 AND 3499"),
        {Session.CompanyCode, drecno});
    if (!q.next()) return buyer;
    buyer.SaleRecNo = q.value(0).toInt();
    buyer.CustomerKind = q.value(1).toInt();
    buyer.RefAddress = q.value(2).toInt();
    buyer.RefCustomer = q.value(3).toInt();
    buyer.CustomerCode = q.value(4).toString();
    buyer.CustomerName = q.value(5).toString();
    buyer.CodeFormal = q.value(6).toString();
    return buyer;
}

void BuyDailyDocumentsData::pSendSaleSpecials(int saleRow, int autoNumber, int cellar)
{
    fOpenQuery(QStringLiteral("SELECT Clr.SP_SendSpecialToCellar(?, ?, ?, ?)"),
               {Session.CompanyCode, saleRow, autoNumber, cellar});
}
