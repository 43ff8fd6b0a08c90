#pragma once

// The one pricing window of purchase rows ("قيمت گذاري"), which the purchase invoice and the service purchase
// windows share: the supplier's invoice figures of the owner's current row (number, rate and amount,
// discounts, other costs, prepayment, tax and duty), the cost and the total as the server works them out,
// and stepping through the owner's rows (previous, next; while editing the row is saved first and a refused
// save keeps the window on it). A document family gives what is its own: where the row's actual price is
// read and stored (always through its server pricing step, so what the window shows is what is stored and a
// price another user saved meanwhile is never overwritten), why a price may not change, the figures, and the
// extra fields it prices (freight and the spreads' shares for invoices, the survey and currency for
// services). Made, shown modally and freed by the owner's pricing action, which shows its document again
// afterwards.

#include "forms/FormBase.h"
#include "text/Money.h"

#include <QVariantMap>

class DataSet;
class QGridLayout;
class QGroupBox;
class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class TMyEdit;

class TBuy_PriceWindow : public TFormBase
{
    Q_OBJECT

public:
    // The owner's current row and its actual price into the window, browsing.
    void pShowRow();
    // The derived figures of what is typed, as the server works them out.
    void pCalTot();
    // What is typed, as the family's save takes it.
    virtual QVariantMap fTyped() const = 0;
    void AclNextRowExecute();
    void AclBackRowExecute();
    // Why the row's actual price may not be edited ("ويرايش") or deleted ("حذف") (told); false when it may.
    bool fErrorChange(const QString &word);

    int vRefRecNo = 0;
    // The owner's document state as last known.
    int vState = 0;
    bool vModifyPrice = false;
    // The last save was refused or not confirmed.
    bool vError = false;
    Decimal vValue;

    QLabel *Label_CodeObject;
    QLabel *Label_NameObject;
    QLabel *Label_NameScruple = nullptr;
    QLabel *Label_Value;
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
    TMyEdit *MyEdit_Total;
    // The supplier's invoice date and the currency line, for a family that adds them (pAddFactorDate,
    // pAddCurrencyLine); null otherwise. vRnValuta: the currency chosen, 0 none; vCurrency: the row may
    // take one.
    TMyEdit *MyEdit_FactorDate = nullptr;
    TMyEdit *MyEdit_NameValuta = nullptr;
    TMyEdit *MyEdit_RateValuta = nullptr;
    TMyEdit *MyEdit_SumTotValuta = nullptr;
    TMyEdit *MyEdit_ValutaRate = nullptr;
    QToolButton *Button_Valuta = nullptr;
    int vRnValuta = 0;
    bool vCurrency = false;
    QAction *AclNextRow;
    QAction *AclBackRow;
    // The window's actions; a family or companion may add its own.
    QToolBar *ToolBar_Price;

    // Group pricing: chosen invoice figures applied to the current row and every following row.
    QCheckBox *CheckBox_GroupPrice;
    QListWidget *CheckListBox;
    QAction *ToolButton_ApplyAll;
    QProgressBar *ProgressBar;
    void CheckBox_GroupPriceClick();
    void CheckListBoxClickCheck(QListWidgetItem *item);
    void ToolButton_ApplyAllClick();
    // The remembered figures into their fields (those chosen, in the list's order).
    void pSearchDefaultValue();
    // Remembered figures, empty when not chosen.
    QString vDateFactor, vFactorNo, vARate, vTax, vToll;

protected:
    // owner: the document window (placement); head and rows: its header and rows (the rows' CodeObject,
    // NameObject, DRecNo); thing: what a row names ("کالا", "خدمات"); withUnit: the unit shown under it.
    TBuy_PriceWindow(QWidget *owner, DataSet &head, DataSet &rows, const QString &thing, bool withUnit);

