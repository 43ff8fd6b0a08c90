#include "Unit_Sal_PriceChoice.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QVariant>

namespace {
QJsonValue fKey(int value)
{
    return value == 0 ? QJsonValue() : QJsonValue(value);
}

Money fMoney(const QVariant &value)
{
    return value.isNull() ? Money() : Money::fromText(value.toString()).value_or(Money());
}
} // namespace

QList<SalePrice> fSalePrices(const QList<SalePriceRow> &rows, const QSqlDatabase &db)
{
    QList<SalePrice> prices(rows.size());
    if (rows.isEmpty()) return prices;
    QJsonArray input;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const SalePriceRow &r = rows.at(i);
        input.append(QJsonObject{{QStringLiteral("Idx"), int(i)},
                                 {QStringLiteral("KindOfService"), r.KindOfService},
                                 {QStringLiteral("RNObject"), r.RNObject},
                                 {QStringLiteral("RNScruple"), r.RNScruple},
                                 {QStringLiteral("Qty"), r.Qty.toString()},
                                 {QStringLiteral("DocumentDate"), r.DocumentDate},
                                 {QStringLiteral("RefCustomer"), r.RefCustomer},
                                 {QStringLiteral("GroupCustomer"), r.GroupCustomer},
                                 {QStringLiteral("RefSaleCenter"), fKey(r.RefSaleCenter)},
                                 {QStringLiteral("RefSaleMethod"), fKey(r.RefSaleMethod)},
                                 {QStringLiteral("RefProcess"), fKey(r.RefProcess)},
                                 {QStringLiteral("RNValuta"), fKey(r.RNValuta)},
                                 {QStringLiteral("MasterRNObject"), fKey(r.MasterRNObject)}});
    }
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT Idx, DRecNo, IndexTypePrice, Rate, RefGroup, RefCustomer, StartDate, DocumentNo, "
            "RefRecNo FROM Sal.Fun_SalePrices(?::jsonb)"),
        {QString::fromUtf8(QJsonDocument(input).toJson(QJsonDocument::Compact))}, db);
    while (q.next()) {
        const int idx = q.value(0).toInt();
        if (idx < 0 || idx >= prices.size() || q.value(1).isNull()) continue;
        SalePrice &p = prices[idx];
        p.DRecNo = q.value(1).toInt();
        p.IndexTypePrice = q.value(2).toInt();
        p.Rate = fMoney(q.value(3));
        p.RefGroup = q.value(4).toInt();
        p.RefCustomer = q.value(5).toInt();
        p.StartDate = q.value(6).toString();
        p.DocumentNo = q.value(7).toInt();
        p.RefRecNo = q.value(8).toInt();
    }
    return prices;
}

SalePrice fSalePrice(const SalePriceRow &row, const QSqlDatabase &db)
{
    return fSalePrices({row}, db).value(0);
}

SalePrice fLastSalePrice(int kind, int object, int scruple, int valuta, const QString &date, bool before,
                         int process, const QSqlDatabase &db)
{
    SalePrice p;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT DRecNo, IndexTypePrice, Rate, StartDate, DocumentNo "
                                            "FROM Sal.Fun_LastSalePrice(?, ?, ?, ?, ?, ?, ?)"),
                             {kind, object, scruple, valuta == 0 ? QVariant() : QVariant(valuta), date,
                              before, process == 0 ? QVariant() : QVariant(process)},
                             db);
    if (q.next()) {
        p.DRecNo = q.value(0).toInt();
        p.IndexTypePrice = q.value(1).toInt();
        p.Rate = fMoney(q.value(2));
        p.StartDate = q.value(3).toString();
        p.DocumentNo = q.value(4).toInt();
    }
    return p;
}

Money fCustomRound(const Money &value, const Money &base, CustomRound mode)
{
    if (!(Money() < base)) return value;
    const Exact quotient = Exact(value) / Exact(base);
    const Money one = *Money::fromText(u"1");
    Exact steps = quotient.truncated();
    switch (mode) {
    case CustomRound::Nearest:
        steps = Exact(quotient.convert(0));
        break;
    case CustomRound::Up:
        if (steps < quotient) steps = steps + Exact(one);
        break;
    case CustomRound::Down:
        if (quotient < steps) steps = steps - Exact(one);
        break;
    }
    return (steps * Exact(base)).convert(Money::Decimals);
}
