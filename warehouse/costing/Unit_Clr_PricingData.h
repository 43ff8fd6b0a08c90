#pragma once

// The pricing of items as the server does it (Clr.SP_PriceItems, Clr.SP_PriceItem,
// Clr.SP_ObjectPrice_Rollback, Clr.SP_RoundPrice): a batch of items priced in one call, or one item's
// pricing, take-back or rounding on a given connection, each in a transaction of its own.

#include <QList>
#include <QSqlDatabase>
#include <QString>

// What a run does with each item.
enum class PricingMode
{
    Price = 1,
    TakeBack = 0,
    Round = 5
};

// An item of a pricing batch as the server left it: passed by (Skipped), its messages when it stopped (it
// was then left as it was), or the error it failed with (Failure: the batch ended with it).
struct PricedItem
{
    int RNObject = 0;
    bool Skipped = false;
    QString Messages;
    QString Failure;
};

namespace PricingData {
// Names the run's station on its connection db (Clr.SP_SetPricingStation); the server's words when it
// failed, else empty.
QString fSetStation(const QSqlDatabase &db, int station);
// The run window's list of the items gone through (Code, Name, PriNameScruple), empty at first.
QString fNoRunRowsSql();

// How many items of one warehouse a run of that many tasks values in one call of the server: a twentieth
// of the run, so that its gauge moves in twenty steps at least and a stop waits for no more than a
// twentieth of it (a short run goes item by item), and at most 100, enough for the tables' triggers and row
// history to run once for many items.
int fBatchItems(int tasks);

// Items of one warehouse priced up to a date in one call and one transaction (Clr.SP_PriceItems), those the
// run passes by named as such; each item is written whole or left as it was. The items after one that
// failed are not in the result. A failure of the call itself is thrown as SqlError.
QList<PricedItem> fPriceBatch(const QSqlDatabase &db, int cellar, const QList<int> &objects,
                              const QString &date, bool actual);

// One item of a warehouse on the connection db: the messages for the user (empty when there are none).
// A failure of the server is thrown as SqlError.
QString fRunItem(const QSqlDatabase &db, PricingMode mode, int cellar, int object, const QString &date,
                 bool actual, bool returnFirst);
} // namespace PricingData
