#pragma once

// What the sale document window is opened for, as plain data: the sale form's switches, the form's place in
// its process (its basis form, the status steps the process offers on it, the header values it inherits
// from its basis document) and what they show. The window reads them once when it is prepared for a form
// and process; the functions here decide, the window only applies.

#include "trade/Unit_Sal_TradeRowRules.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>

// The rows' columns a sale form lays out: the trade rows' columns up to the master item's unit.
constexpr int SaleRowColumnCount = tcMasterScruple + 1;

// The field and caption of a row column.
struct SaleColumnText
{
    const char *field;
    const char *caption;
};

// The document list's columns by position.
enum SaleListColumn
{
    LstDocumentNo,
    LstDocumentDate,
    LstSerialNo,
    LstPartyCode,
    LstPartyName,
    LstSellerName,
    LstSupplierName,
    LstSaleCenterCode,
    LstSaleCenterName,
    LstCellarCode,
    LstCellarName,
    LstIssuant,
    LstSeconder,
    LstStatus,
    LstStatusDes,
    LstDocument,
    LstSell,
    LstAutoBelong,
    LstSumTot,
    LstStatusReceipt,
    LstDayNo,
    LstRqst,
    LstDeliveryStatus,
    LstTreatyNo,
    LstDateDetection,
    LstModifier,
    LstModifyTime,
    SaleListColumnCount
};
SaleColumnText fSaleListColumn(int column);

// A sale form's row of Sal.Tbl_DefineForm, its columns by name in any case.
class SaleFormSwitches
{
public:
    SaleFormSwitches() = default;
    explicit SaleFormSwitches(const QVariantMap &row);

    // The switch is on (1).
    bool on(const QString &column) const;
    int number(const QString &column) const;
    QString text(const QString &column) const;
    bool isEmpty() const { return vRow.isEmpty(); }

private:
    QVariantMap vRow;
};

// One step of a sale process: its form and the process row's switches for it.
struct SaleProcessStep
{
    int form = 0;
    int priority = 0;
    int indexKind = 0;
    QString formName;
    QString formCode;
    bool multiUse = false;
    bool cellar = false;
    bool treaty = false;
    bool amount = false;
    bool receiptMethod = false;
    bool costCenter = false;
    bool conf = false;
    bool cancel = false;
    bool finish = false;
};

// A sale process with its steps in priority order.
struct SaleProcessChain
{
    int recNo = 0;
    QString code;
    QString name;
    bool active = false;
    int typeProcess = 0;
    // The form (and its process, 0 none) of another process that the first form's documents are built on.
    int refStartForm = 0;
    int refStartProcess = 0;
    QString startFormName;
    bool startMultiUse = false;
    bool startCellar = false;
    int startIndexKind = 0;
    // The form whose documents reserve stock (0 none).
    int refFormRsv = 0;
    QList<SaleProcessStep> steps;
};

// Where a form stands in its process and what follows from it.
struct SaleFormPlace
{
    // The form is a step of the process.
    bool found = false;
    // 1 the first form without a start form; 2 built on an earlier sale form; 3 built on an earlier form of
    // another kind (a warehouse kind); 4 the first form of a process that names a start form.
    int firstForm = 1;
    int priority = 0;
    // The kind of the next form, 0 for the last.
    int nextDocument = 0;
    // The basis: its kind, title, whether its documents serve more than once, its form, and the process its
    // documents must belong to (0: any process; with basisOwnProcess, this process or none).
    int priorDocument = 0;
    QString formName;
    bool multiUse = false;
    int basisForm = 0;
    // The basis form keeps a warehouse on its header: the new header takes the basis document's.
    bool basisCellar = false;
    int basisProcess = 0;
    bool basisOwnProcess = false;
    bool activeProcess = false;
    // No sale form comes before this one (nor does the process start from another).
    bool firstFormSal = false;
    // The status steps the process row offers.
    bool conf = false;
    bool cancel = false;
    bool finish = false;
    // The header values inherited from the basis document (a positive mark): the number of earlier forms
    // keeping a warehouse, a contract, a receipt method; 1 or 0 for the others.
    int tagCellar = 0;
    int tagTreaty = 0;
    int tagRcptMethod = 0;
    int tagSaleCenter = 0; // also the sale method and the seller
    int tagCustomer = 0;   // also the supplier
    int tagDeliverySite = 0;
    // The earlier forms with amounts, and the process's start process (0 none).
    int amountForms = 0;
    int refStartProcess = 0;

    bool hasBasis() const { return firstForm >= 2; }
    // A value marked so is the basis document's and may not be changed; a process that starts from
    // another process locks none.
    bool inherited(int tag) const { return tag > 0 && refStartProcess < 1; }
};

SaleFormPlace fPlaceForm(const SaleProcessChain &process, int form);
// Why the form may not be opened in the process (empty: it may): its basis form, the step before it,
// differs from it in the kind of party, or keeps a warehouse while it keeps none. A first form built on a
// start form is compared with itself, so never refused.
QString fProcessError(const SaleProcessChain &process, int form);

// What a form shows: header parts by name, the row grid's and the list's columns, and the cursor's first
// row column and the one Enter skips (-1 none).
struct SaleFormLayout
{
    QSet<QString> shown;
    bool rowColumns[SaleRowColumnCount] = {};
    bool listColumns[SaleListColumnCount] = {};
    int startColumn = 4;
    int exceptColumn = -1;
    bool has(const QString &part) const { return shown.contains(part); }
};

// The header parts: "ReceiptMethod", "PreReceipt", "Serial", "NoDetection", "DayNo", "DateDetection",
// "Cellar", "Supplier", "Treaty", "Amount" (the totals and factor panels), "Currency" (the currency total),
// "AllDocumentList" (the date-limited list), "CustomerAccount", "DeliveryStatus", "SelectForm" (the basis
// document), "Document" (the accounting reference), "Stock:ObjectInv", "Stock:CellarInv", "Stock:RsvInv",
// "Stock:SaleInv". accountingKinds: the kinds of the sale forms whose role (IndexSpecial) is 1, 2 or 3;
// sendsDelivery: the process delivers from this form.
SaleFormLayout fSaleFormLayout(const SaleFormSwitches &form, const SaleFormPlace &place,
                               const QList<int> &accountingKinds, bool sendsDelivery);
