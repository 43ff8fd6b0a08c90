#pragma once

// The contract deductions of a service purchase document ("کسورات"): the legal deductions of its contract
// it withholds (chosen in the deduction picker) and their total, spread over its rows in proportion to each
// row's actual net amount, every rial of it, as each actual price's share (RialDiscountGeneric). The
// spreading and its removal are the server's steps (BuyServicePricing: right 2106, the document locked,
// none of its rows posted, every row priced). Saving again without a new choice spreads what the document
// withholds. Made, shown modally and freed by the owner's allocation action ("تسهيم").

#include "forms/FormBase.h"
#include "services/Unit_Buy_ServicePricingData.h"

#include <optional>

class QCheckBox;
class QRadioButton;
class QToolButton;
class TForm_Buy_BuyDocuments;
class TForm_Buy_SelectDeductionsTreaty;
class TMyEdit;

class TForm_Buy_CostCarryGeneric : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Buy_CostCarryGeneric(TForm_Buy_BuyDocuments *owner);

    // The deductions the document withholds: their total shown.
    void pLoadSaved();
    // The picker, while editing and the total empty.
    void AclSelectOrderBuyExecute();
    // What was chosen in the picker: its total to spread.
    void pTakeChoice(const TForm_Buy_SelectDeductionsTreaty &picker);
    // The picker only showing what is withheld.
    void AclShowOrderBuyExecute();

    // 0: the service purchase window's document (the one caller so far).
    int vTypeBuy = 0;
    int vRefRecNo = 0;
    int vState = 0;
    // The deductions chosen in the picker; none when not picked (the saved ones are spread again).
    std::optional<QList<ServiceDeduction>> vChosen;
    bool vHasSaved = false;

    TMyEdit *MyEdit_SumCost;
    QRadioButton *RadioButton_Amount;
    QCheckBox *CheckBox_Deductions;
    QToolButton *Button_Select;
    QAction *AclShow;

protected:
    void showEvent(QShowEvent *event) override;
    void AclEditExecute() override;
    void AclOkExecute() override;
    void AclDeleteExecute() override;
    void AclUndoExecute() override;

private:
    void pBrowse(bool browse);
    // Why the document's deductions may not change now (told); false when they may.
    bool fErrorPosted();
    void pReload();

    TForm_Buy_BuyDocuments *vOwner;
};
