#pragma once

// The spread window of a purchase invoice ("تسهيم"): one invoice-wide amount spread over the invoice's
// priced rows, or taken back: the costs of the purchase orders it rests on ("هزینه سفارش", chosen in the
// order-cost picker), freight ("هزينه حمل") or a discount ("تخفيف") typed, by quantity, amount or equally.
// Each row's share goes into its actual price and its stock-card row; the spreading, its checks and its
// take-back are the server's one step (BuyInvoiceAllocationData: right 2150, the invoice locked at the
// state shown, every rial placed). Made, shown modally and freed by the invoice window's action «تسهيم»,
// which shows the invoice again afterwards. The contract deductions have their own window
// (TForm_Buy_BuyDailyCostCarryGeneric). The costing's spread window of other warehouse documents offers the
// same window for their order costs («هزینه سفارش»).

#include "invoices/Unit_Buy_InvoiceAllocationData.h"
#include "invoices/Unit_Buy_InvoiceSpreadForm.h"

#include <optional>

class QRadioButton;
class TForm_Buy_SelectOrderBuy;

class TForm_Buy_DailyCostCarryGeneric : public TBuy_InvoiceSpreadForm
{
    Q_OBJECT

public:
    explicit TForm_Buy_DailyCostCarryGeneric(TForm_Buy_BuyDailyDocuments *owner);
    // Over any other warehouse document (head): its order costs only, the costing's spread window offering
    // it; freight and discounts are that window's own.
    TForm_Buy_DailyCostCarryGeneric(int head, QWidget *parent);

    InvoiceSpread fKind() const;
    int fBasis() const;
    // The record of the kind checked into the window, browsing.
    void pSearch() override;
    // The picker, while editing order costs.
    void AclSelectOrderBuyExecute() override;
    // What was chosen in the picker: its amounts to spread.
    void pTakeChoice(const TForm_Buy_SelectOrderBuy &picker);
    void AclShowOrderBuyExecute() override;

    InvoiceSpreadRecord vRecord;
    std::optional<QList<InvoiceOrderCost>> vChosen;
    // Over another warehouse document: its kind, whose spread may ask rights of its own.
    int vDocumentKind = 0;

    QRadioButton *RadioButton_OrderBuy;
    QRadioButton *RadioButton_CostCarry;
    QRadioButton *RadioButton_Discount;
    QRadioButton *RadioButton_Value;
    QRadioButton *RadioButton_Price;
    QRadioButton *RadioButton_Equal;

protected:
    void showEvent(QShowEvent *event) override;
    void AclEditExecute() override;
    void AclOkExecute() override;
    void AclDeleteExecute() override;

private:
    void pBuild();
    void pBrowse(bool browse);
};

// The invoice window's spread actions («تسهيم», «کسورات قانونی»), the costing spread window's «هزینه
// سفارش» and the warehouse document window's «کسورات قانونی», offered through their hooks; once per program.
void pRegisterBuyInvoiceAllocationForms();
