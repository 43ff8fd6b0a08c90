#pragma once

// One voucher window for every ledger whose vouchers have the accounting voucher's shape: the accounting
// ledger (TForm_Acc_Document), the budget ledger (TForm_Bud_Document) and the group ledger
// (TForm_Arm_Document). The window holds the header fields, the lines (the ledger's staging rows on its
// chart, edited through the shared line machinery of Unit_Acc_DocumentLines), the fiscal year's list with
// its advanced filter, the steps around a voucher (new, edit under the edit mark, undo, temporary and note
// saves, delete, copy), the question on leaving an edit, the exports, the attachments and the print of the
// chosen vouchers. A ledger is a VoucherLedger (its tables, rights, line settings, captions) and a subclass
// that makes its server calls and shows what only it has; every write is the ledger's own server function.

#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/FieldBinder.h"
#include "forms/FormBase.h"
#include "vouchers/Unit_Acc_DocumentLines.h"
#include "vouchers/Unit_DM_Accountancy.h"

#include <QGridLayout>

class QComboBox;
class QLabel;
class QTabWidget;
class QToolBar;
class SqlError;
class TForm_Main_AttachFile;
class TMyDBGrid;
class TMyEdit;

// What tells one ledger's voucher window from another's. Names of the program's own tables and
// functions, never user text.
struct VoucherLedger
{
    // The window's object name and caption.
    QString Form;
    QString Title = QStringLiteral("صدور سند حسابداري");
    // The header table a record's replication check names ("[dbo].[Tbl_...]"); empty: the right alone.
    QString HeadTable;
    // The lines the list's advanced filter looks in.
    QString ListLines;
    // The lines: the staging rows, their chart, codes only digits and the add-item window beside the Moein
    // picker.
    QString Staging = QStringLiteral("Tbl_Acc_AccountingDocumentIssueTemp");
    VoucherChart Chart;
    bool NumericCodes = false;
    QString MoeinPopup = QStringLiteral("Acc_DefineMoein");
    // The rights of a new voucher, an edit, a delete and a copy.
    struct
    {
        int New = 455, Edit = 456, Delete = 457, Copy = 458;
    } Rights;
    // «تهيه شده در» of a new voucher.
    QString Build = QStringLiteral("حسابداري");
    // Where the voucher's attached files are kept.
    QString AttachSchema = QStringLiteral("Acc");
    QString AttachTable;
    // The list's columns (field, caption) and the table its rows are posted to, where the window builds
    // its list from them.
    QList<QPair<QString, QString>> ListColumns;
    QString ListTable;
    // The hook of the current line's account review; empty: no review.
    QString Perusal;
    // The ledger's server functions, each taking the ledger's key (fLedgerKey) first: the save (the key's
    // company, then RecNo, state, fiscal year, date, kind, description, attachments, branch and the
    // ledger's own values; returns RecNo), the delete (then RecNo), the staging of a voucher's lines for the
    // user (then RecNo, 0: none) and the edit mark (then RecNo and take; a refusal or empty; take false frees
    // the user's marks).
    QString SaveFunction;
    QString DeleteFunction;
    QString FetchFunction;
    QString TakeFunction;
    // A refusal the server words is shown as it is; else with the standard SQL message.
    bool WordedRefusals = true;
    // Whether an edit and a delete ask the replication server's check of the voucher too (a copy always
    // does where HeadTable is named).
    bool CheckedEdits = true;
    // The window's checks before a save: a temporary voucher balances in whole rials; the date lies in the
    // fiscal year (in the ordinary voucher mode); unbalanced currency amounts are asked about.
    bool WholeRials = false;
    bool DatesInYear = true;
    bool CurrencyAsked = true;
    // Whether the headers carry the mark «انتخابی» (Selected) that the list's filter offers.
    bool Selection = true;
    // The advanced filter's items only this ledger offers.
    QStringList FilterExtras;
};

// A voucher header of four captioned fields a row, filled in order from cell on.
class VoucherHeaderGrid : public QGridLayout
{
public:
    // The field with its caption in the next cell; the caption's label.
    QLabel *add(const QString &caption, QWidget *control);
    int cell = 0;
};

// A ledger of a module whose tables and functions are named by its prefix ("Bud": Form_Bud_Document,
// Tbl_Bud_HeadDocumentAccounting, Tbl_Bud_AttachFileDocument, dbo.SP_Bud_SaveDocument, ...).
VoucherLedger fModuleLedger(const QString &prefix);

