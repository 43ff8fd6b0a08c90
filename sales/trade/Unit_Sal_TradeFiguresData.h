#pragma once

// The data layer of the trade rows' figures (TSal_TradeFigures): an item's stock per warehouse and what open
// sale documents reserve of it (Sal.Fun_RowStock), and the last purchase price
// (Sal.Fun_LastPurchaseRate), all read as the session's user.

#include "text/Money.h"

#include <QList>
#include <QString>
#include <optional>

// One warehouse's figures of an item.
struct TradeCellarStock
{
    int cellar = 0; // 0: reservations of rows that name no warehouse
    QString code;
    QString name;
    Money onHand;
    Money reserved;
};

// The item's figures per warehouse the user reads (one query); p_serial restricts them to one attribute
// text. Throws SqlError.
QList<TradeCellarStock> fItemStock(int item, const QString &serial = {});
// The item's last purchase unit price in the main or second unit; nullopt when the user may not see it.
std::optional<Money> fLastPurchaseRate(int item, bool mainUnit);
