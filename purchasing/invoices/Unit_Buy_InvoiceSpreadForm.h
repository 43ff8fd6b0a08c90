#pragma once

// What the purchase invoice's two spread windows share (the spread of costs, freight and discounts, and the
// contract deductions): the invoice and its state taken from the invoice window, the picker's button and
// action with the tool bar, the checks before editing, and the invoice window's rows read again after a
// step.

#include "forms/FormBase.h"

class QToolBar;
class QToolButton;
class TForm_Buy_BuyDailyDocuments;
class TMyEdit;

class TBuy_InvoiceSpreadForm : public TFormBase
{
    Q_OBJECT

public:
    // owner: the invoice window; none over another warehouse document.
    TBuy_InvoiceSpreadForm(QWidget *parent, TForm_Buy_BuyDailyDocuments *owner);

    // The record in force into the window, browsing.
    virtual void pSearch() = 0;
    // The picker, while editing.
    virtual void AclSelectOrderBuyExecute() = 0;
    // The picker, read-only.
    virtual void AclShowOrderBuyExecute() = 0;

    int vRefRecNo = 0;
    int vState = 0;
    bool vModified = false;

    TMyEdit *MyEdit_Tot = nullptr;
    TMyEdit *MyEdit_TotValuta = nullptr;
    QToolButton *BitBtn_SelectCellar = nullptr;
    QAction *AclSelectOrderBuy = nullptr;
    QAction *AclShowOrderBuy = nullptr;

protected:
    void AclUndoExecute() override;
    // The picker's button and action, the show action and the step actions' captions; the tool bar.
    QToolBar *fSpreadToolBar(const QString &selectCaption);
    // Beside the invoice window, on its invoice at its state; away from it, at the invoice's stored state.
    void pFollowOwner();
    int fStoredState() const;
    // Why the invoice's spreads may not change now (told); false when they may.
    bool fErrorPosted();
    // True (told) while a row of the invoice has no actual price.
    bool fUnpriced();
    // After a spread or its take-back: the invoice window's rows and the invoice's state again, then the
    // record.
    void pAfterStep();

    TForm_Buy_BuyDailyDocuments *vOwner = nullptr;
};