// The columns of a voucher list: date, numbers, the ledger's own column, kind, the ledger's columns after
// it, state, attachments, issuer, confirmer, total and description.
QList<QPair<QString, QString>> fVoucherListColumns(const QPair<QString, QString> &own,
                                                   const QList<QPair<QString, QString>> &afterKind);

class TForm_Acc_VoucherWindow : public TFormBase
{
    Q_OBJECT

public:
    TForm_Acc_VoucherWindow(QWidget *parent, const VoucherLedger &ledger);
    ~TForm_Acc_VoucherWindow() override;

    // Saves the voucher in hand as temporary (2) or note (1); true when saved, else told already.
    bool pSaveDocument(int state);
    // The note save of the voucher in hand (F8).
    virtual void AclMemoExecute() { pSaveDocument(1); }
    // The voucher shown copied into a new note through the ledger's save.
    void AclCopyDocumentExecute();
    // The list's advanced search; only vouchers with a header or line meeting it stay.
    void AclFilterExecute();
    // The list (list tab) or the lines in hand to a workbook (right 30).
    void AclExportToExecute();
    // The chosen vouchers of the list, or the one shown, to the voucher print (right 31).
    void AclPrintExecute();
    // The shown voucher's attached files, in the shared attachment window.
    void AclAttachExecute();
    // The review of the current line's accounts, from its Moein down (the ledger's review window).
    void AclAccountPerusalExecute();
    // The reference numbers the print takes: the chosen vouchers, else the one shown.
    virtual QList<int> fPrintAdverts() const;
    // The desktop calculator found on PATH; empty when none is installed.
    static QString fCalculator();

    const VoucherLedger vLedger;
    int vRecNo = 0;
    // While this window holds the edit mark of the voucher in hand.
    bool MyBusy = false;
    // Whether the user started to change or delete a voucher (a report then reads its rows again).
    bool vChanged = false;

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
    QLabel *Label_Arm = nullptr;
    QLabel *StaticText_Build;
    QLabel *StaticText_Issuant;
    // Only where the ledger names the voucher's confirmer.
    QLabel *StaticText_Seconder = nullptr;
    // The totals in one line, where the ledger shows them so.
    QLabel *Label_Sums = nullptr;
    VoucherLineFooter *Panel_Footer;
    TMyDBGrid *MyDBGrid_Exportation;
    TAcc_DocumentLines *ADO_Exportation;
    TMyDBGrid *MyDBGrid_HeadDocument = nullptr;

    QAction *AclInterim; // the base's AclOk: a temporary voucher
    QAction *AclMemo;
    QAction *AclCopyDocument;
    QAction *AclFilter;
    QAction *AclExportTo;
    QAction *AclAttach;
    QAction *AclInsert = nullptr;
    QAction *AclDel = nullptr;
    // The picker of the current line cell (F7).
    QAction *AcShowList;
    // The current line's account review; null without a review.
    QAction *AclAccountPerusal = nullptr;

protected:
    // The ledger's server calls, each throwing SqlError; by default through the ledger's server functions.
    // The ledger's key its functions take first (the session's company); empty while there is none.
    virtual QVariantList fLedgerKey() const;
    // The values the ledger's save takes after the branch.
    virtual QVariantList fSaveValues() const { return {}; }
    // The save of the voucher in hand in that state; vRecNo then names it.
    virtual void pSaveVoucher(int state);
    virtual void pDeleteVoucher();
    // The copy of the voucher shown as a new note: its RecNo, and its number in number.
    virtual int fCopyVoucher(QString &number) = 0;
    // The voucher's lines staged for the window (recNo 0: none); false when nothing could be read.
    virtual bool fFetchLines(int recNo);
    // The edit mark of the voucher in hand with the ledger's own checks; false when refused (told).
    virtual bool fTakeForEdit();
    // The marks this window holds given up (recNo 0: every one of the user's).
    virtual void pFreeMarks(int recNo);
    // The list read again under vFilter.
    virtual void pReadHeads() = 0;
    // The print of those reference numbers.
    virtual void pPrint(const QList<int> &adverts) = 0;

