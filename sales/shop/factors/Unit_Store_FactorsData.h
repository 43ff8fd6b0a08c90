#pragma once

// The amount factors and the discount of an older shop sale, over their server functions: the server values
// every factor (the sales' factor evaluation) and stores what it found; the client only chooses a factor and
// the parameters the user typed. A refusal throws SaleDocumentRefused with the server's message, any other
// failure SqlError. Company and user come from the session on the server.

#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// One row of a factor on a sale: the sale's row, its base, the parameter and the factor's amount.
struct StoreFactorRow
{
    int Radif = 0;
    int RefBelong = 0;
    int IndexType = 0; // 1 addition, 2 deduction, 3 neutral
    QString SumAmount;
    QString Amount;
    QString AmountBelong;
    bool IsChange = false;
};

// A parameter the user set by hand on one row.
struct StoreFactorParameter
{
    int Radif = 0;
    QString Parameter;
};

// A gift the sale's quantity factors give with no price: its sold row, factor, item and name, and the price
// the user typed for it.
struct StoreUnpricedGift
{
    int Sold = 0;
    int Belong = 0;
    int Gift = 0;
    QString Name;
    QString Rate;
};

// The version of each older shop sale (sal.storesal) as this session's windows on it, the till and the factor
// windows it opens, read it: every step sends the version held and holds the one after it, read in the step's
// own transaction, so that another cashier's change in between refuses the step (fChangedElsewhere).
namespace StoreSaleVersion {
// Holds the version read with the sale (null: a sale the till started and has not stored yet).
void pHold(int recNo, const QVariant &version);
// Reads the sale's version as stored now and holds it (null for a sale not stored), before the sale itself
// is read again.
void pRead(int recNo);
// Runs a step on the sale with the held version as its last argument, holding the version after it.
PgResult fStep(int recNo, const QString &sql, QVariantList values);
} // namespace StoreSaleVersion

namespace StoreFactorsData {
// The rows factor belong would have on sale recNo with the parameters given (parameter empty: none for all
// rows), as a save would store them.
QList<StoreFactorRow> fValued(int recNo, int belong, const QString &parameter = {},
                              const QList<StoreFactorParameter> &rows = {});
// Stores factor belong on the sale with those parameters: the rows stored.
int fSave(int recNo, int belong, const QString &parameter = {}, const QList<StoreFactorParameter> &rows = {});
// Takes factor belong off the sale: whether the sale held it.
bool fDelete(int recNo, int belong);
// The cashier's discount, an amount or a percentage (the other empty): the discount factor's rows stored.
int fDiscount(int recNo, const QString &amount, const QString &percent);
// The gifts of the sale's quantity factors valued afresh and stored (the mandatory ones, those the sale
// holds, belong added or with drop taken off; belong 0 none), a gift no declaration prices at the price
// typed in rates (else the one it was stored with): the gifts stored.
int fSaveGifts(int recNo, int belong = 0, bool drop = false, const QList<StoreUnpricedGift> &rates = {});
// Changes the gift in gift row giftRadif by hand (warehouse, item, unit, quantity; rate the price typed for a
// new item no declaration prices, empty for none) and values the sale's gifts again: the gifts stored. The
// change is kept when the gifts are valued again, and the gift row stays in the sale when its factor no
// longer gives it or is taken off. A new item without a price is refused with its name in the detail's
// "giftprice" (as the sale document's save refuses it).
int fChangeGift(int recNo, int giftRadif, int cellar, int object, int scruple, const QString &qty,
                const QString &rate = {});
// The gifts that saving so would find no price for.
QList<StoreUnpricedGift> fUnpricedGifts(int recNo, int belong = 0, bool drop = false);
// The names of the company's active discount factors, the first of each kind: the amount's (IndexSpecial 4)
// and the percentage's (5); empty where none.
void pDiscountNames(QString *amount, QString *percent);

// What the factor windows show of factor belong: code, name, value kind (1 amount, 2 percentage, 3 rate,
// else a parameter), mandatory (IndexDocumentUse 1) and definite (IndexAmountType 1).
struct FactorDefinition
{
    QString code, name;
    int indexValue = 0, documentUse = 0, amountType = 0;
};
std::optional<FactorDefinition> fDefinition(int belong);
// The amount factors sale recNo holds, each once, with the texts of their kinds and their total.
SqlStatement fAmountFactors(int recNo);
// The rows of amount factor belong on the sale as the server values them with the parameters given (null:
// none), each with the sale's row it lies on.
SqlStatement fAmountRows(int recNo, int belong, const QVariant &parameter, const QVariant &rowsJson);
// The optional amount factors (gift factors with gifts) the sale may take: active, a condition on the sale's
// date, not held by it yet.
SqlStatement fAmountChoices(int recNo);
// The gift factors sale recNo holds, each once, with the texts of their kinds.
SqlStatement fGiftFactors(int recNo);
// The gifts of factor belong on the sale, with the sold row each was given for.
SqlStatement fGiftRows(int recNo, int belong);
SqlStatement fGiftChoices(int recNo);
// The units of the item (kind 0) or service (1) object: its main unit first.
IdNames fGiftUnits(int object, int kind);
} // namespace StoreFactorsData
