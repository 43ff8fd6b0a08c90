#pragma once

// The pricing steps of purchase invoice rows, which the invoice's pricing window calls: the row's actual
// price as stored (with its stamp and why it may not change now), the figures worked out from what was
// typed (the costing's one rule, Clr.Fun_PriceTotals), and the price saved or removed. Every call is one
// server function on the main connection (company and user from the session, right 2150; the item's
// pricing lock, the row and the invoice locked, their states read again), in the caller's transaction when
// one is open, else in its own. A refusal throws CellarDocumentRefused with the message to show; any
// other failure SqlError.

#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "text/Money.h"

#include <QString>
#include <QVariantMap>

// A row's actual price as the window loads it: the price row's columns in lower case (empty before one is
// saved), its stamp, the row's quantity, and the refusal of a change (empty when it may change).
struct InvoicePriceLoaded
{
    QVariantMap Price;
    QString Stamp;
    Decimal Qty;
    QString Refusal;
    int fRecNo() const { return Price.value(QStringLiteral("recno")).toInt(); }
};

// What a price step leaves: the actual price row, its cost, the row's rate and state, the invoice's state.
struct InvoicePriceResult
{
    int PriceRecNo = 0;
    Money SumTot;
    Money RateActual;
    int DIndexState = 0;
    int IndexState = 0;
};

class BuyDailyPriceData
{
public:
    static constexpr int RightPricing = 2150;

    static InvoicePriceLoaded fLoad(int drecno);
    // The figures of what is typed (keys as the price row's columns in lower case): RialCentDiscount, Net,
    // RialTax, RialToll, SumTot (the cost) and SumTotal (the total).
    static QVariantMap fFigures(const QVariantMap &typed);
    // Saves the row's actual price as typed over what was loaded; loadedState is the invoice's state shown.
    static InvoicePriceResult fSavePrice(int drecno, int loadedState, const InvoicePriceLoaded &loaded,
                                         const QVariantMap &typed);
    // Removes the loaded actual price; returns the row's state.
    static int fDeletePrice(int drecno, int loadedState, const InvoicePriceLoaded &loaded);

    // The invoice's state as stored.
    static int fInvoiceState(int recNo);
    // The rate the price contract offers for the row (one value).
    static SqlStatement fContractRate(int drecno);
    // The carriers on offer, companies or persons (RecNo, CodeFormal, NameFormal).
    static SqlStatement fConsignorPick();
    // The carrier's code and the currency's name; empty for none.
    struct Names
    {
        QString consignor, valuta;
    };
    static Names fNames(int consignor, int valuta);
};
