#pragma once

// The bank reconciliation window («تهيه مغايرت بانکي»): for one bank account up to the date of one of its
// statements, the statement's side («اقلام صورت حساب بانکي») and the books' side («اقلام دفتر») of the
// user's work area on the server, paired automatically or by hand and undone there, each step one call;
// the balances of both sides and their adjusted figures under the lists. The saved reconciliations of the
// fiscal year are on the list page.

#include "bank/Unit_Exr_BankData.h"
#include "core/Unit_Exr_Main.h"
#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;
class QToolButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Exr_BankVariance : public TFormBase, public TExrPrintSource
{
    Q_OBJECT

public:
    explicit TForm_Exr_BankVariance(QWidget *parent = nullptr);

    int vRecNo = 0;
    int vRNAccountBank = 0;
    int vRNInvoice = 0;

    QTabWidget *PageControl;
    TMyEdit *MyEdit_DocumentNo;
    TMyEdit *MyEdit_DocumentDate;
    TMyEdit *MyEdit_CodeAccount;
    TMyEdit *MyEdit_NameAccount;
    TMyEdit *MyEdit_InvoiceNo;
    TMyEdit *MyEdit_InvoiceDate;
    QLabel *StaticText_Issuant;
    QCheckBox *CheckBox_Price;
    QCheckBox *CheckBox_No;
    QComboBox *ComboBox_Top;
    QComboBox *ComboBox_Bottom;
    TMyDBGrid *MyDBGrid_Top;
    TMyDBGrid *MyDBGrid_Bottom;
    TMyDBGrid *MyDBGrid_HeadVariance;
    QLabel *Label_Balances;
    DataSet ADO_HeadVariance;
    DataSet ADO_Top;
    DataSet ADO_Bottom;
    // The open items of both sides, as the print lists them.
    DataSet ADO_Print;

    QAction *AclSelectAccount;
    QAction *AclSelectInvoice;
    QAction *AclReport;
    QAction *AclAutoRelation;
    QAction *AclBankBook;
    QAction *AclBankBank;
    QAction *AclBookBook;
    QAction *AclCancelBank;
    QAction *AclCancelBook;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;

    // The comparative balance's figures and heads, for its print.
    QVariantMap fPrintValues() const override;

    bool fSetAccount(int recNo);
    bool fSetInvoice(int recNo);
    // The work area's two lists read again, each on the row it showed, and the balances under them.
    void pReadItems();
    void pReadList(int recNo);

protected:
    void showEvent(QShowEvent *event) override;
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclUndoExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    void AclPrintingExecute() override { pPrint(1); }
    QVariantList fSavedKey() const override { return {vRecNo}; }
    void pReadList() override { pReadList(vRecNo); }

private:
    // Print (1), preview (2) or design (3) of the comparative balance over the open items.
    void pPrint(int mode);
    // The window's own actions and pages by browse or edit mode.
    void pManageActions();
    // Runs one step on the server; its refusal is shown, and the lists are read again either way.
    void pStep(const std::function<void()> &step);
    QList<int> fChosen(TMyDBGrid *grid, DataSet &items) const;
    bool fLaterExists() const;
    void pSelectAccount();
    void pSelectInvoice();
};

void pRegisterBankVariance();
