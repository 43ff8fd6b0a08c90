#pragma once

// The voucher entry window, the shared voucher window (Unit_Acc_VoucherWindow) over the accounting ledger:
// the header and lines of one voucher on the tab "صدور سند", the fiscal year's vouchers on the tab
// "ليست اسناد". The lines are the user's staging rows (Unit_Acc_DocumentLines), written
// as they are typed; a save (note or temporary) goes through fSaveDocument, so the server numbers and
// checks the voucher in one transaction. Editing a saved voucher takes its edit mark first (fTakeVoucher),
// which a user holds until undo, save or closing; a holder whose client has gone holds it no longer.

#include "data/DataSet.h"
#include "vouchers/Unit_Acc_DocumentData.h"
#include "vouchers/Unit_Acc_DocumentLines.h"
#include "vouchers/Unit_Acc_VoucherWindow.h"
#include "vouchers/Unit_DM_Accountancy.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;
class TAcc_DocumentLines;
class TMyDBGrid;
class TMyEdit;

// The review steps of the current line's accounts ([level, code] from its Moein down, each that it names),
// as the hooks "...AccountPerusal.ShowLine" take them; empty without a line.
QVariantList fLineReviewSteps(const DataSet &lines);
// The voucher list's advanced filter «جستجوي پيشرفته»: one box per item (the branch only with branches,
// the selection mark only where the headers keep one, the budget's period only when named in extras), a
// value "a..b" a range; true when confirmed, the choice then in filter.
bool fVoucherFilterDialog(QWidget *owner, ColumnFilter &filter, bool branches, bool selection,
                          const QStringList &extras = {});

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

class TForm_Acc_Document : public TForm_Acc_VoucherWindow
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

    void AclMemoExecute() override;
    void AclCheckExecute(bool checked);
    void AclTransferExecute();
    // Every line of the listed vouchers with its header, for the export window (right 30, logged).
    void AclExportAllExecute();
    // Every line of the fiscal year's vouchers the user may see, filter aside, with its header, written to
    // the company's storage folder (Acc_Comon_Path, fAllVouchersFile) as a tab-separated Windows-1256 text
    // a spreadsheet program opens, then opened unless vShowExcel is off (right 30).
    void AclExportAllToFileExecute();
    bool vShowExcel = true;
    // The rows and layout those exports write: the lines of the vouchers listed now, or of the whole year.
    struct AllVouchersExport
    {
        std::unique_ptr<DataSet> data;
        std::unique_ptr<TMyDBGrid> grid;
    };
    AllVouchersExport fAllVouchersExport(bool wholeYear = false);
    // Every listed voucher chosen (printing then takes them all); not while a voucher is being edited.
    void AclSelectAllExecute();
    // Every note voucher of the fiscal year made temporary, all or none (after a question).
    void AclInterimAllExecute();
    // The selected lines (the current one when none) kept in the window's buffer, which a paste writes
    // from the current line on, also in another voucher.
    void AclCopyRowsExecute();
    void AclPastRowsExecute();
    // The number of lines in the buffer.
    int fCopiedLines() const { return int(vHeldRows.size()); }
    // A report's view of one voucher: no list tab, no new voucher, no moving to other vouchers.
    void pSetReportView();
    // The chosen vouchers of the list (not in a report's view), else the one shown.
    QList<int> fPrintAdverts() const override;

    // The fiscal year listed (the session's unless a report asks for another).
    QString vFiscalYear;

    TMyEdit *MyEdit_BaseValuta;
    QCheckBox *CheckBox_Selected;
    QLabel *Label_SumDebtor;
    QLabel *Label_SumCreditor;
    QLabel *Label_Remain;
    QLabel *Label_VSumDebtor;
    QLabel *Label_VSumCreditor;
    QLabel *Label_VRemain;

    // The list under the names the accounting window's callers know.
    TMyDBGrid *&MyDBGrid_ListHead = MyDBGrid_HeadDocument;
    DataSet *ADO_HeadDocument;

    QAction *Up;
    QAction *Down;
    QAction *AcCopyColume;
    QAction *AclCopyRow;
    QAction *AclChangeColumn;
    QAction *AclCopyRows;
    QAction *AclPastRows;
    QAction *AclDFirst;
    QAction *AclDBack;
    QAction *AclDNext;
    QAction *AclDLast;
    QAction *AclCalc;
    QAction *AclCheck;
    QAction *AclUnCheck;
    QAction *AclCopyOtherYear;
    QAction *AclRelocation;
    QAction *AclSortDocument;
    QAction *AclTransfer;
    QAction *AclPrint;
    QAction *AclExportAll;
    QAction *AclExportAllToFile;
    QAction *aclView; // Ctrl+Alt+V: the transfer button shown or hidden
    QAction *AclSelectAll;
    QAction *AclInterimAll;

    int vSystemDocument = 0;
    int vBuildID = 2;
    int vIssuantID = 0;
    int vState = 0;

protected:
    void pSaveVoucher(int state) override;
    void pDeleteVoucher() override {}
    int fCopyVoucher(QString &number) override;
    bool fFetchLines(int recNo) override;
    bool fTakeForEdit() override;
    void pFreeMarks(int recNo) override;
    void pReadHeads() override { CADO_HeadDocument(vFilter); }
    void pPrint(const QList<int> &adverts) override;
    void pFetchHeader(const DataSet &head) override;
    void pClearHeader() override;
    int fNewSpecies() const override;
    bool fReadyToSave(int state) override;
    bool fRefusedNew() override;
    bool fRefusedCopy() override;
    bool fTellsCopy() const override { return vReportView; }
    void pSaveRefused() override;
    void pSaved(bool wasNew) override;
    void pUndone() override;
    bool fAttachDenied() override;
    void pAttached(const TForm_Main_AttachFile &form) override;
    void pLogReport(bool print) override;
    void pManageActions() override;
    void pSumRecord() override;

    void AclFetchExecute() override;
    void AclDeleteExecute() override;
    void AclOkExecute() override;
    // The window's own question on leaving (eventFilter) stands for the shared one.
    void reject() override { TFormBase::reject(); }
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pBuild();
    void pManagerForm();
    void pOpenWindow(const QString &formClass);
    QString fRefusal(const QString &access) const;

    int vArmOfVoucher = 0;
    bool vReportView = false;
    bool vCurrency = false;
};

// The file the export of all vouchers writes in folder: the user's number, "_Tarvanel_Acc_Data.xls".
QString fAllVouchersFile(const QString &folder);

// Registers the window and its hooks (the voucher of a report line).
void pRegisterDocumentForms();
