// The trade rows' amounts and prices: a row's amounts from its quantity, price and currency, its price and
// factors through the window's hooks, the rows priced again, and the rows' totals.

#include "trade/Unit_Sal_TradeRows.h"

#include "forms/Unit_MyMsgDialog.h"
#include "trade/Unit_Sal_TradeRowFields.h"
#include "trade/Unit_Sal_TradeRowsData.h"

#include <QScopedValueRollback>

using namespace TradeRowFields;

namespace {
bool fWholeAboveZero(Decimal value)
{
    return Exact(value).convert(0) > Money();
}
} // namespace

void TSal_TradeRows::pAmounts(const QString &word)
{
    if (ADO_Exportation.isEmpty()) return;
    const Decimal qty = fDecimal(QStringLiteral("Qty"));
    const Money rate = fMoney(QStringLiteral("Rate"));
    const Money curRate = fMoney(QStringLiteral("CurRate"));
    const Decimal exchange = fDecimal(QStringLiteral("CurEqualRate"));
    auto rial = [&](Money cur) {
        const Money r = fRialRate(cur, exchange);
        return QList<std::pair<QString, QVariant>>{{QStringLiteral("Rate"), r.toString()},
                                                   {QStringLiteral("Amount"), fRowAmount(qty, r).toString()}};
    };
    if (word == QLatin1String("Rate")) {
        pSetValue(QStringLiteral("Amount"), fRowAmount(qty, rate).toString());
    } else if (word == QLatin1String("Amount")) {
        if (const std::optional<Money> r =
                fRateOfAmount(fMoney(QStringLiteral("Amount")), qty, vSettings.ratePlaces))
            pSetValue(QStringLiteral("Rate"), r->toString());
    } else if (word == QLatin1String("CurRate") || word == QLatin1String("CurAmount")) {
        Money cur = curRate;
        QList<std::pair<QString, QVariant>> values;
        if (word == QLatin1String("CurRate")) {
            values.append({QStringLiteral("CurAmount"), fRowCurAmount(qty, cur).toString()});
            if (cur <= Money()) values.append({QStringLiteral("CurEqualRate"), QStringLiteral("0")});
        } else if (const std::optional<Money> r =
                       fCurRateOfAmount(fMoney(QStringLiteral("CurAmount")), qty)) {
            cur = *r;
            values.append({QStringLiteral("CurRate"), cur.toString()});
        }
        if (fWholeAboveZero(exchange) && !(word == QLatin1String("CurRate") && cur <= Money()))
            values += rial(cur);
        pSetValues(values);
    } else if (word == QLatin1String("CurEqualRate")) {
        if (!fWholeAboveZero(exchange)) return;
        if (curRate <= Money()) {
            pSetValue(QStringLiteral("CurEqualRate"), QStringLiteral("0"));
            return;
        }
        pSetValues(rial(curRate));
    }
}

TradePriceRequest TSal_TradeRows::fPriceRequest() const
{
    TradePriceRequest request;
    request.row = ADO_Exportation.value(F_Row).toInt();
    request.kind = ADO_Exportation.value(QStringLiteral("DRefServiceName")).toInt();
    request.item = ADO_Exportation.value(QStringLiteral("RNObject")).toInt();
    request.unit = ADO_Exportation.value(QStringLiteral("RNScruple")).toInt();
    request.cellar = ADO_Exportation.value(QStringLiteral("RNCellar")).toInt();
    request.qty = fDecimal(QStringLiteral("Qty"));
    request.priQty = fDecimal(QStringLiteral("PriQty"));
    request.forQty = fDecimal(QStringLiteral("ForQty"));
    request.valuta = ADO_Exportation.value(QStringLiteral("RNValuta")).toInt();
    request.saleMethod = ADO_Exportation.value(QStringLiteral("DRefSaleMethod")).toInt();
    request.deliverySite = ADO_Exportation.value(QStringLiteral("DRefDeliverySite")).toInt();
    request.saleCenter = ADO_Exportation.value(QStringLiteral("DRefSaleCenter")).toInt();
    request.rate = fMoney(QStringLiteral("Rate"));
    request.curRate = fMoney(QStringLiteral("CurRate"));
    request.refSalePrice = ADO_Exportation.value(QStringLiteral("RefSalePrice")).toInt();
    return request;
}