    // An amount edit of the actual group, with separators.
    TMyEdit *fNumber(const char *name);
    // The next line of the actual group.
    void pAddFigure(const char *caption, QWidget *editor, QWidget *second = nullptr);
    // The lines after this one start a second column of the actual group, so the window fits the screen.
    void pNextFigureColumn();
    // The derived figures follow this typed field when it is left.
    void pFiguresOnLeave(TMyEdit *edit);
    // The invoice date as the next line of the actual group.
    void pAddFactorDate();
    // The row's estimate and its reference rates side by side over the actual group.
    void pAddReferenceLine(QWidget *survey, QWidget *references);
    // The currency line under the actual group: the currency picked from the company's ("لیست ارزها"), its
    // unit price giving the amount in it and, with the exchange rate, the rate in rials.
    void pAddCurrencyLine();
    // A stored price's currency into the line (none: the line cleared).
    void pShowCurrency(int refValuta, const QString &name, const QVariant &sumTotValuta,
                       const QVariant &valutaRate);
    void pFromCurrency();
    void pPickValuta();
    static Money fMoneyOf(const TMyEdit *edit);
    static Money fMoneyOf(const QVariant &value);
    static void pShowMoney(TMyEdit *edit, const Money &value);
    static void pShowMoney(TMyEdit *edit, const QVariant &value);
    void pClearFigures();
    void pBrowse(bool browse);
    DataSet &fRows() const { return *vRows; }

    // The family's own steps.
    // Before the row is shown: what the family reads of the owner's row.
    virtual void pReadRow() {}
    // The row's actual price as stored into the fields; ends with pBrowse(true).
    virtual void pLoadPrice() = 0;
    // The stored actual price row shown, 0 none.
    virtual int fPriceRecNo() const = 0;
    // Why the price may not change now, empty when it may (a failure throws SqlError).
    virtual QString fChangeRefusal(const QString &word) = 0;
    // The server's figures of fTyped(), keys lower case: rialcentdiscount, rialtax, rialtoll, sumtot, total.
    virtual QVariantMap fFigures() const = 0;
    // The price saved and removed through the family's server step (SqlError or a refusal on failure).
    virtual void pStorePrice() = 0;
    virtual void pRemovePrice() = 0;
    // The owner's row buffer takes the rows' new amounts and states.
    virtual void pRefillOwner() = 0;
    // Before a save: false (the user was asked and declined) keeps the window editing.
    virtual bool fMayStore() { return true; }
    // Before editing begins: false (the user was asked and declined) keeps the window browsing.
    virtual bool fMayEdit() { return true; }
    // Editing begun on the row.
    virtual void pEditBegun();
    // When the window is first shown, before the row.
    virtual void pPrepare() {}
    // A typed field may take typing while editing.
    virtual bool fEntryOpen(TMyEdit *) const { return true; }
    virtual void pBrowsed(bool) {}
    // Whether the family prices its rows in groups, and its invoice date field.
    virtual bool fGroupPricing() const { return false; }
    virtual TMyEdit *fFactorDateEdit() const { return MyEdit_FactorDate; }
    virtual void pFromRate();
    virtual void pFromAmount();

    void showEvent(QShowEvent *event) override;
    void AclEditExecute() override;
    void AclOkExecute() override;
    void AclDeleteExecute() override;
    void AclUndoExecute() override;

    // A first price's rate as a purchase contract offers it: the rate edit takes what the query gives (one
    // value; none or 0 leaves it), and the amount and totals follow.
    void pOfferRate(const QString &sql, const QVariantList &params);

    // The owner shown again and the row's price read again after a step stored something.
    void pAfterStep();

    QList<TMyEdit *> vEntries;
    QGroupBox *GroupBox_Actual;
    QVBoxLayout *Layout_Price;

private:
    void pMoveRow(bool forward);
    void pRowsChanged();
    QString &fRemembered(int item);
    TMyEdit *fGroupEdit(int item) const;

    QWidget *vOwnerWidget;
    DataSet *vHead;
    DataSet *vRows;
    QGridLayout *vActualGrid;
    int vActualRow = 0;
    int vActualColumn = 0;
    bool vShown = false;
};
