#pragma once

// The receipts and settlements window: what a customer paid (cheques, bank advices, cash, notes, returned
// documents, receivables, note lines) and which confirmed invoices it settles. What is being edited lives
// in the session's own scratch rows (Sal.Tbl_TempRecieveInfo, Sal.Tbl_TempDocumentRefined) until the save,
// which the server makes (Sal.SP_SaveRecieveInfo) under the invoices' locks; the list, fetch and delete are
// its Sal.SP_ListReceiptAndRefined. The window checks what it can before asking the server, which checks
// everything again for every writer.

#include "forms/FormBase.h"
#include "forms/Unit_Main_Filter.h"

class DataSet;
class QGroupBox;
class QLabel;
class QTabWidget;
class QToolButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Sal_ReceiptAndRefined : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_ReceiptAndRefined(QWidget *parent = nullptr);

    // The shown receipt (0: none or new), its goods group (0: none) and customer (0: none chosen).
    int vRecNo = 0;
    int vRefGroup = 0;
    int vCustomer = 0;
    // The default currency's code and name: the company's default one, else its base currency.
    QString vCodeIran;
    QString vNameIran;

    // The rows' kinds, by IndexKind 0 to 8.
    static const QStringList &fKindNames();

    QTabWidget *PageControl;
    DataSet *ADO_HeadRecieveInfo;
    DataSet *ADO_RecieveInfo;
    DataSet *ADO_Document;
    TMyEdit *MyEdit_CustomerCode;
    TMyEdit *MyEdit_CustomerName;
    TMyEdit *MyEdit_DocumentNo;
    TMyEdit *MyEdit_DocumentDate;
    TMyEdit *MyEdit_Status;
    TMyEdit *MyEdit_GroupCode;
    TMyEdit *MyEdit_GroupName;
    QToolButton *ToolButton_Customer;
    QToolButton *ToolButton_Group;
    TMyDBGrid *MyDBGrid_RecieveInfo;
    TMyDBGrid *MyDBGrid_DocumentRefined;
    TMyDBGrid *MyDBGrid_ListHead;
    // The customer summary and the receipt's totals, by the names of their figures.
    QLabel *Label_Debt;
    QLabel *Label_Claims;
    QLabel *Label_OpeningDebt;
    QLabel *Label_OpeningClaims;
    QLabel *Label_SumInvoices;
    QLabel *Label_Bank;
    QLabel *Label_Cash;
    QLabel *Label_Cheque;
    QLabel *Label_Note;
    QLabel *Label_Receivables;
    QLabel *Label_Notes;
    QLabel *Label_Returned;
    QLabel *Label_Unallocated;

    QAction *AclInsert;
    QAction *AclRowDelete;
    QAction *AclShowList;
    QAction *AclSelectDocument;
    QAction *AclDocDelete;
    QAction *AclSelectCustomer;
    QAction *AclSelectGroupObject;
    // "صدور سند خزانه داری" and "مشاهده سند خزانه داری" (Unit_Sal_ReceiptTreasury).
    class TSal_ReceiptTreasury *Treasury = nullptr;
    QAction *AclFilter;

    // Reads the fiscal year's receipts again, those the search condition finds when it is not empty.
    void CADO_RecieveInfo(const FilterClause &condition);

    // Chooses the current row's kind (0 to 8) as the kind list does: false (the user told) when refused.
    bool fSetKind(int kind);
    // The customer of that code (active customers only), or none when no such customer exists.
    void pSetCustomerCode(const QString &code);
    // The row's typed-entry rules after a cell of that column was left: rials from the amount and rate,
    // or the amount from typed rials; the summary then.
    void pManageData(const QString &field);
    // Reads the customer summary and the totals again.
    void pSumTitle();

protected:
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclUndoExecute() override;
    void AclOkExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void pReadList() override;

private:
    friend class TSal_ReceiptTreasury;
    void AclFilterExecute();
    void pOperation(const QString &tags);
    void pReopenRows();
    void pApplyMode();
    void pColumnTitles();
    void pChooseFromList(const QString &field);
    void pChooseDocuments();
    void pChooseReturned();
    void pChooseNoteLines();
    void pChooseCustomer();
    void pChooseGroup();
    void pInsertRow();
    // The weighed cell the grid wrote last, weighed once its row is posted.
    QString vEditedField;
    TForm_Main_Filter *Form_Filter = nullptr;
};

// Registers the window under its class name (the sales menu opens it).
void pRegisterSalReceiptForms();
