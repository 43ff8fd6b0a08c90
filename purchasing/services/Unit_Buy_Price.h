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

#include "forms/FormBase.h"
#include "text/Money.h"

#include <QVariantMap>

class QLabel;
class QToolButton;
class TForm_Buy_BuyDocuments;
class TMyEdit;

class TForm_Buy_Price : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Buy_Price(TForm_Buy_BuyDocuments *owner);

    // The owner's current row and its actual price into the window, browsing.
    void pShowRow();
    // The derived figures of what is typed, as the server works them out.
    void pCalTot();
    // Moving to the owner's next or previous row; while editing the row is saved first and a refused save
    // keeps the window on it.
    void AclNextRowExecute();
    void AclBackRowExecute();
    // Why the row's actual price may not be changed (told); false when it may.
    bool fErrorChange(const QString &word);
    // What is typed, as the save takes it.
    QVariantMap fTyped() const;

    int vRefRecNo = 0;
    int vRNObject = 0;
    Decimal vValue;
    // The actual price row shown (0 none), the document's state as last known, the currency chosen.
    int vPriceRecNo = 0;
    int vState = 0;
    int vRnValuta = 0;
    bool vModifyPrice = false;
    bool vDiscount = false;
    bool vCurrency = false;
    bool vError = false;

    QLabel *Label_CodeObject;
    QLabel *Label_NameObject;
    QLabel *Label_NameScruple;
    QLabel *Label_Value;
    QLabel *Label_SurveyDate;
    QLabel *Label_SurveyRate;
    QLabel *Label_SurveyTot;
    TMyEdit *MyEdit_FactorDate;
    TMyEdit *MyEdit_FactorNo;
    TMyEdit *MyEdit_RateFactor;
    TMyEdit *MyEdit_TotFactor;
    TMyEdit *MyEdit_RialDiscount;
    TMyEdit *MyEdit_CentDiscount;
    TMyEdit *MyEdit_RialCentDiscount;
    TMyEdit *MyEdit_Other;
    TMyEdit *MyEdit_Prepayment;
    TMyEdit *MyEdit_SumTot;
    TMyEdit *MyEdit_Tax;
    TMyEdit *MyEdit_RialTax;
    TMyEdit *MyEdit_Toll;
    TMyEdit *MyEdit_RialToll;
    TMyEdit *MyEdit_RialDiscountGeneric;
    TMyEdit *MyEdit_Total;
    TMyEdit *MyEdit_NameValuta;
    TMyEdit *MyEdit_RateValuta;
    TMyEdit *MyEdit_SumTotValuta;
    TMyEdit *MyEdit_ValutaRate;
    QToolButton *Button_Valuta;
    QAction *AclNextRow;
    QAction *AclBackRow;

protected:
    void showEvent(QShowEvent *event) override;
    void AclEditExecute() override;
    void AclOkExecute() override;
    void AclDeleteExecute() override;
    void AclUndoExecute() override;

private:
    void pLoadPrice();
    void pBrowse(bool browse);
    void pFromRate();
    void pFromAmount();
    void pFromCurrency();
    void pPickValuta();
    void pMoveRow(bool forward);
    void pRowsChanged();

    TForm_Buy_BuyDocuments *vOwner;
    QList<TMyEdit *> vEntries;
    bool vShown = false;
};
