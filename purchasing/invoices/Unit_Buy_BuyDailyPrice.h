#pragma once

// The pricing window of purchase invoice rows ("قيمت گذاري"): the actual price of the current row of a
// purchase invoice window as the supplier's invoice states it (number and date, rate and amount, discounts,
// tax and duty, freight and its carrier, other costs, prepayment, a currency), with the shares of the
// invoice-wide spreads read only, the cost
// ("بهاي تمام شده خريد") and the total ("جمع کل") as the server works them out. What it saves or removes goes
// through the server's pricing step (BuyDailyPriceData: right 2150, the item, row and invoice locked, the
// stock-card row written with the price), so what the window shows is what is stored; a price another user
// saved meanwhile is never overwritten. It steps through the owner's rows. Made, shown modally and freed by
// the invoice window's pricing action, which shows the invoice again afterwards.

#include "invoices/Unit_Buy_BuyDailyPriceData.h"
#include "pricing/Unit_Buy_PriceWindow.h"

class TBuy_ReferencePrices;
class TBuy_SurveyPrice;
class TForm_Buy_BuyDailyDocuments;

// The invoice family of the shared pricing window: its price row is the warehouse's actual price row of the
// invoice row (BuyDailyPriceData), with freight and the invoice-wide spreads' shares.
class TForm_Buy_BuyDailyPrice : public TBuy_PriceWindow
{
    Q_OBJECT

public:
    explicit TForm_Buy_BuyDailyPrice(TForm_Buy_BuyDailyDocuments *owner);

    QVariantMap fTyped() const override;
    // The actual prices of the invoice's rows from a workbook (Unit_Buy_BuyDailyImports).
    void AclImportFromExcelExecute();

    InvoicePriceLoaded vLoaded;

    TMyEdit *MyEdit_RialDiscountGeneric;
    TMyEdit *MyEdit_CostCarry;
    TMyEdit *MyEdit_CostCarryGeneric;
    TMyEdit *MyEdit_StatutoryDeductions;
    // The carrier paid the freight ("شرکت حمل کننده :"): its detail account's code, picked.
    TMyEdit *MyEdit_CodeConsignor;
    QToolButton *Button_Consignor;
    int vRNConsignor = 0;
    QAction *AclImportFromExcel;
    // The row's estimate and the reference rates of its item, read only.
    TBuy_SurveyPrice *GroupBox_Survey;
    TBuy_ReferencePrices *GroupBox_ReferencePrices;

protected:
    void pLoadPrice() override;
    int fPriceRecNo() const override { return vLoaded.fRecNo(); }
    QString fChangeRefusal(const QString &) override { return vLoaded.Refusal; }
    QVariantMap fFigures() const override;
    void pStorePrice() override;
    void pRemovePrice() override;
    void pRefillOwner() override;
    void pBrowsed(bool browse) override;
    void pEditBegun() override;
    // A row taken from an order's invoice (1167, 1168) takes that invoice's prices again only after it is
    // deleted and taken again: the user is asked whether to go on.
    bool fMayEdit() override;

private:
    void pPickConsignor();
    TForm_Buy_BuyDailyDocuments *vOwner;
};

// The invoice window's pricing action, offered through its companions' hook; once per program.
void pRegisterBuyInvoicePricingForms();
