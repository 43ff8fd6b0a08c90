#pragma once

// The spreads of a purchase invoice's invoice-wide amounts over its rows, which the allocation windows
// call: freight and a discount typed, the purchase order costs chosen, the contract deductions withheld.
// Every step is one server function on the main connection (company and user from the session, right
// 2150, the invoice locked at the state the window loaded), in the caller's transaction when one is open,
// else in its own. A refusal throws CellarDocumentRefused with the message to show.

#include "data/Unit_Sql.h"
#include "services/Unit_Buy_ServicePricingData.h"
#include "text/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The invoice-wide amounts that may be spread, by their number on the server.
enum class InvoiceSpread
{
    Freight = 1,
    OrderCosts = 2,
    Discount = 3
};

// What is spread of one kind: the amount (rials, and currency for order costs) and its basis (1 quantity,
// 2 amount, 3 equal; 0 when nothing is).
struct InvoiceSpreadRecord
{
    bool Stored = false;
    Money Tot;
    Money TotValuta;
    int IndexCost = 0;
};

// One cost row of a purchase order the invoice may carry (a service purchase's row, or a service row of
// another purchase invoice): its document, service and amount; Charged when the invoice carries it.
struct InvoiceOrderCost
{
    int AdvertRecNo = 0;
    int AdvertIndex = 0;
    QString DocumentNo;
    QString DocumentDate;
    QString NameFormal;
    QString NoDetection;
    QString ServiceName;
    Money SumTot;
    Money SumTotValuta;
    bool Charged = false;
};

class BuyInvoiceAllocationData
{
public:
    static InvoiceSpreadRecord fRecord(int recNo, InvoiceSpread kind);
    // Spreads freight or a discount of total by the basis, or the order costs chosen.
    static void pSpread(int recNo, int loadedState, InvoiceSpread kind, int basis, const Money &total);
    static void pSpreadOrderCosts(int recNo, int loadedState, int basis,
                                  const QList<InvoiceOrderCost> &costs);
    // Another warehouse document's order costs spread by the basis, or taken back (none): the costing's own
    // step under the kind's pricing right.
    static void pApportionOrderCosts(int head, int basis,
                                     const std::optional<QList<InvoiceOrderCost>> &costs);
    // Takes the spread of the kind back.
    static void pTakeBack(int recNo, int loadedState, InvoiceSpread kind);
    // The order costs offered to the invoice, with those it carries.
    static QList<InvoiceOrderCost> fOrderCosts(int recNo);
    // The order costs' pick list: those offered but the chosen ones (index:recno each) (AdvertRecNo,
    // AdvertIndex, DocumentNo, DocumentDate, NameFormal, NoDetection, ServiceName, SumTot, SumTotValuta).
    static SqlStatement fOrderCostPick(int recNo, const QStringList &chosen);
    // True when the warehouse document recNo is a purchase invoice.
    static bool fIsInvoice(int recNo);
    // True when the stored invoice has no rows.
    static bool fHasNoRows(int recNo);
    // The stored invoice's state; a row's state; how many of the invoice's rows have no actual price.
    static int fStoredState(int recNo);
    static int fRowState(int dRecNo);
    static int fUnpricedRows(int recNo);

    // Contract deductions: those of the invoice's contract with what it withholds; withheld and spread (the
    // ones chosen), taken back.
    static QList<ServiceDeduction> fDeductions(int recNo);
    static Money fAllocateDeductions(int recNo, int loadedState, const QList<ServiceDeduction> &chosen);
    static void pRemoveDeductions(int recNo, int loadedState);
};
