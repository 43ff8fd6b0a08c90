#include "invoices/Unit_Buy_BuyDailyPriceData.h"

#include "data/Session.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace {
QVariantMap fObject(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object().toVariantMap();
}
} // namespace

InvoicePriceLoaded BuyDailyPriceData::fLoad(int drecno)
{
    const PgResult result =
        CellarDocumentsData::fCall(QStringLiteral("SELECT dbo.Fun_Buy_InvoicePriceLoad(?)::text"), {drecno});
    InvoicePriceLoaded loaded;
    if (result.rows() == 0) return loaded;
    const QVariantMap all = fObject(result.text(0, 0));
    loaded.Price = all.value(QStringLiteral("price")).toMap();
    loaded.Stamp = all.value(QStringLiteral("stamp")).toString();
    loaded.Qty = Decimal::fromText(all.value(QStringLiteral("qty")).toString()).value_or(Decimal());
    loaded.Refusal = all.value(QStringLiteral("refusal")).toString();
    return loaded;
}

QVariantMap BuyDailyPriceData::fFigures(const QVariantMap &typed)
{
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral("SELECT Clr.Fun_PriceTotals(?::jsonb)::text"), {CellarDocumentsData::fJson(typed)});
    return result.rows() > 0 ? fObject(result.text(0, 0)) : QVariantMap();
}

InvoicePriceResult BuyDailyPriceData::fSavePrice(int drecno, int loadedState,
                                                 const InvoicePriceLoaded &loaded, const QVariantMap &typed)
{
    QVariantMap sent = typed;
    sent.insert(QStringLiteral("recno"), loaded.fRecNo());
    sent.insert(QStringLiteral("stamp"), loaded.Stamp);
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral("SELECT * FROM dbo.SP_Buy_SaveInvoicePrice(?, ?, ?::jsonb)"),
        {drecno, loadedState, CellarDocumentsData::fJson(sent)});
    InvoicePriceResult r;
    if (result.rows() == 0) return r;
    r.PriceRecNo = result.text(0, 0).toInt();
    r.SumTot = Money::fromText(result.text(0, 1)).value_or(Money());
    r.RateActual = Money::fromText(result.text(0, 2)).value_or(Money());
    r.DIndexState = result.text(0, 3).toInt();
    r.IndexState = result.text(0, 4).toInt();
    return r;
}

int BuyDailyPriceData::fDeletePrice(int drecno, int loadedState, const InvoicePriceLoaded &loaded)
{
    const PgResult result =
        CellarDocumentsData::fCall(QStringLiteral("SELECT dbo.SP_Buy_DeleteInvoicePrice(?, ?, ?, ?)"),
                                   {drecno, loadedState, loaded.fRecNo(), loaded.Stamp});
    return result.rows() > 0 ? result.text(0, 0).toInt() : 0;
}

int BuyDailyPriceData::fInvoiceState(int recNo)
{
    return fSqlValue(QStringLiteral("SELECT IndexState FROM Tbl_Clr_HeadDocument WHERE Company = ? AND "
                                    "RecNo = ?"),
                     {Session.CompanyCode, recNo})
        .toInt();
}

SqlStatement BuyDailyPriceData::fContractRate(int drecno)
{
    return {QStringLiteral("SELECT trim_scale(Clr.Fun_PriceContractRate(?, ?))"),
            {drecno, Session.CompanyCode}};
}

SqlStatement BuyDailyPriceData::fConsignorPick()
{
    return {
        QStringLiteral("SELECT RecNo, CodeFormal, NameFormal FROM View_Acc_ListFormal WHERE Company = ? AND "
                       "Active = 1 AND StateFormal IN (2, 3) ORDER BY CodeFormal"),
        {Session.CompanyCode}};
}

BuyDailyPriceData::Names BuyDailyPriceData::fNames(int consignor, int valuta)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT (SELECT f.CodeFormal FROM View_Acc_ListFormal f WHERE f.Company = ? AND "
                       "f.RecNo = ? LIMIT 1), (SELECT v.NameValuta FROM Tbl_Acc_DefineValuta v WHERE "
                       "v.Company = ? AND v.RecNo = ?)"),
        {Session.CompanyCode, consignor, Session.CompanyCode, valuta});
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString()};
}
