#pragma once

// Customers' debit and credit notes ("اعلامیه بدهکار/بستانکار مشتری"): a note lists amounts by sale factor
// (an increasing one charges the customer, a decreasing one credits him) and may name confirmed sale
// invoices of its customer. The lines and documents are edited in memory and saved with the note in one
// step (Sal.SP_SaveCustomerNote, rights 3270 new, 3271 edit, 3341 amounts); deleting (3272), confirming
// (3273) and its return (3274) are server functions too, as are the voucher's issue and take-back
// (Sal.SP_CustomerDebtorCreditorAccounting, 3275 and the sales posting right; 457 to take back). The server
// keeps a confirmed note and a line a receipt took as they are.

#include "data/DataSet.h"
#include "forms/FormBase.h"
#include "forms/Unit_Main_Filter.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class TMyDBGrid;
class TMyEdit;

class TForm_Sal_CustomerDebtorCreditor : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_CustomerDebtorCreditor(QWidget *parent = nullptr);

    // The notes of the fiscal year the advanced search leaves, or the one note id.
    void CADO_Head(int id = 0);
    // The advanced search over the notes' numbers, dates, customers and lines.
    void AclFilterExecute();
    // Print (1), preview (2) or design (3) of the note shown with its lines, under right 31.
    void pPrint(int mode);
    // The rows the print takes: the note shown, a row a line, amounts only with right 3341.
    bool fOpenPrintRows(DataSet &rows) const;
    // The customer by its typed code: found and active, or none.
    void pFindCustomer();
    // The chosen factor, currency and documents as the pickers give them (the pickers call these).
    void pSetBelong(int recNo);
    void pSetValuta(int recNo);
    void pAddDocuments(const QList<int> &recNos);
    // A new line in the base currency.
    void pNewLine();
    void pConfirm(bool confirm);
    // Posts the confirmed note as a voucher, or takes its voucher back
    // (Sal.SP_CustomerDebtorCreditorAccounting).
    void pAccounting(bool post);
    // The note's status shown (null: none): 0 note, 1 temporary, 2 confirmed, 3 posted.
    int fStatus() const;

    DataSet ADO_Head;
    DataSet ADO_Detail;
    DataSet ADO_Document;
    QTabWidget *PageControl;
    QWidget *TabSheet_Note;
    QWidget *TabSheet_List;
    TMyDBGrid *MyDBGrid_List;
    TMyDBGrid *MyDBGrid_Detail;
    TMyDBGrid *MyDBGrid_Document;
    TMyEdit *MyEdit_Id;
    TMyEdit *MyEdit_Date;
    TMyEdit *MyEdit_CustomerCode;
    TMyEdit *MyEdit_CustomerName;
    QLabel *Label_Status;
    QLabel *Label_Issuant;
    QLabel *Label_Seconder;
    QAction *AclConfirm;
    QAction *AclNotConfirm;
    QAction *AclAccounting;
    QAction *AclDelAccounting;
    QAction *AclShowAccounting;
    QAction *AclExportTo;
    QAction *AclFilter;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    TForm_Main_Filter *Form_Filter = nullptr;
    // The search's condition on T1 the note and T2 its lines, kept across reloads.
    FilterClause vCondition;
    // The voucher's branch (shown only when the company has branches), cost centre and project.
    QGroupBox *GroupBox_Accounting;
    QComboBox *ComboBox_Arm;
    TMyEdit *MyEdit_CostCenter;
    TMyEdit *MyEdit_Project;
    QAction *AclCostCenter;
    QAction *AclProject;
    int vRNCostCenter = 0;
    int vRNProject = 0;
    QAction *AclBelong;
    QAction *AclValuta;
    QAction *AclRowNew;
    QAction *AclRowDelete;
    QAction *AclDocAdd;
    QAction *AclDocDelete;
    int vId = 0;
    int vRNCustomer = 0;

protected:
    void AclSearchExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclUndoExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;

private:
    void pOpenRows(int id);
    void pManageLock();
    int vSavedId = 0;
};

// Registers the notes window under its class name.
void pRegisterSalCustomerNoteForms();