void TSal_TradeRows::pSalePrice()
{
    try {
        pPriceRow();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TSal_TradeRows::pPriceRow()
{
    if (!vHooks.price || vSettings.pricedEarlier != 0 || ADO_Exportation.isEmpty()) return;
    if (ADO_Exportation.value(QStringLiteral("RNObject")).toInt() == 0) return;
    const TradePriceRequest request = fPriceRequest();
    const std::optional<TradePrice> price = vHooks.price(request);
    if (!price) return;
    pSetValues({{QStringLiteral("Rate"), price->rate.toString()},
                {QStringLiteral("CurRate"), price->curRate.toString()},
                {QStringLiteral("RefSalePrice"),
                 price->refSalePrice == 0 ? QVariant() : QVariant(price->refSalePrice)},
                {QStringLiteral("EditRate"), price->editRate ? 1 : 0},
                {QStringLiteral("EditCurRate"), price->editCurRate ? 1 : 0}});
    pAmounts(QStringLiteral("Rate"));
    pAmounts(QStringLiteral("CurRate"));
}

void TSal_TradeRows::pRowFactors()
{
    if (!vHooks.rowFactors || ADO_Exportation.isEmpty()) return;
    if (ADO_Exportation.value(QStringLiteral("RNObject")).toInt() == 0) return;
    const Money amount = fMoney(QStringLiteral("Amount"));
    const std::optional<TradeRowFactors> factors = vHooks.rowFactors(fPriceRequest(), amount);
    if (!factors) return;
    pSetValues({{QStringLiteral("Discount"), factors->discount.toString()},
                {QStringLiteral("Addition"), factors->addition.toString()}});
}

void TSal_TradeRows::pRefreshPrices()
{
    if (!ADO_Exportation.isOpen() || ADO_Exportation.isEmpty()) return;
    ADO_Exportation.checkBrowseMode();
    const QScopedValueRollback<bool> completing(vCompleting, true);
    const int current = ADO_Exportation.recNo();
    for (int r = 1; r <= ADO_Exportation.recordCount(); ++r) {
        ADO_Exportation.setRecNo(r);
        if (ADO_Exportation.value(QStringLiteral("IsGift")).toInt() != 0 ||
            ADO_Exportation.value(QStringLiteral("DIndexStatus")).toInt() > 1)
            continue;
        try {
            pPriceRow();
            pRowFactors();
        } catch (const SqlError &error) {
            // One message for the rows, not one per row.
            pMsgSqlError(error);
            break;
        }
    }
    if (current > 0) ADO_Exportation.setRecNo(current);
    pMovedTo();
    Q_EMIT totalsChanged();
}

namespace {
Money fSum(const DataSet &rows, const QString &field)
{
    Money sum;
    if (!rows.isOpen()) return sum;
    for (int r = 0; r < rows.recordCount(); ++r) {
        QString text = rows.valueAt(r, field).toString();
        text.remove(u',');
        sum += Money::fromText(text.trimmed()).value_or(Money());
    }
    return sum;
}
} // namespace

Money TSal_TradeRows::fSumAmount() const
{
    return fSum(ADO_Exportation, QStringLiteral("Amount"));
}

Money TSal_TradeRows::fSumCurAmount() const
{
    return fSum(ADO_Exportation, QStringLiteral("CurAmount"));
}

Money TSal_TradeRows::fSumDiscount() const
{
    return fSum(ADO_Exportation, QStringLiteral("Discount"));
}

Money TSal_TradeRows::fSumAddition() const
{
    return fSum(ADO_Exportation, QStringLiteral("Addition"));
}
