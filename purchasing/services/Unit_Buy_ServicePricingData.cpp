#include "services/Unit_Buy_ServicePricingData.h"

#include "data/Session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace {
Money fMoney(const QString &text)
{
    return Money::fromText(text).value_or(Money());
}

ServicePriceResult fPriceResult(const PgResult &result)
{
    ServicePriceResult r;
    if (result.rows() == 0) return r;
    r.PriceRecNo = result.text(0, 0).toInt();
    r.SumTot = fMoney(result.text(0, 1));
    r.RateActual = fMoney(result.text(0, 2));
    r.DIndexState = result.text(0, 3).toInt();
    r.IndexState = result.text(0, 4).toInt();
    r.PricerID = result.text(0, 5).toInt();
    return r;
}
} // namespace

int BuyServicePricing::fStoredState(int recNo)
{
    return fSqlValue(
               QStringLiteral("SELECT IndexState FROM Tbl_Buy_HeadDocument WHERE Company = ? AND RecNo = ?"),
               {Session.CompanyCode, recNo})
        .toInt();
}

QVariantMap BuyServicePricing::fFigures(int kind, const QVariantMap &typed)
{
    const PgResult result =
        CellarDocumentsData::fCall(QStringLiteral("SELECT dbo.Fun_Buy_PriceFigures(?, ?, ?::jsonb)::text"),
                                   {Session.CompanyCode, kind, CellarDocumentsData::fJson(typed)});
    if (result.rows() == 0) return {};
    return QJsonDocument::fromJson(result.text(0, 0).toUtf8()).object().toVariantMap();
}

QString BuyServicePricing::fPriceRefusal(int drecno, const QString &action)
{
    const PgResult result =
        CellarDocumentsData::fCall(QStringLiteral("SELECT dbo.Fun_Buy_PriceRefusal(?, ?)"), {drecno, action});
    return result.rows() > 0 ? result.text(0, 0) : QString();
}

ServicePriceResult BuyServicePricing::fSavePrice(int drecno, int loadedState, const QVariantMap &typed)
{
    return fPriceResult(
        CellarDocumentsData::fCall(QStringLiteral("SELECT * FROM dbo.SP_Buy_SavePrice(?, ?, ?::jsonb)"),
                                   {drecno, loadedState, CellarDocumentsData::fJson(typed)}));
}

ServicePriceResult BuyServicePricing::fDeletePrice(int drecno, int loadedState, int loadedPrice)
{
    return fPriceResult(CellarDocumentsData::fCall(
        QStringLiteral("SELECT * FROM dbo.SP_Buy_DeletePrice(?, ?, ?)"), {drecno, loadedState, loadedPrice}));
}

QList<ServiceDeduction> BuyServicePricing::fDeductions(int recNo, int kind)
{
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral("SELECT AdvertRecNo, DeductionsTitle, Rate, Proposed, Saved, Saved IS NOT NULL"
                       " FROM dbo.Fun_Buy_DocumentDeductions(?, ?)"),
        {recNo, kind == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(kind)});
    QList<ServiceDeduction> list;
    for (int r = 0; r < result.rows(); ++r) {
        ServiceDeduction d;
        d.AdvertRecNo = result.text(r, 0).toInt();
        d.DeductionsTitle = result.text(r, 1);
        d.Rate = fMoney(result.text(r, 2));
        d.Proposed = fMoney(result.text(r, 3));
        d.SumDeductions = fMoney(result.text(r, 4));
        d.Saved = result.text(r, 5) == QLatin1String("t");
        list << d;
    }
    return list;
}

Money BuyServicePricing::fAllocateDeductions(int recNo, int loadedState,
                                             const std::optional<QList<ServiceDeduction>> &chosen)
{
    QVariant json(QMetaType(QMetaType::QString));
    if (chosen) {
        QJsonArray array;
        for (const ServiceDeduction &d : *chosen)
            array.append(QJsonObject{{QStringLiteral("advertrecno"), d.AdvertRecNo},
                                     {QStringLiteral("sumdeductions"), d.SumDeductions.toString()}});
        json = QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
    }
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral("SELECT dbo.SP_Buy_AllocateDeductions(?, ?, ?::jsonb)"), {recNo, loadedState, json});
    return result.rows() > 0 ? fMoney(result.text(0, 0)) : Money();
}

void BuyServicePricing::pRemoveDeductions(int recNo, int loadedState)
{
    CellarDocumentsData::fCall(QStringLiteral("SELECT dbo.SP_Buy_RemoveDeductions(?, ?)"),
                               {recNo, loadedState});
}

SqlStatement BuyServicePricing::fDeductionPick(int recNo, int kind)
{
    return {QStringLiteral("SELECT AdvertRecNo, DeductionsTitle, trim_scale(Rate) AS Rate"
                           " FROM dbo.Fun_Buy_DocumentDeductions(?, ?)"),
            {recNo, kind}};
}

ServiceSurveyPrice BuyServicePricing::fSurveyPrice(int drecno)
{
    QSqlQuery survey = fOpenQuery(QStringLiteral("SELECT Date, Tot FROM Tbl_Buy_DetailPrice WHERE Company = ?"
                                                 " AND RefRecNo = ? AND IndexKind = 1 ORDER BY Priority, "
                                                 "RecNo LIMIT 1"),
                                  {Session.CompanyCode, drecno});
    if (!survey.next()) return {};
    return {true, survey.value(0).toString(), survey.value(1)};
}

ServiceStoredPrice BuyServicePricing::fStoredPrice(int drecno)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT p.RecNo, p.FactorNo, p.FactorDate, p.RateFactor, p.TotFactor, p.RialDiscount,"
                       " p.CentDiscount, p.Other, p.Prepayment, p.Tax, p.RialTax, p.Toll, p.RialToll,"
                       " p.RialDiscountGeneric, p.RefValuta, p.SumTotValuta, p.Valuta_Rate, v.NameValuta"
                       " FROM Tbl_Buy_DetailPrice p LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = p.Company"
                       " AND v.RecNo = p.RefValuta WHERE p.Company = ? AND p.RefRecNo = ? AND p.IndexKind = 2"
                       " ORDER BY p.Priority DESC, p.RecNo DESC LIMIT 1"),
        {Session.CompanyCode, drecno});
    ServiceStoredPrice price;
    if (!q.next()) return price;
    price.RecNo = q.value(0).toInt();
    price.FactorNo = q.value(1).toString();
    price.FactorDate = q.value(2).toString();
    for (int column = 3; column <= 13; ++column)
        price.Figures << q.value(column);
    price.RefValuta = q.value(14).toInt();
    price.NameValuta = q.value(17).toString();
    price.SumTotValuta = q.value(15);
    price.ValutaRate = q.value(16);
    return price;
}

SqlStatement BuyServicePricing::fTreatyRate(const QVariant &treaty, const QVariant &service)
{
    return {QStringLiteral("SELECT trim_scale(dbo.Fun_Buy_TreatyRate(?, ?))"), {treaty, service}};
}
