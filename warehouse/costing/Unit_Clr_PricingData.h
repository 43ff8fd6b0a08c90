#pragma once

// The pricing of items as the server does it (Clr.SP_PriceItem, Clr.SP_ObjectPrice_Rollback,
// Clr.SP_RoundPrice): what the pricing launcher lists, and one item's pricing, take-back or rounding on a
// given connection, each in a transaction of its own.

#include <QList>
#include <QSqlDatabase>
#include <QString>

// One item of a warehouse that has confirmed documents in the fiscal year.
struct PricingItem
{
    int RNCellar = 0;
    QString CodeCellar;
    QString NameCellar;
    int RNObject = 0;
    QString CodeObject;
    QString NameObject;
    QString NameKind;
    QString TechnicalSpecs;
    QString EndDocument; // latest document date
    QString EndConfirm;  // latest date already valued by the run (the fiscal year's start when none)
    bool Election = false;
};

struct PricingCellar
{
    int RNCellar = 0;
    QString CodeCellar;
    QString NameCellar;
};

// What a run does with each item.
enum class PricingMode
{
    Price = 1,
    TakeBack = 0,
    Round = 5
};

namespace PricingData {
// The items of the session's company per warehouse with confirmed documents (kinds other than 1162 and
// 1163) in the fiscal year, by warehouse code; with standardOnly, only items valued at standard rates. With
// products, the items of receipts from production, of the station (a cost centre) when it is not 0; a
// warehouse without them comes as one row of item 0.
QList<PricingItem> fItems(const QString &fiscalYear, bool standardOnly, bool products = false,
                          int station = 0);
// The warehouses of those items, in their order.
QList<PricingCellar> fCellars(const QList<PricingItem> &items);
// One item of a warehouse on the connection db: the messages for the user (empty when there are none).
// A failure of the server is thrown as SqlError.
QString fRunItem(const QSqlDatabase &db, PricingMode mode, int cellar, int object, const QString &date,
                 bool actual, bool returnFirst);
} // namespace PricingData
