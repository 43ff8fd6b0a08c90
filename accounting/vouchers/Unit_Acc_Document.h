#pragma once

// The voucher entry window: the header and lines of one voucher on the tab "صدور سند", the fiscal year's
// vouchers on the tab "ليست اسناد". The lines are the user's staging rows (Unit_Acc_DocumentLines), written
// as they are typed; a save (note or temporary) goes through fSaveDocument, so the server numbers and
// checks the voucher in one transaction. Editing a saved voucher takes its edit mark first (fTakeVoucher),
// which a user holds until undo, save or closing; a holder whose client has gone holds it no longer.

#include "data/DataSet.h"
#include "forms/FormBase.h"
#include "vouchers/Unit_Acc_DocumentLines.h"
#include "vouchers/Unit_DM_Accountancy.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;
class TAcc_DocumentLines;
class TMyDBGrid;
class TMyEdit;

// Whether the company has branches; whether an active Moein of it requires a currency.
bool fActiveArm();
bool fActiveValuta();
// Whether an active Moein of the company has follow-up numbers.
bool fActiveDetection();
// The review steps of the current line's accounts ([level, code] from its Moein down, each that it names),
// as the hooks "...AccountPerusal.ShowLine" take them; empty without a line.
QVariantList fLineReviewSteps(const DataSet &lines);
// The voucher list's advanced filter «جستجوي پيشرفته»: one box per item (the branch only with branches), a
// value "a..b" a range; true when confirmed, the choice then in filter.
bool fVoucherFilterDialog(QWidget *owner, ColumnFilter &filter, bool branches);
// The filter's conditions (" AND ...", values bound) on the voucher header h and, together on one of its
// lines of lineTable, d.
QString fVoucherFilterSql(const ColumnFilter &filter, const QString &lineTable, QVariantList &values);

// The checks of a voucher before a save, shared by the windows that save vouchers from lines in hand (the
// entry window and the auxiliary-system window); the server holds the same rules for every writer.
// The header's checks (vInterim: for a temporary voucher, which must balance), with the date typed and the
// lines' totals; true at the first failure, its message shown (a date refused takes the focus).
bool fErrorValue(TMyEdit *date, const VoucherTotals &totals, bool vInterim, const QString &fiscalYear);
// The first line that lacks what its Moein and the voucher's species require; true with its message, the
// grid on the missing cell.
bool fErrorRow(DataSet &lines, TMyDBGrid *grid, int species, bool branches, bool currency);
// True, with its message, when a line's account code is not a number.
bool fErrorRowMemo(DataSet &lines);
// A voucher's rial amount as the voucher windows show it (decimals only with a base currency that has them).
QString fVoucherAmount(const Money &m);
// The refusal when the user lacks the branch's right (access "AccessEdit" or "AccessDelete"); empty when
// the right is held or there is no branch.
QString fErrorArm(int arm, const QString &access);