    // What is particular to a ledger around the shared steps.
    // The header fields only the ledger has, from the list's current voucher, and cleared for a new one.
    virtual void pFetchHeader(const DataSet &head) { Q_UNUSED(head) }
    virtual void pClearHeader() {}
    // The kind a new voucher starts with.
    virtual int fNewSpecies() const { return 100; }
    // The checks of a voucher before its save in that state; true when it may go to the server. By
    // default the header's values, the ledger's own header checks, then the lines.
    virtual bool fReadyToSave(int state);
    virtual bool fErrorHeader() { return false; }
    // A refusal before a new voucher or a copy (the year end); told.
    virtual bool fRefusedNew() { return false; }
    virtual bool fRefusedCopy() { return false; }
    // Whether the number of a copy is told.
    virtual bool fTellsCopy() const { return true; }
    // After a save was refused, before the refusal is told.
    virtual void pSaveRefused() {}
    // The list's current row on that voucher; false when the list does not hold it.
    virtual bool fLocate(int recNo);
    // After a save went through: the window back on the saved voucher.
    virtual void pSaved(bool wasNew);
    // After an undo: the voucher shown again.
    virtual void pUndone();
    // The attachment window's owner tag, and what follows once it is closed.
    virtual int fAttachTag() const { return 0; }
    virtual bool fAttachDenied() { return false; }
    virtual void pAttached(const TForm_Main_AttachFile &form) { Q_UNUSED(form) }
    // The operation log of an export or a print; nothing by default.
    virtual void pLogReport(bool print) { Q_UNUSED(print) }
    // Which actions may run, as the voucher shown and the edit allow.
    virtual void pManageActions();
    virtual void pSumRecord();

    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;
    // Leaving asks what becomes of an edit in hand; the window gives up its marks.
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

    // Building blocks of the ledgers' windows.
    // The line tools of the shared machinery (new and deleted line, up and down, copies, sides swapped,
    // lines held and pasted).
    void pAddRowTools();
    // The calculator found on PATH, hidden when none is installed.
    QAction *fAddCalculator();
    // The list's grid, several vouchers chosen at once.
    void pSetList(TMyDBGrid *grid);
    // The list's grid over list by the ledger's ListColumns, the branch column (fieldArm) shown only with
    // branches.
    TMyDBGrid *fLedgerList(DataSet &list, const QString &fieldArm);
    // The header typed through masks: a solar date, a description of 500 letters at most, a count.
    void pMaskHeader();
    // The voucher's actions named on their hints.
    void pVoucherHints();
    // The voucher tab: above, the header, between, the lines, the totals line and the footer.
    void pAddVoucherPage(QWidget *page, QGridLayout *header, const QList<QWidget *> &above,
                         const QList<QWidget *> &between);
    // An integer of the voucher shown in the list; 0 when none is shown.
    int fShownValue(const char *field) const;
    // Whether the company has branches: the branch list shown, the lines told.
    void pSetBranches(bool branches);
    // The line of totals under the lines.
    QLabel *fSumsLine(QWidget *parent);
    // The voucher's branch and kind lists filled from (key, name) entries a ledger's data unit read; the
    // branch list only with branches, with an empty first entry when blank.
    void pFillArms(const IdNames &entries, bool blank);
    void pFillSpecies(const IdNames &entries);
    // The header's values checked before a save (temporary: the voucher must balance); true at the first
    // fault, told.
    bool fErrorVoucherValue(bool temporary);
    // Whether the user lacks the right for the voucher in hand (checked: the replication check as well).
    bool fRecordDenied(const QString &word, int right, bool checked) const;
    // The list read again after a delete, near where the voucher stood, and shown.
    void pShowAfterDelete();
    // The list read again on that voucher (0: where it was), which is then shown.
    void pShowVoucher(int recNo);
    // Enter walks the header (date, branch, kind, attachments; the description) and ends in the lines.
    void pJumpThroughHeader();
    // Asks what becomes of an edit in hand when the window is left; false when the user stays.
    bool fLeaveEdit();
    // The voucher's refusal told as the ledger tells them.
    void pTellRefusal(const SqlError &e) const;
    void pLockVoucher(bool browse);
    void pManageGrid();
    int fSpecies() const;
    int fCurrentArm() const;
    // Today, or the year's last day once the year is over: the date of a copy.
    static QString fReportEndDate();

    ColumnFilter vFilter;
    // The header's eight fields bound to the list's columns (the branch, whose empty entry stands for a
    // voucher of no listed branch, is set by hand).
    FieldBinder vHeaderFields;
    bool vBranches = false;
    // The lines held by the row tools for a paste.
    QList<QVariantList> vHeldRows;
    VoucherLineEntry *vLineEntry = nullptr;
};
