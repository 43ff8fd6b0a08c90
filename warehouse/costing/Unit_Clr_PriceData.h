#pragma once

// Prices of warehouse document rows set by hand, as the server keeps them: the totals of an actual price,
// saving and removing a price (each one transaction with the price rows, the stock card, its layers and the
// states), the spread of a document-wide freight or discount, and the quantity confirmation of chosen
// warehouses and document kinds. Refusals throw CellarDocumentRefused with the message to show; any other
// failure SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantMap>

enum class PriceKind
{
    Survey = 1,
    Actual = 2,
    Repair = 3
};

// What a document-wide amount is spread as, and by what.
enum class SpreadMode
{
    Freight = 1,
    Discount = 3
};
enum class SpreadBasis
{
    Quantity = 1,
    Amount = 2,
    Equal = 3
};

struct SavedPrice
{
    int RecNo = 0;
    QString SumTot;
    QString Tot;
    QString RialTax;
    QString RialToll;
    int RowState = 0;
};

namespace PriceData {
// The totals of an actual price from the values typed (keys as the price row's columns): RialCentDiscount,
// Net, RialTax, RialToll, SumTot and SumTotal, as texts.
QVariantMap fTotals(const QVariantMap &values);
// The totals of a correction of row drecno being typed (price: the correction edited, 0 for a new one):
// SumTot, RialTax, RialToll and Tot, as texts.
QVariantMap fRepairTotals(int drecno, int price, const QVariantMap &values);
// Saves the price of kind of document row drecno (price: the price row edited, 0 for a new one; version:
// the edited row's version as read with it, the save refused when it moved since).
SavedPrice fSave(int drecno, PriceKind kind, int price, const QVariantMap &values,
                 const QVariant &version = {});
// Why a price of kind of row drecno may not be entered or changed now (price: the one shown, 0 for a new
// one), empty when it may.
QString fEditRefusal(int drecno, PriceKind kind, int price);
// What the row's item cost before it: the last purchase rate, currency rate and currency name, final rate,
// issue rate and estimated rate, as texts (0 for none), and its sale price announcement (empty for none).
QStringList fReference(int drecno);
// Removes a price row; the document row's new state.
int fDelete(int price);
// Spreads total over the document's actual prices (the shares in row order), or takes the spread back
// when total is empty.
QStringList fSpread(int head, SpreadMode mode, SpreadBasis basis, const QString &total);
// Confirms (or, with cancel, takes back) the quantities of the (warehouse, kind) pairs of the session's
// fiscal year up to (from) date; the number of rows changed.
int fConfirmValue(const QString &date, const QList<QPair<int, int>> &pairs, bool cancel);

// The price windows' reads; each throws SqlError unless it says otherwise.
// The rows of a document with their items, in row order.
SqlStatement fRows(int head);
// The currencies by title.
KeyNames fCurrencies();
// A document's kind and date; 0 and empty when there is none. They do not throw.
int fDocumentKind(int head);
QString fDocumentDate(int head);
// Every kind's price rows of a document row in kind and priority order, each with the version its save
// sends back.
QList<QSqlRecord> fStoredPrices(const QVariant &drecno);
// A detail account's code by its key; empty when none. Does not throw.
QString fDetailCode(int recNo);
// The date (ten characters) of the row's last estimated price and the rate of its purchase contract; empty
// when none. They do not throw.
QString fLastPriceDate(const QVariant &drecno);
QString fContractRate(const QVariant &drecno);
// The document-wide amount stored for a spread (Tot and its basis IndexCost); false when none is.
bool fStoredSpread(int head, SpreadMode mode, QString *total, int *basis);
// The stock card's rows of a document row.
SqlStatement fCardexRows(const QVariant &drecno);
// The workbook's prices of a document (the rows as the import reads them); the refused rows.
QList<QVariantMap> fImportPrices(int head, const QList<QVariantMap> &rows);
} // namespace PriceData
