#pragma once

// The pricing window of service purchase rows ("قيمت گذاري"): the supplier's invoice figures of the current
// row of a service purchase window, stored as the row's actual price. It works on its owner's current row
// and document and steps through the owner's rows (previous, next); what it saves goes through the
// server's pricing step (BuyServicePricing::fSavePrice: right 2106, the document and row locked, their
// states moved by the server), the figures worked out by the server too (fFigures), so what the window shows
// is what is stored. A refused save is told and leaves the window editing; a price row another user saved
// meanwhile is never overwritten. The owner shows its document again once the window is closed. Made, shown
// modally and freed by the owner's pricing action:
//     TForm_Buy_Price price(window);
//     fShowFormModal(price);

#include "pricing/Unit_Buy_PriceWindow.h"

class QLabel;
class QToolButton;
class TBuy_ReferencePrices;
class TBuy_SurveyPrice;
class TForm_Buy_BuyDocuments;
class TMyEdit;

// The service family of the shared pricing window: its price rows are the service purchase's
// (Tbl_Buy_DetailPrice, BuyServicePricing), with the survey price shown and the price in currency.
class TForm_Buy_Price : public TBuy_PriceWindow
{
    Q_OBJECT

public:
    explicit TForm_Buy_Price(TForm_Buy_BuyDocuments *owner);

    QVariantMap fTyped() const override;

    int vRNObject = 0;
    // The actual price row shown (0 none), the currency chosen.
    int vPriceRecNo = 0;
    bool vDiscount = false;

    QLabel *Label_SurveyDate;
    QLabel *Label_SurveyRate;
    QLabel *Label_SurveyTot;
    TBuy_ReferencePrices *GroupBox_ReferencePrices;
    TBuy_SurveyPrice *GroupBox_Survey;
    TMyEdit *MyEdit_RialDiscountGeneric;
    QAction *AclShowBuyPerusal;

protected:
    void pReadRow() override;
    void pLoadPrice() override;
    int fPriceRecNo() const override { return vPriceRecNo; }
    QString fChangeRefusal(const QString &word) override;
    QVariantMap fFigures() const override;
    void pStorePrice() override;
    void pRemovePrice() override;
    void pRefillOwner() override;
    bool fMayStore() override;
    void pEditBegun() override;
    void pPrepare() override;
    bool fEntryOpen(TMyEdit *edit) const override;
    bool fGroupPricing() const override;

private:
    TForm_Buy_BuyDocuments *vOwner;
};
