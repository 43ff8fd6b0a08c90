#pragma once

class QStatusBar;
class QLayout;

// The company's cash boxes (detail accounts of kind 11), and the door to each box's cashiers and opening
// balances. A box in use keeps its code unless a user with the edit right unlocks it (Shift+F12); treasury
// documents follow a new code on the server.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class QHBoxLayout;
class QLineEdit;
class TMyDBGrid;
class TMyEdit;
class TForm_Acc_DefineCashier;
class TForm_Acc_StockCash;

class TForm_Acc_DefineCash : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_DefineCash(QWidget *parent = nullptr);
    ~TForm_Acc_DefineCash() override;

    DataSet *ADO_DefineCash;
    TMyEdit *MyEdit_CodeCash;
    TMyEdit *MyEdit_NameCash;
    TMyEdit *MyEdit_NameCashEN;
    TMyEdit *MyEdit_DateOpen;
    QCheckBox *CheckBox_Active;
    TMyDBGrid *MyDBGrid_ListCash;
    QAction *AclCashier;
    QAction *AclStockPrimary;
    QAction *Acl_Allow_Edit_For_Supporters;
    TForm_Acc_DefineCashier *Form_Acc_DefineCashier;
    TForm_Acc_StockCash *Form_Acc_StockCash;

    int vRecNo = 0;

    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    void AclCashierExecute();
    void AclStockPrimaryExecute();
    void Acl_Allow_Edit_For_SupportersExecute();
    // The state of use of the shown box: 0 unused, 1 treasury documents, 2 cashiers, 3 opening balances.
    int fErrorDelete(bool tell) const;

protected:
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    void pDone(Verb verb) override;
    QVariantList fSavedKey() const override;
    void showEvent(QShowEvent *event) override;
};

// A date field's text as stored: a blank date is kept as the blank mask "    /  /  ".
QString fStoredDate(const QString &text);
// A stored date as a field shows it: the blank mask shows empty.
QString fShownDate(const QString &stored);
// A field with its picker button beside it, as the windows of cash boxes and bank accounts lay them out.
QHBoxLayout *fPickerRow(QWidget *owner, QLineEdit *field, QAction *pick);
// A cash box's child window from top to bottom: the tool bar of its actions, its fields, its list and a
// status bar, which it returns.
QStatusBar *fLayChildWindow(QWidget *window, const QList<QAction *> &actions, QLayout *fields, QWidget *list);
