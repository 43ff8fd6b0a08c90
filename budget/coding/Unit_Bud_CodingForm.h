#pragma once

// The one window every budget coding level and detail kind is built on, configured per kind: the
// company's list of the kind, its code, title, Latin title and active fields (and a kind's own ones), the
// parent (group of a Kol, Kol of a Moein) found from the code, New with a proposed code, Edit with a used
// account's code and title kept, Delete behind the use check, delete of the selected rows, the Excel export,
// print, and the offer to copy the accounting chart's rows when the company has none. A row in the
// operation log for each save and delete; the help button; the branch send and receive of the chart's
// levels, other accounts, letters of credit, persons, companies and responsibility centres (the ledger's
// transfer windows of the same kind) and of warehouses (the warehouses' own); the use check is
// dbo.Fun_Bud_AccountUse over the tables of dbo.Tbl_Bud_AccountUses that exist. The server holds the same
// rules (codes per level, nesting, use, one key series and names across the detail kinds).

#include "coding/Unit_Bud_CodingData.h"
#include "data/DataSet.h"
#include "forms/FormBase.h"
#include "forms/Unit_ListPrint.h"

#include <QPair>

class QCheckBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QToolBar;
class TMyDBGrid;
class TMyEdit;
class XlsxSheet;

class TForm_Bud_Coding : public TFormBase
{
    Q_OBJECT

public:
    TForm_Bud_Coding(const BudCodingKind &kind, QWidget *parent);
    ~TForm_Bud_Coding() override;

    DataSet *ADO_List;
    TMyDBGrid *MyDBGrid_List;
    TMyEdit *MyEdit_Code;
    TMyEdit *MyEdit_Name;
    TMyEdit *MyEdit_Latin;
    QCheckBox *CheckBox_Active = nullptr;
    QLabel *Label_ParentCode = nullptr;
    QLabel *Label_ParentName = nullptr;
    QLabel *Label_ParentTitle = nullptr; // the parent's title in the title bar, where the kind shows it
    QAction *AclSelectParent = nullptr;
    QAction *AclExportTo;
    QAction *AclDeleteSelected;
    QAction *AclImportFromExcel = nullptr;
    QAction *AclExportData = nullptr; // sent from the head office, received on a branch
    QAction *AclImportData = nullptr;
    QAction *AclHelp = nullptr;

    int vRecNo = 0;
    int vRefParent = 0; // the parent of the row in the panel
    QString vOpenedFor; // the parent's code the window was opened for, empty for all
    int vOpenedForRecNo = 0;
    bool vLockBox = false;

    const BudCodingKind &fKind() const { return vKind; }
    // Limits the window to one parent's rows (code, title and RecNo of the parent; empty code: all rows).
    void pManagerForm(const QString &code, const QString &name, int parentRecNo);
    void AclDeleteSelectedExecute();
    // The list to Excel; a kind may write its guide files after it (pAfterExport).
    void AclExportToExecute();
    // The rows of the workbook at path (or one picked when empty) imported, then the outcome shown.
    void AclImportFromExcelExecute(const QString &path = {});
    // Imports the sheet's rows from row 4 in one transaction: a row refused, by the window's checks or by
    // the server, adds "در سطر <n> <why>" to lines and writes nothing; a server refusal asks whether to go
    // on. False when the sheet does not fit or holds no row to take (the user told).
    bool fImportSheet(const XlsxSheet &sheet, QStringList &lines);
    // The offer to copy the accounting chart's rows when the company has none here and accounting has
    // some; made at the window's first activation.
    void pOfferImport();
    void AclSelectParentExecute();
    // The systems that use the current account; empty when none. Throws SqlError.
    virtual QStringList fUses() const;

protected:
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void pReadList() override;
    void pDone(Verb verb) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *e) override;

    // A kind's own fields bound to their columns; they are saved with the shared ones. A list's offset is
    // added to its position and reset is its position in a new row; a check box's offset not 0 checks it
    // in a new row.
    void pBindOwn(QWidget *control, const QString &column, int offset = 0, int reset = 0);
    // A further column of fields beside the shared ones.
    QFormLayout *fFieldsColumn();
    // A kind's own text field, bound to its column, in a column of fields; digits only when asked.
    TMyEdit *fOwnEdit(QFormLayout *layout, const char *name, const QString &caption, const QString &column,
                      int length, bool digits = false);
    // The name the detail kinds' one rule on names reads (a person's name and family).
    virtual QString fFormalName() const;
    // What a print action prints: by default the list through the kind's template.
    virtual ListPrintChoice fPrintChoice(ListPrint kind);
    // After the list went to Excel (the centres' guide files of type codes).
    virtual void pAfterExport() {}
    // Why a title already held by a detail account of any kind refuses an imported row, else empty.
    QString fImportNameTaken(const QString &name) const;
    // A kind's own checks after the shared ones (its message shown): true to refuse.
    virtual bool fErrorOwn() { return false; }
    // A kind's proposed code of a new row.
    virtual QString fProposedCode();
    // What follows a save inside its transaction (the Kol's active switch carried to its Moeins).
    virtual void pAfterWrite() {}
    // Before the row is written, inside the transaction.
    virtual void pBeforeWrite() {}
    // The further values a save writes (columns not bound to a control).
    virtual void pExtraValues(QStringList &columns, QVariantList &values) const
    {
        Q_UNUSED(columns)
        Q_UNUSED(values)
    }
    // The import's rule of the rows to take (row from 0; taken from row 4 while it holds), and one row's
    // check and insert: why it is refused, empty when written. Throws SqlError.
    virtual bool fImportTakes(const XlsxSheet &sheet, int row) const;
    virtual QString fImportRow(const XlsxSheet &sheet, int row);
    // The row's code in column A: a blank one the proposal, a short one padded; why it is refused, else
    // empty.
    QString fImportCode(const XlsxSheet &sheet, int row, QString &code);
    // The parent's row for the code typed (the parent's code is its first characters).
    void pFindParent();
    bool fNotPrimary() const;
    // An action of the browse state only (a drill-down), off while a row is entered.
    void pBrowseAction(QAction *action);

    const BudCodingKind vKind;
    QFormLayout *vFieldsLayout;
    QHBoxLayout *vFieldsRow; // vFieldsLayout and the further columns of fields a kind adds
    QToolBar *vTitleBar;

private:
    void pOpenList();
    QStringList vOwnColumns;
    bool vOffered = false;
};

class QComboBox;
// A text between double quotation marks with a blank inside each, as the import's lines show it.
QString fBudQuoted(const QString &text);
// Adds the company's inventory kinds to a list, by code, each carrying its code. Throws SqlError.
void pAddCellarKinds(QComboBox *box);

// The code lengths of the budget kinds, as the window configurations take them.
int fBudLenGroup();
int fBudLenTotal();
int fBudLenMoein();
int fBudLenOther();
int fBudLenCredibility();
int fBudLenProject();
int fBudLenCostCenter();
int fBudLenValuta();
int fBudLenPersona();
int fBudLenCompany();
int fBudLenCellar();
