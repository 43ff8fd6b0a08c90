#pragma once

// The pricing of items as the server does it (Clr.SP_PriceItem, Clr.SP_ObjectPrice_Rollback,
// Clr.SP_RoundPrice): one item's pricing, take-back or rounding on a given connection, each in a
// transaction of its own.

#include <QSqlDatabase>
#include <QString>

// What a run does with each item.
enum class PricingMode
{
    Price = 1,
    TakeBack = 0,
    Round = 5
};

namespace PricingData {
// One item of a warehouse on the connection db: the messages for the user (empty when there are none).
// A failure of the server is thrown as SqlError.
QString fRunItem(const QSqlDatabase &db, PricingMode mode, int cellar, int object, const QString &date,
                 bool actual, bool returnFirst);
} // namespace PricingData
