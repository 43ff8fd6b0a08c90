#pragma once

// The editor of voucher-line description templates: per company, system and operation one template for
// the debit line and one for the credit line, composed of fixed texts and fields of the posted document
// (Unit_Main_DesTemplate). Templates can be copied from one operation to another before saving.

#include "forms/FormBase.h"

#include "definitions/Unit_Main_DesTemplate.h"

#include <QJsonArray>

class DataSet;
class QAction;
class QComboBox;
class QPlainTextEdit;
class QRadioButton;
class QToolBar;
class TMyDBGrid;
class TMyEdit;

class TForm_Main_DesAccounting : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_DesAccounting(QWidget *parent = nullptr);

    // The fields the shown operation offers (ENName, FAName).
    DataSet *ADO_Fields;
    QComboBox *ComboBox_Operation;
    TMyEdit *MyEdit_Literal;
    TMyDBGrid *MyDBGrid_Fields;
    QRadioButton *RadioButton_Debtor;
    QRadioButton *RadioButton_Creditor;
    QPlainTextEdit *Memo_Debtor;
    QPlainTextEdit *Memo_Creditor;
    QAction *AclAdd;
    QAction *AclDel;
    QAction *AclDown;
    QAction *AclUp;
    QAction *AclCopy;
    QAction *AclPast;

    int vRNSystem = 0;
    int vEdit = 0;
    QJsonArray vDebtor;
    QJsonArray vCreditor;

    // Sets the system whose operations the editor shows and shows the first one.
    void pManagerForm(int vRefSystem);

    void AclEditExecute() override;
    void AclAddExecute();
    void AclDelExecute();
    void AclDownExecute();
    void AclUpExecute();
    void AclCopyExecute();
    void AclPastExecute();

protected:
    void AclSearchExecute() override;
    void pSave() override;

    // What a module's own editor changes: its operations, the fields each offers, and where its templates
    // are read (vDebtor and vCreditor of the shown operation) and saved.
    virtual QStringList fOperations() const;
    virtual QList<DesField> fFields(int indexItems) const;
    virtual void pReadTemplates();
    // The shown operation's number (from 1) and its templates as the user reads them.
    int fIndexItems() const;
    QString fDisplay(const QJsonArray &tokens) const;
    // The toolbar, for a module's own actions.
    QToolBar *ToolBar_Main;
    // The template the items are added to and removed from; a module with a section of its own answers it.
    virtual QJsonArray &fTarget();
    // The templates into their memos.
    virtual void pShowTemplates();

private:
    void pConfCDS();
    void pLockEditor(bool browse);

    bool vHasCopy = false;
    QJsonArray vCopyDebtor;
    QJsonArray vCopyCreditor;
};

// Offers the window by class name and its entry call to the menus.
void pRegisterDesAccounting();
