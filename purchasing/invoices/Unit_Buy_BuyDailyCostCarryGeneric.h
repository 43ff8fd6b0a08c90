#pragma once

// The contract deductions of a purchase invoice ("کسورات"): the legal deductions of the contract its header
// names that it withholds (chosen in the deduction picker, TForm_Buy_SelectDeductionsTreaty) and their
// total, spread over its rows in proportion to each row's cost, every rial of it, as each actual price's
// share of statutory deductions. The spreading and its removal are the server's steps
// (BuyInvoiceAllocationData: right 2150, the invoice locked at the state shown, none of its rows posted,
// every row priced). A stored choice is taken back before another is made. Made, shown modally and freed by
// the invoice window's action «کسورات قانونی», and by the warehouse document window's one for the same
// invoice shown there (the hook "TForm_Buy_BuyDailyCostCarryGeneric.pShowForDocument").

#include "invoices/Unit_Buy_InvoiceAllocationData.h"
#include "invoices/Unit_Buy_InvoiceSpreadForm.h"

#include <optional>

class QRadioButton;
class TForm_Buy_SelectDeductionsTreaty;

class TForm_Buy_BuyDailyCostCarryGeneric : public TBuy_InvoiceSpreadForm
{
    Q_OBJECT

public:
    explicit TForm_Buy_BuyDailyCostCarryGeneric(TForm_Buy_BuyDailyDocuments *owner);
    // Over the invoice (head) shown in another window: its rows and state read from the server.
    TForm_Buy_BuyDailyCostCarryGeneric(int head, QWidget *parent);

    // The invoice's withheld total into the window, browsing.
    void pSearch() override;
    void AclSelectOrderBuyExecute() override;
    void pTakeChoice(const TForm_Buy_SelectDeductionsTreaty &picker);
    void AclShowOrderBuyExecute() override;

    // 1: the goods purchase invoice (the one caller).
    int vTypeBuy = 1;
    bool vStored = false;
    std::optional<QList<ServiceDeduction>> vChosen;

    QRadioButton *RadioButton_Discount;
    QRadioButton *RadioButton_Price;

protected:
    void showEvent(QShowEvent *event) override;
    void AclEditExecute() override;
    void AclOkExecute() override;
    void AclDeleteExecute() override;

private:
    void pBuild();
    // The picker over the invoice window, or over this window away from it.
    QWidget *fPickerParent();
    void pBrowse(bool browse);
};
