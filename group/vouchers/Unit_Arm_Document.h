#pragma once

// The group ledger's voucher window: the group's vouchers of the fiscal year in a list, one voucher with
// its lines, and the steps around a voucher (new, edit under the edit mark, undo, temporary and note saves,
// delete, copy, row tools). Every step is a server function that holds the ledger's rules for every
// writer; the window's own checks only name the first fault before the server is asked.

#include "data/DataSet.h"
#include "forms/FormBase.h"
#include "vouchers/Unit_DM_Accountancy.h"

class QComboBox;
class QLabel;
class QTabWidget;
class TAcc_DocumentLines;
class TMyDBGrid;
class VoucherLineEntry;
class VoucherLineFooter;
class TMyEdit;

class TForm_Arm_Document : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Arm_Document(QWidget *parent = nullptr);
    ~TForm_Arm_Document() override;

    // The entry: the window works for the group of company (the list, the lines, the numbering range).
    void pManageForm(const QString &company);
    // Renumbers the group ledger's vouchers of the session's fiscal year; true when it ran. Needs no window.
    static bool SortDocument();
    // Saves the voucher as temporary (2) or note (1); true when saved.
    bool pSaveDocument(int state);
    void AclCopyDocumentExecute();
    void AclTransferExecute();
    void AclPrintDocumentExecute();
    // The list's advanced filter; only vouchers with a header or line meeting it stay.
    void AclFilterExecute();
    // The list (list tab) or the lines in hand, unsaved changes included, to a workbook (right 30).
    void AclExportToExecute();
    // Every voucher line of the year in the company's chart to a workbook (right 30).
    void AclExportAllExecute();
    void AclAttachExecute();
    // The review of the current line's accounts, from its Moein down.
    void AclAccountPerusalExecute();
    // Every line (voucher tab) or, while browsing, every listed voucher (list tab) chosen.
    void AclSelectAllExecute();
    // One voucher shown for a caller: no moving to other vouchers, no new one, no filter, transfer,
    // account review or calculator.
    void pShowOneVoucher();
    // The rows of every voucher of the year the export takes, in the company's chart.
    static void pOpenAllDocumentRows(DataSet &rows);

    QString vCompany;
    int vRecNo = 0;
    int vCompanyArm = 0;
    int vSystemDocument = 0;
    bool MyBusy = false;
    int vQuestion = 0;
    // 1 while a new voucher is entered, 2 once a stored one was opened for editing or deleting.
    int vNewTag = 0;

    QTabWidget *PageControl;
    TMyEdit *MyEdit_DocumentNo;
    TMyEdit *MyEdit_AdvertNo;
    TMyEdit *MyEdit_DaysNo;
    TMyEdit *MyEdit_DocumentDate;
    TMyEdit *MyEdit_DocumentDes;
    TMyEdit *MyEdit_Attach;
    TMyEdit *MyEdit_DocumentState;
    QComboBox *DBLookup_DocumentSpecies;
    QComboBox *DBLookup_Arm;
    QLabel *Label_Arm;
    QLabel *Label_Sums;
    VoucherLineFooter *Panel_Footer;
    QLabel *StaticText_Build;
    QLabel *StaticText_Issuant;
    QLabel *StaticText_Seconder;
    TMyDBGrid *MyDBGrid_Exportation;
    TMyDBGrid *MyDBGrid_HeadDocument;
    DataSet ADO_HeadDocument;
    TAcc_DocumentLines *ADO_Exportation;
    QAction *AclInterim;
    QAction *AclMemo;
    QAction *AclCopyDocument;
    QAction *AclTransfer;
    QAction *AclPrintDocument;
    QAction *AclFilter;
    QAction *AclExportTo;
    QAction *AclExportAll;
    QAction *AclAttach;
    QAction *AclAccountPerusal;
    QAction *AclCalc;
    QAction *AclDefaultInformation;
    QAction *aclView;
    QAction *AclInsert;
    QAction *AclDel;
    QAction *AcShowList;
    QAction *AclSelectAll;

protected:
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclUndoExecute() override;
    void AclDeleteExecute() override;
    void AclOkExecute() override;
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void reject() override;
    void AclExitExecute() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void CADO_HeadDocument();
    ColumnFilter vFilter;
    void pShowCurrent();
    void pLockVoucher(bool browse);
    void pSumRecord();
    void pManageGrid();
    void pFreeMarks();
    bool fErrorValue(bool temporary);
    QString fReportEndDate() const;
    int fSpecies() const;
    bool vBranches = false;
    int vStartNumber = 0;
    int vEndNumber = 0;
    QList<QVariantList> vHeldRows;
    VoucherLineEntry *vLineEntry = nullptr;
};
