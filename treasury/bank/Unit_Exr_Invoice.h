#pragma once

// The window of a bank account's statements, configured for its kind: the bank's statements («ثبت صورتحساب
// بانک»), the open items of the books at the start («استقرار اقلام باز دفاتر») and the bank's opening
// statement («استقرار صورتحسابهاي بانکي»). The list page holds the fiscal year's records of the kind; the
// record page its account, date and lines, typed or (statements) read from a workbook or the bank's file.
// A save or delete is one call of the server, which holds every rule.

#include "bank/Unit_Exr_BankData.h"
#include "core/Unit_Exr_Main.h"
#include "data/DataSet.h"
#include "forms/DocumentFormBase.h"

class QLabel;
class QTabWidget;
class QToolButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Exr_Invoice : public TDocumentFormBase, public TExrPrintSource
{
    Q_OBJECT

public:
    explicit TForm_Exr_Invoice(ExrInvoiceKind kind, QWidget *parent = nullptr);

    ExrInvoiceKind vKind;
    int vRecNo = 0;
    int vRNAccountBank = 0;

    QTabWidget *PageControl;
    TMyEdit *MyEdit_DocumentNo;
    TMyEdit *MyEdit_DocumentDate;
    TMyEdit *MyEdit_CodeAccount;
    TMyEdit *MyEdit_NameAccount;
    TMyEdit *MyEdit_NameValuta;
    TMyEdit *MyEdit_Invoice; // the account's bank, whose file layout the diskette import reads
    TMyEdit *MyEdit_Des;
    TMyEdit *MyEdit_OpenDebris; // the opening balance at the bank (opening statement)
    QLabel *StaticText_Issuant;
    QToolButton *BitBtn_SelectAccount;
    TMyEdit *MyEdit_Start;
    TMyEdit *MyEdit_Debtor;
    TMyEdit *MyEdit_Creditor;
    TMyEdit *MyEdit_Debris;
    TMyDBGrid *MyDBGrid_Exportation;
    TMyDBGrid *MyDBGrid_HeadInvoice;
    DataSet ADO_HeadInvoice;
    DataSet ADO_Exportation;

    QAction *AclInsert;
    QAction *AclDel;
    QAction *AclCopyRow;
    QAction *AclCopyColumn;
    QAction *AclChangeColumn;
    QAction *AclSelectAccount;
    QAction *AclExcel;
    QAction *AclDisk;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;

    // What the print of the record fills in its template.
    QVariantMap fPrintValues() const override;

    // The account by its record (its code, name, currency and bank shown); false when it is no account
    // the window may hold.
    bool fSetAccount(int recNo);
    // Lines read from a file join the lines on screen: all of them, less those already on screen or in a
    // statement of the account, or none when any line could not be read (every error shown).
    void pImportLines(const ExrStatementFile &file);
    void pTotals();
    void pReadList(int recNo);

protected:
    void showEvent(QShowEvent *event) override;
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    QVariantMap fHeaderValues() override;
    void pSave() override;
    void pDelete() override;
    void AclPrintingExecute() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString vPrintTemplate;
    // The window's own actions and pages by browse or edit mode.
    void pManageActions();
    void pAppendRow();
    // Enter in the lines: on to the next column that may be typed, after the last to the next line (a new one
    // after the last line); an empty number or a wrong date keeps the cursor where it is.
    void pJumpNextColumn();
    void pDeleteRow();
    void pCopy(bool wholeRow);
    void pChangeColumn();
    void pApplyEditable();
    void pSelectAccount();
    void pSelectKind();
    int fAmountColumn(const QString &field) const;
};

void pRegisterBankStatements();
