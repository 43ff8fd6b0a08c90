#pragma once

// The window design that the simpler detail kinds share (other, companies, cost centres, projects,
// documentary credits, fixed assets): the company's list of the kind, the code, title, Latin title, group and
// active fields, New with a proposed code, Edit and Delete behind the kind's use check on the server, the
// save checks (a code taken by a concurrent save is refused by the kind's unique index with the same
// message), and the workbook exchange.

#include "chart/Unit_Acc_FormalKinds.h"
#include "forms/FormBase.h"

#include "data/DataSet.h"

#include <functional>
class QCheckBox;
class QFormLayout;
class QHBoxLayout;
class QProgressBar;
class QToolBar;
class TMyDBGrid;
class TMyEdit;

// Tells that an account is used by those systems: " <useWord> "<title>" در سیستم(های) ..." with the
// systems, or the plain "not allowed" message without a word. False (nothing shown) when none uses it.
bool fShowAccountUse(const QString &useWord, const QString &title, const QStringList &systems);

// Deletes the grid's selected rows of the list (by RecNo) one by one: each is made current and shown, then
// deleteShown deletes it or refuses (its message shown); the first refused ends the walk, those deleted
// before it stay deleted. True when every row was deleted.
bool fDeleteSelectedRows(const TMyDBGrid *grid, DataSet &list, const std::function<void()> &show,
                         const std::function<bool()> &deleteShown);

class TForm_Acc_DetailKind : public TFormBase
{
    Q_OBJECT

public:
    struct Texts
    {
        QString caption;      // the window's caption
        QString nameLabel;    // the title's label
        QString nameWord;     // the title in "please enter"
        QString useWord;      // the account in the use message; empty: the plain "not allowed" message
        QString latinField;   // the Latin title's column
        int nameLength = 100; // the title's longest text
        int rightNew = 0, rightEdit = 0, rightDelete = 0, rightActive = 0;
        bool group = true;          // the kind is filed in detail-account groups
        bool askRepeatName = false; // a repeated title is a question (Yes saves), not a refusal
        bool primaryOnly = false;   // New, Delete and the import only in the primary company
    };

    TForm_Acc_DetailKind(const FormalKind &kind, const Texts &texts, QWidget *parent);
    ~TForm_Acc_DetailKind() override;

    DataSet *ADO_List;
    TMyDBGrid *MyDBGrid_List;
    TMyDBGrid *MyDBGrid_Export; // hidden: the exchange layout
    TMyEdit *MyEdit_Code;
    TMyEdit *MyEdit_Name;
    TMyEdit *MyEdit_Latin;
    TMyEdit *MyEdit_formalType; // the row's group, shown; vGroup is what a save writes
    QCheckBox *CheckBox_Active;
    QProgressBar *Gauge_Import;
    QAction *AclExportTo;
    QAction *AclImportFromExcel;
    QAction *AclGroupFormal;
    QAction *AclDeleteSelected;
    QAction *AclSelectAll;
    // Shift+F12 (cost centres and activities; right 36): a used account's title writable again.
    QAction *AclAllowTitleEdit = nullptr;

    int vRecNo = 0;
    int vGroup = 0;
    bool vLockBox = false;

    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    virtual void AclExportToExecute();
    void AclImportFromExcelExecute();
    void AclGroupFormalExecute();
    // The selected rows deleted one by one, each behind the right and the use check of one delete; the
    // first refused ends the walk, those deleted before it stay deleted.
    void AclDeleteSelectedExecute();
    void AclSelectAllExecute();
    void AclAllowTitleEditExecute();
    // Imports the workbook at path (the file dialog's choice); false when it could not be read.
    bool fImportFile(const QString &path);

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void showEvent(QShowEvent *event) override;

    // The kind's own columns and values of a save, beside code, title, Latin title, group and active.
    virtual void pOwnValues(QStringList &columns, QVariantList &values) const
    {
        Q_UNUSED(columns)
        Q_UNUSED(values)
    }
    // Keeps what a used account may not change read-only (vLockBox).
    virtual void pApplyLockBox();
    // The kind's own checks after the shared ones, before a save: true (its message shown) to refuse.
    virtual bool fErrorOwn() { return false; }
    // The company may not add or remove accounts of the kind by hand (it receives them).
    bool fNotPrimary() const;
    // The captions of the systems that use the current account (withNotes: note vouchers count).
    QStringList fUse(bool withNotes) const;

    const FormalKind &vKind;
    Texts vTexts;

private:
    void pWrite(const QStringList &columns, const QVariantList &values);

protected:
    QFormLayout *vFieldsLayout;
    QHBoxLayout *vFieldsRow; // vFieldsLayout and any further columns of fields a kind adds
    QToolBar *vToolBar;
};