class TForm_Acc_Document : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_Document(QWidget *parent = nullptr);
    ~TForm_Acc_Document() override;

    // Reads the list again: the vouchers of the session's fiscal year that the user may see, those with a
    // line or header meeting every condition of filter (columns of the list's filter items, values bound;
    // a value of two items is a range).
    void CADO_HeadDocument(const ColumnFilter &filter = {});
    // Shows the voucher of that number (and line, 0: none) of the session's fiscal year; false when the
    // list does not hold it.
    bool fShowVoucher(int documentNo, int row = 0);

    // Saves the voucher in hand as a note (1) or temporary (2); false when it was refused (told already).
    bool pSaveDocument(int vIndexStateNo);
    void AclMemoExecute();
    void AclCheckExecute(bool checked);
    void AclCopyDocumentExecute();
    void AclPrintExecute();
    void AclTransferExecute();
    void AclExportToExecute();
    // Every line of the listed vouchers with its header, for the export window (right 30, logged).
    void AclExportAllExecute();
    // The rows and layout that export writes: the lines of the vouchers listed now.
    struct AllVouchersExport
    {
        std::unique_ptr<DataSet> data;
        std::unique_ptr<TMyDBGrid> grid;
    };
    AllVouchersExport fAllVouchersExport();
    // The voucher's attached files; afterwards the header counts them.
    void AclAttachExecute();
    // Every listed voucher chosen (printing then takes them all); not while a voucher is being edited.
    void AclSelectAllExecute();
    // Every note voucher of the fiscal year made temporary, all or none (after a question).
    void AclInterimAllExecute();
    void AclFilterExecute();
    // The selected lines (the current one when none) kept in the window's buffer, which a paste writes
    // from the current line on, also in another voucher.
    void AclCopyRowsExecute();
    void AclPastRowsExecute();
    // The account review of the current line: its Moein, then drilled to its detail account, cost centre,
    // activity and currency, each located (through the hook "TForm_Acc_AccountPerusal.ShowLine").
    void AclAccountPerusalExecute();
    // The number of lines in the buffer.
    int fCopiedLines() const { return int(vBookMarkArray.size()); }
    // The desktop calculator found on PATH; empty when none is installed.
    static QString fCalculator();
    // A report's view of one voucher: no list tab, no new voucher, no moving to other vouchers.
    void pSetReportView();

    // The fiscal year listed (the session's unless a report asks for another).
    QString vFiscalYear;
    // Whether the user started to change or delete a voucher (a report then reads its rows again).
    bool vChanged = false;

    QTabWidget *PageControl;
    TMyEdit *MyEdit_DocumentDate;
    TMyEdit *MyEdit_DocumentNo;
    TMyEdit *MyEdit_AdvertNo;
    TMyEdit *MyEdit_DaysNo;
    QComboBox *DBLookup_DocumentSpecies;
    QComboBox *DBLookup_Arm;
    QLabel *Label_Arm;
    TMyEdit *MyEdit_DocumentState;
    TMyEdit *MyEdit_BaseValuta;
    TMyEdit *MyEdit_Attach;
    TMyEdit *MyEdit_DocumentDes;
    QCheckBox *CheckBox_Selected;
    QLabel *StaticText_Build;
    QLabel *StaticText_Issuant;
    QLabel *StaticText_Seconder;
    QLabel *Label_SumDebtor;
    QLabel *Label_SumCreditor;
    QLabel *Label_Remain;
    QLabel *Label_VSumDebtor;
    QLabel *Label_VSumCreditor;
    QLabel *Label_VRemain;
    VoucherLineFooter *Panel_Footer;

    TMyDBGrid *MyDBGrid_Exportation;
    TAcc_DocumentLines *ADO_Exportation;
    TMyDBGrid *MyDBGrid_ListHead;
    DataSet *ADO_HeadDocument;

    QAction *AclInterim; // the base's AclOk: a temporary voucher
    QAction *AclMemo;
    QAction *AclInsert;
    QAction *AclDel;
    QAction *Up;
    QAction *Down;
    QAction *AcCopyColume;
    QAction *AclCopyRow;
    QAction *AclChangeColumn;
    QAction *AcShowList;
    QAction *AclCopyRows;
    QAction *AclPastRows;
    QAction *AclDFirst;
    QAction *AclDBack;
    QAction *AclDNext;
    QAction *AclDLast;
    QAction *AclAccountPerusal;
    QAction *AclCalc;
    QAction *AclFilter;
    QAction *AclCheck;
    QAction *AclUnCheck;
    QAction *AclCopyDocument;
    QAction *AclCopyOtherYear;
    QAction *AclRelocation;
    QAction *AclSortDocument;
    QAction *AclTransfer;
    QAction *AclPrint;
    QAction *AclExportTo;
    QAction *AclExportAll;
    QAction *aclView; // Ctrl+Alt+V: the transfer button shown or hidden
    QAction *AclAttach;
    QAction *AclSelectAll;
    QAction *AclInterimAll;

    int vRecNo = 0;
    int vSystemDocument = 0;
    int vBuildID = 2;
    int vIssuantID = 0;
    int vState = 0;
    // 1 while this form holds the edit mark of the voucher in hand.
    int MyBusy = 0;

protected:
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pBuild();
    void pManagerForm();
    void pLockVoucher();
    void pManageGrid();
    void pReadVoucherList();
    void pSumRecord();
    void pOpenWindow(const QString &formClass);
    QString fRefusal(const QString &access) const;
    int fCurrentArm() const;
    int fCurrentSpecies() const;

    ColumnFilter vFilter;
    QList<QVariantList> vBookMarkArray;
    int vArmOfVoucher = 0;
    bool vReportView = false;
    bool vBranches = false;
    bool vCurrency = false;
    VoucherLineEntry *vLineEntry = nullptr;
};

// Registers the window and its hooks (the voucher of a report line).
void pRegisterDocumentForms();
