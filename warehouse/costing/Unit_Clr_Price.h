#pragma once

// The pricing of a warehouse document's rows by hand (TForm_Clr_Price): one row at a time, its estimated,
// actual and corrective prices, the actual price's totals by the server's one rule as they are typed, saving
// and removing a price (the server's one transaction), and the spread of a document-wide freight or discount
// (TForm_Clr_CostCarryGeneric). A document priced automatically shows its rows' stock-card values instead
// (TForm_Clr_AllPrice). The server holds every right and rule; the window shows its refusals.

#include "costing/Unit_Clr_PriceData.h"

#include <QDialog>
#include <QMap>

class DataSet;
class QCheckBox;
class QCloseEvent;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TMyDBGrid;

class TForm_Clr_Price : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Clr_Price(QWidget *parent = nullptr);

    // The rows of document head, from row drecno (0: the first).
    void pShowDocument(int head, int drecno);
    // The shown row's price of the kind chosen, or none.
    void AclSearchExecute();
    void AclEditExecute();
    void AclNewExecute();
    void AclOkExecute();
    void AclDeleteExecute();
    void AclUndoExecute();
    void AclBackExecute();
    void AclNextExecute();
    void AclSpreadExecute();
    // The actual prices of the document's rows read from a workbook, each row matched and saved by the
    // server on its own, every refused row told.
    void AclImportFromExcelExecute();
    // The actual price's totals from what is typed (the server's rule).
    void pCalTot();
    // The correction's totals from what is typed (the server's rule), while it is edited.
    void pCalRTot();
    // The actual or corrective amounts from the rates typed: the currency amount from the currency unit
    // price, the rate from it and the exchange rate, the amount from the rate (keepCurrencyAmount: the
    // currency amount was typed, the unit price worked out from it).
    void pCalculatePrice(PriceKind kind, bool keepCurrencyAmount = false);

    // What the document's kind allows: discounts, tax and duty percents and a prepayment in the actual
    // price; a currency.
    bool vDiscount = false;
    bool vCurrency = false;

    PriceKind vKind = PriceKind::Actual;
    int vHead = 0;
    int vPrice = 0;         // the price row shown, 0 for none or a new one
    QVariant vPriceVersion; // its version as read with it, which its save sends back
    bool vEditing = false;
    DataSet *ADO_Rows = nullptr;
    QLabel *Label_Item = nullptr;
    QLabel *Label_State = nullptr;
    // What the item cost before: purchase, currency (with its name), final, issue and estimated rates.
    QLineEdit *MyEdit_RateBuy = nullptr;
    QLineEdit *MyEdit_EXRateBuy = nullptr;
    QLabel *lbl_ValutaName = nullptr;
    QLineEdit *MyEdit_Buy = nullptr;
    QLineEdit *MyEdit_Export = nullptr;
    QLineEdit *MyEdit_Survey = nullptr;
    QLineEdit *MyEdit_DefultPrice = nullptr;
    QRadioButton *RadioButton_Survey = nullptr;
    QRadioButton *RadioButton_Actual = nullptr;
    QRadioButton *RadioButton_Repair = nullptr;
    QGroupBox *GroupBox_Survey = nullptr;
    QGroupBox *GroupBox_Actual = nullptr;
    QGroupBox *GroupBox_Repair = nullptr;
    // The edits of each kind by the price row's column they show.
    QMap<QString, QLineEdit *> vEdits[3];
    QMap<QString, QLabel *> vCaptions[3];
    QPushButton *AclEdit = nullptr;
    QPushButton *AclNew = nullptr;
    QPushButton *AclOk = nullptr;
    QPushButton *AclDelete = nullptr;
    QPushButton *AclUndo = nullptr;
    QPushButton *AclBack = nullptr;
    QPushButton *AclNext = nullptr;
    QPushButton *AclSpread = nullptr;
    QPushButton *AclImportFromExcel = nullptr;
    QPushButton *AclExit = nullptr; // Escape; an edit in progress is asked about first
    QComboBox *ComboBox_Valuta = nullptr;
    QComboBox *ComboBox_Repair = nullptr;
    int vRepairChosen = 0; // the correction chosen in the list, 0 for the newest
    QLineEdit *MyEdit_CodeFormal = nullptr;
    QPushButton *BitBtn_SelectFormal = nullptr;
    int vRNConsignor = 0;  // the carrier's detail account
    int vActualValuta = 0; // the currency of the row's actual price
    // The carrier of the price being edited, from the detail accounts of companies and persons.
    void pSelectFormal();
    // Group apply of actual prices (receipts of some kinds): the values of the items ticked in the list
    // (invoice date, number, rate, tax and duty percent) are remembered from the row edited and filled into
    // each row edited after it; apply-all prices every row from the current one to the last with them,
    // stopping at the first row whose save is refused (the refusal shown, the form left on that row).
    QCheckBox *CheckBox_GroupPrice = nullptr;
    QListWidget *CheckListBox = nullptr;
    QPushButton *ToolButton_ApplyAll = nullptr;
    QMap<QString, QString> vRemembered;
    int vIndexDocument = 0;
    void pGroupItemChanged(QListWidgetItem *item);
    void pSearchDefaultValue();
    void ToolButton_ApplyAllClick();

protected:
    void reject() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHBoxLayout *groupExtra = nullptr;
    QMap<QString, QLineEdit *> &fEdits(PriceKind kind) { return vEdits[int(kind) - 1]; }
    void pLock();
    void pShowRow();
    double fQty() const;
    double fNumber(PriceKind kind, const char *column);
    // The shown row is a standard item's in a kind whose standard rows take no hand price.
    bool fStandardRow() const;
    // A row taken from a purchase invoice is changed here only when the user says so.
    bool fInvoiceRowAsked();
};

// True, after telling why, when the session's user may not spread over a document of kind (takeBack: take
// its spread back): a purchase receipt's or invoice's spread asks rights of its own, as the server does.
bool fSpreadDenied(int kind, bool takeBack);

// A document-wide freight or discount spread over the document's actual prices, and its take-back.
class TForm_Clr_CostCarryGeneric : public QDialog
{
    Q_OBJECT

public:
    TForm_Clr_CostCarryGeneric(int head, QWidget *parent = nullptr);
    void pLoad();
    void AclOkExecute();
    void AclDeleteExecute();

    int vHead;
    int vIndexDocument = 0; // the document's kind, whose spread may need rights of its own
    QRadioButton *RadioButton_CostCarry = nullptr;
    QRadioButton *RadioButton_Discount = nullptr;
    QRadioButton *RadioButton_Value = nullptr;
    QRadioButton *RadioButton_Price = nullptr;
    QRadioButton *RadioButton_Equal = nullptr;
    QLineEdit *MyEdit_Tot = nullptr;
    QPushButton *AclOk = nullptr;
    QPushButton *AclDelete = nullptr;

private:
    SpreadMode fMode() const;
};

// The stock-card values of a document row valued by the pricing run: kind, date, quantity, rate, amount and
// their total, row by row.
class TForm_Clr_AllPrice : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Clr_AllPrice(QWidget *parent = nullptr);
    void pShowDocument(int head, int drecno);
    void pShowRow();

    DataSet *ADO_Rows = nullptr;
    DataSet *ADO_Cardex = nullptr;
    TMyDBGrid *MyDBGrid_Cardex = nullptr;
    QLabel *Label_Item = nullptr;
    QLabel *Label_Units = nullptr; // the item's main and second unit and the row's
    QLabel *Label_Sum = nullptr;
};
