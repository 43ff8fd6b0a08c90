#pragma once

// The pricing window of purchase invoice rows ("قيمت گذاري"): the actual price of the current row of a
// purchase invoice window as the supplier's invoice states it (number, rate and amount, discounts, tax and
// duty, freight, other costs, prepayment), with the shares of the invoice-wide spreads read only, the cost
// ("بهاي تمام شده خريد") and the total ("جمع کل") as the server works them out. What it saves or removes goes
// through the server's pricing step (BuyDailyPriceData: right 2150, the item, row and invoice locked, the
// stock-card row written with the price), so what the window shows is what is stored; a price another user
// saved meanwhile is never overwritten. It steps through the owner's rows. Made, shown modally and freed by
// the invoice window's pricing action, which shows the invoice again afterwards.

#include "forms/FormBase.h"
#include "invoices/Unit_Buy_BuyDailyPriceData.h"

class QLabel;
class TForm_Buy_BuyDailyDocuments;
class TMyEdit;

class TForm_Buy_BuyDailyPrice : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Buy_BuyDailyPrice(TForm_Buy_BuyDailyDocuments *owner);

    // The owner's current row and its actual price into the window, browsing.
    void pShowRow();
    // The derived figures of what is typed, as the server works them out.
    void pCalTot();
    // What is typed, as the save takes it.
    QVariantMap fTyped() const;
    void AclNextRowExecute();
    void AclBackRowExecute();
    // The actual prices of the invoice's rows from a workbook (Unit_Buy_BuyDailyImports).
    void AclImportFromExcelExecute();

    int vRefRecNo = 0;
    int vState = 0;
    bool vModifyPrice = false;
    InvoicePriceLoaded vLoaded;

    QLabel *Label_CodeObject;
    QLabel *Label_NameObject;
    QLabel *Label_Value;
    TMyEdit *MyEdit_FactorNo;
    TMyEdit *MyEdit_RateFactor;
    TMyEdit *MyEdit_TotFactor;
    TMyEdit *MyEdit_RialDiscount;
    TMyEdit *MyEdit_CentDiscount;
    TMyEdit *MyEdit_RialCentDiscount;
    TMyEdit *MyEdit_RialDiscountGeneric;
    TMyEdit *MyEdit_CostCarry;
    TMyEdit *MyEdit_CostCarryGeneric;
    TMyEdit *MyEdit_Other;
    TMyEdit *MyEdit_Prepayment;
    TMyEdit *MyEdit_SumTot;
    TMyEdit *MyEdit_Tax;
    TMyEdit *MyEdit_RialTax;
    TMyEdit *MyEdit_Toll;
    TMyEdit *MyEdit_RialToll;
    TMyEdit *MyEdit_StatutoryDeductions;
    TMyEdit *MyEdit_Total;
    QAction *AclNextRow;
    QAction *AclBackRow;
    QAction *AclImportFromExcel;

protected:
    void showEvent(QShowEvent *event) override;
    void AclEditExecute() override;
    void AclOkExecute() override;
    void AclDeleteExecute() override;
    void AclUndoExecute() override;

private:
    void pLoadPrice();
    void pBrowse(bool browse);
    void pMoveRow(bool forward);
    void pAfterStep();

    TForm_Buy_BuyDailyDocuments *vOwner;
    QList<TMyEdit *> vEntries;
    Decimal vValue;
    bool vShown = false;
};

// The invoice window's pricing action, offered through its companions' hook; once per program.
void pRegisterBuyInvoicePricingForms();
