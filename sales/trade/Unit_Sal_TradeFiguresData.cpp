#include "trade/Unit_Sal_TradeFiguresData.h"

#include "data/Unit_Sql.h"

#include <QSqlQuery>

namespace {
Money fTradeFigureMoney(const QVariant &value)
{
    return Money::fromText(value.toString()).value_or(Money());
}
} // namespace

QList<TradeCellarStock> fItemStock(int item, const QString &serial)
{
    QList<TradeCellarStock> stock;
    if (item == 0) return stock;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RNCellar, CodeCellar, NameCellar, OnHand, Reserved"
                                            " FROM Sal.Fun_RowStock(?, ?)"),
                             {item, serial.trimmed().isEmpty() ? QVariant() : QVariant(serial.trimmed())});
    while (q.next())
        stock.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), fTradeFigureMoney(q.value(3)),
                      fTradeFigureMoney(q.value(4))});
    return stock;
}

std::optional<Money> fLastPurchaseRate(int item, bool mainUnit)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Sal.Fun_LastPurchaseRate(?, ?)"), {item, mainUnit});
    if (!q.next() || q.value(0).isNull()) return std::nullopt;
    return fTradeFigureMoney(q.value(0));
}
