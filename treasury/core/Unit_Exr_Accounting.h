#pragma once

// The accounting entries of one treasury document: its articles copied to the user's scratch rows
// (Exr.SP_ManageTempDetailAccounting), completed and corrected there, and saved back as a note or as a
// temporary entry by Exr.SP_SaveAccounting, which checks the rights, the state and the articles again;
// manual articles from a workbook; and the document's voucher issued or taken back. A document form keeps
// one editor, takes the document's edit mark, binds it with pManageForm and shows it modally.

#include "forms/FormBase.h"

#include <functional>

#include <QSet>
#include <QStringList>

class DataSet;
class QCheckBox;
class QComboBox;
class TForm_Exr_ShowDocument;
class QLabel;
class TMyDBGrid;
class TMyEdit;

class TForm_Exr_Accounting : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Exr_Accounting(QWidget *parent = nullptr);
    ~TForm_Exr_Accounting() override;

    // The caller's header data set, positioned on the document (RecNo, IndexDocument); read again after
    // each change of the document's state.
    void pManageForm(DataSet *ADO_Head);

    DataSet *ADO_Accounting;
    TMyDBGrid *MyDBGrid_ListDetail;
    // Hidden: the columns of a workbook the import reads, A to L, which exporting it gives the user.
    TMyDBGrid *MyDBGrid1;
    QLabel *Label_Totals;
    QLabel *Label_Footer;
    QWidget *Panel_Acc;
    TMyEdit *MyEdit_DocumentDes;
    TMyEdit *MyEdit_Attach;
    QCheckBox *CheckBox_Sort;
    QCheckBox *CheckBox_Selected;
    // The branches the user may view; hidden with the branch column when there is none.
    QComboBox *DBLookup_Arm;
    QLabel *Label_Arm;
    QAction *AclMemo;
    QAction *AclInterim;
    QAction *AclNewRow;
    QAction *AclDeleteRow;
    QAction *AclImport;
    QAction *AclSendDocument;
    QAction *AclShowVoucher;
    // The operation codes window, one for the application, beside the editor (its menu's right).
    QAction *AclOperations;
    QAction *AclDelDocument;
    QAction *AclShowDocument;
    QAction *AclACopyRow;
    QAction *AclPaste;
    QAction *AclAChangeColumn;
    QAction *AclACopyColume;
    QAction *AclFillArm;
    QAction *AclExport;
    QAction *AcShowList;

    void AclMemoExecute();
    void AclNewRowExecute();
    void AclDeleteRowExecute();
    // Marks the current row as the source of the next paste.
    void AclACopyRowExecute();
    // The marked row's (else the row above's) accounts, amounts and texts into the current manual row.
    void AclPasteExecute();
    // Debit and credit swapped on the selected manual rows (the current one when fewer than two).
    void AclAChangeColumnExecute();
    // The current column's group of fields from the marked row (else the row above) into the current row.
    void AclACopyColumeExecute();
    // The chosen branch into every row without one.
    void AclFillArmExecute();
    // The articles to a workbook, under right 30.
    void AclExportExecute();
    // The grid columns of the current row the user may edit (0 row number to 14 branch): an automatic
    // article keeps its account (unless it may take another of its operation), its currency and, below
    // operation 500, its amounts.
    QSet<int> fEditableColumns() const;
    // Enter in the grid: the typed code resolved, then the next editable cell, a new row after the last.
    void pJumpNextColumn();
    // The voucher picker's selected lines (else its current line) into the current and following manual
    // rows, rows appended as needed.
    void pPasteVoucherLines();
    // Manual articles from a workbook's first sheet (rows from 4 until column A is empty), after offering
    // the empty template.
    void AclImportExecute();
    // One voucher for the document, with the panel's options.
    void AclSendDocumentExecute();
    void AclShowVoucherExecute();
    void AclOperationsExecute();
    // The voucher picker, made once and kept as the editor's child, whose lines can be copied here.
    void AclShowDocumentExecute();
    // The scratch rows read again, staying on the current row.
    void pReadArticles();
    // The document's voucher taken back, with every document issued in it.
    void AclDelDocumentExecute();
    // The reference number of the document's voucher; 0 when it has none.
    int fVoucherAdvertNo() const;
    // Every row holds what its account requires; the first missing item is named and its cell selected.
    bool fRowCheck();
    // F7 or a cell's ellipsis: the picker of the current column, when the row may edit it; the choice is
    // written to the row.
    void pShowList();
    // A detail account (View_Acc_ListFormal.RecNo) into the current row: code, name, kind and the
    // reference of its kind, the others emptied.
    void pSetFormal(int recNo);
    // Enter on a detail code that several of the account's kinds share: the user chooses among them.
    // False when he chose none.
    bool fChooseFormal();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void AclEditExecute() override;
    // Saves the entries as temporary (AclInterim).
    void AclOkExecute() override;
    void AclUndoExecute() override;
    // Deletes the entries: the manual articles go, the document is confirmed again.
    void AclDeleteExecute() override;

private:
    void pLoad();
    void pSaveEntries(int state);
    // Runs a change of the voucher in one transaction, then shows it again under its edit lock.
    void pChangeAndReload(const std::function<void()> &change);
    void pResolveCodes();
    void pRefreshTotals();
    void pManageButtons();
    int fState() const;
    void pReopenHead();
    // The columns the current row may not edit become read-only.
    void pApplyEditable();
    // A new scratch row numbered row, with the chosen branch.
    void pInsertRow(int row);

    DataSet *ADO_HeadDocument = nullptr;
    int vRecNo = 0;
    QVariant vAutoNumber;
    int vState = 0;
};

// The articles of a stored document (the header's current row) in the article editor, shown modally under
// the document's edit mark; nothing when another session holds the mark (its user named).
void pExrEditArticles(QWidget *owner, DataSet *header, int recNo);
