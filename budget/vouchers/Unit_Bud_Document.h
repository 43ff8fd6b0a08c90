#pragma once

// The budget's voucher kinds and its voucher window. The kinds window is the ledger's species window over
// the budget's kinds (their own table, rights and number rule). The voucher window keeps a budget voucher
// on the budget chart: the fiscal year's vouchers the user sees in a list, one voucher with its lines (the
// session user's scratch lines, edited through the accounting voucher's line machinery over
// Tbl_Bud_TempExportation), new, edit under the edit mark, undo, temporary and note saves, delete, copy,
// print, export and the list's search. Every step that writes is a server function (dbo.SP_Bud_...) that
// holds the ledger's rules for every writer; the window's checks only name the first fault first.

#include "data/DataSet.h"
#include "forms/FormBase.h"
#include "vouchers/Unit_Acc_DefineDocumentSpecies.h"
#include "vouchers/Unit_DM_Accountancy.h"

class QComboBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class TAcc_DocumentLines;
class TMyDBGrid;
class TMyEdit;
class VoucherLineFooter;

class TForm_Bud_DefineDocumentSpecies : public TForm_Acc_DefineDocumentSpecies
{
    Q_OBJECT

public:
    explicit TForm_Bud_DefineDocumentSpecies(QWidget *parent = nullptr);
};

class TForm_Bud_Document : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Bud_Document(QWidget *parent = nullptr);
    ~TForm_Bud_Document() override;

    // Saves the voucher in hand as temporary (2) or note (1); true when saved.
    bool pSaveDocument(int state);
    // The voucher shown copied into a new note dated today (the year's last day after the year).
    void AclCopyDocumentExecute();
    // The shown voucher's attached files (dbo.Tbl_Bud_AttachFileDocument), in the shared attachment window.
    void AclAttachExecute();
    // The chosen vouchers of the list, or the one shown, to the voucher print.
    void AclPrintDocumentExecute();
    // The list's advanced search; only vouchers with a header or line meeting it stay.
    void AclFilterExecute();
    // The list (list tab) or the lines in hand to a workbook (right 30).
    void AclExportToExecute();
    // The reference numbers the print takes: the chosen vouchers in list order, else the current one.
    QList<int> fPrintAdverts() const;

    int vRecNo = 0;
    bool MyBusy = false;
    // 1 while a new voucher is entered, 2 once a stored one was opened for editing.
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
    QComboBox *DBLookup_Period;
    QRadioButton *RadioButton_Approved;
    QRadioButton *RadioButton_Amendment;
    QLabel *Label_Arm;
    QLabel *Label_Sums;
    // Shown when the fiscal year has no numbering range for budget vouchers, with where it is set.
    QLabel *Label_Range;
    // Says the voucher is the budget ledger's, under the accounting voucher's caption.
    QLabel *Label_Ledger;
    VoucherLineFooter *Panel_Footer;
    QLabel *StaticText_Build;
    QLabel *StaticText_Issuant;
    TMyDBGrid *MyDBGrid_Exportation;
    TMyDBGrid *MyDBGrid_HeadDocument;
    DataSet ADO_HeadDocument;
    TAcc_DocumentLines *ADO_Exportation;
    QAction *AclInterim;
    QAction *AclMemo;
    QAction *AclCopyDocument;
    QAction *AclPrintDocument;
    QAction *AclFilter;
    QAction *AclExportTo;
    QAction *AclAttach;
    QAction *AclInsert;
    QAction *AclDel;
    // The picker of the current line cell (F7).
    QAction *AcShowList;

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
    void closeEvent(QCloseEvent *event) override;

private:
    void pManageForm();
    void CADO_HeadDocument();
    void pLockVoucher(bool browse);
    void pSumRecord();
    void pManageGrid();
    void pFreeMarks();
    bool fErrorValue(bool temporary);
    bool fErrorRows();
    int fSpecies() const;
    int fBudgetKind() const;
    QString fReportEndDate() const;
    ColumnFilter vFilter;
    bool vBranches = false;
    QList<QVariantList> vHeldRows;
};
