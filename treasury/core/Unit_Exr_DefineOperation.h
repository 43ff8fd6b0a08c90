#pragma once

// Operation codes and their accounts: per company, the ledger accounts (Moein) of each treasury operation
// code, one of them the default per kind of currency, and on a second page the counter-side account of each
// fixed counter-side operation. The server holds the rights (new 202, edit 203, delete 204) and the rules
// (one account once per code, one default per code and currency kind, accounts of the company only).

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;
class QToolButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Exr_DefineOperation : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Exr_DefineOperation(QWidget *parent = nullptr);
    ~TForm_Exr_DefineOperation() override;

    DataSet *ADO_DefineOperation;
    DataSet *ADO_OperationMoein;
    DataSet *ADO_OperationsConsts;
    QTabWidget *PageControl;
    QComboBox *ComboBox_Operation;
    TMyEdit *MyEdit_CodeMoein;
    QLabel *Label_NameMoein;
    TMyEdit *MyEdit_NameOperation;
    QCheckBox *CheckBox_IsValuta;
    QCheckBox *CheckBox_IsDefault;
    TMyDBGrid *MyDBGrid_DefineOperation;
    TMyDBGrid *MyDBGrid_OperationMoein;
    TMyDBGrid *MyDBGrid_OperationsConsts;
    TMyEdit *MyEdit_SideCodeMoein;
    QToolButton *BitBtn_SelectMoein;
    // The account picker of the entry panel (F7) and of the second page.
    QAction *AclSelectMoein;
    QAction *AclSideSelectMoein;
    QAction *AclSideOk;
    QAction *AclSideClear;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    // The list kept to the accounts of the code grid's current code; while editing, that code taken.
    void pFilterByCode();
    // The list of operation accounts with "Rep_Exr_DefineOperation": 1 print, 2 preview, 3 design.
    void pPrint(int mode);

    // The counter-side account of the current row of the second page: the typed code's account, or none.
    void AclSideOkExecute();
    void AclSideClearExecute();

protected:
    void AclPrintingExecute() override { pPrint(1); }
    void AclFetchExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;

private:
    // The company's active account of the code, 0 when none.
    int fMoeinOfCode(const QString &code) const;
    void pPickMoein(TMyEdit *code, QCheckBox *valuta);

    int vRecNo = 0;
    int vSavedRecNo = 0;
};
