#pragma once

#include "data/DataSet.h"
#include "data/Unit_ControlUsers.h"
#include "forms/FieldBinder.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <functional>

class TMyControlExit;
class QAction;
class QKeySequence;

// The base of the system's forms. It gives
// - the standard actions, named as their members and handled by the virtual Acl<Verb>Execute; keys:
//   AclNew Ctrl+Insert, AclEdit F3, AclDelete Ctrl+Delete, AclOk F2, AclUndo Ctrl+Z, AclExit Esc. The
//   keys of enabled actions win over a focused control's own use of them (Ctrl+Z in a text box is Undo of
//   the form);
// - browse and edit mode (pLock) over the controls the form registers, with the navigation actions
//   following the form's data set; AclOk enabled means the form is editing;
// - the save (AclOk) and delete flows, each one transaction on the main connection, with the standard
//   messages; after a failure the data set is read again, so it never shows what was rolled back;
// - the question before leaving an unsaved edit.
//
// How to write a list-and-edit form (a list of rows above or beside the fields of the current one):
// - build the controls and the toolbar from the standard actions (AclNew, AclEdit, ...); open the list;
// - bind each field to its column once: vFields.bindText(MyEdit_Name, "Name") and so on; the base fills
//   the fields from the current row, empties them for a new one and writes them back on save;
// - addEditControls(vFields.fControls()), addBrowseControls({the grid}), setDataSet(&list);
// - name the list's key columns (vKeyFields) and the table whose key counter gives new keys (vKeyTable):
//   a new row gets its key and the session's company, and after a save the list is read again and shows
//   the saved row;
// - give the rights: pSetRight(Verb::New, n), Verb::Edit, Verb::Delete (and Verb::Save when saving
//   needs one of its own); a refusal shows the standard message and nothing happens;
// - override only what is the form's own: fErrorInsert (the checks before a save), fInUse (the row is
//   used elsewhere: no delete, and no change either with vInUseBlocksEdit), pSave/pDelete when a server
//   function writes instead of the list, pReadList when the list is read by a routine of its own, pDone
//   for what follows a save or delete (an operation log line).
// Any action may throw SqlError (shown with the standard SQL message) or ActionAborted (the user has been
// told already); a failed save or delete is never reported as done.

// The property a list sets on the window its «افزودن آیتم جدید به لیست» opens: a QVariantMap of column
// values a new row there starts with, so the item made is one the list offers.
inline constexpr char NewRowValuesProperty[] = "NewRowValues";

class TFormBase : public QDialog
{
    Q_OBJECT

public:
    explicit TFormBase(QWidget *parent = nullptr);

    // Browse mode follows the data set's current row; null for a form without one.
    void setDataSet(DataSet *dataSet);
    DataSet *dataSet() const { return vDataSet; }
    // Writable only while editing (text boxes become read-only, other controls disabled).
    void addEditControls(const QList<QWidget *> &controls);
    // Usable only while browsing (the list, its panel).
    void addBrowseControls(const QList<QWidget *> &controls);

    // Browse mode (true): New, Printing and the navigation on, Edit and Delete on when there is a row,
    // Ok and Undo off, the edit controls locked. Edit mode (false): the reverse.
    void pLock(bool browse);
    bool fEditing() const;

    QAction *AclNew;
    QAction *AclEdit;
    QAction *AclDelete;
    QAction *AclOk;
    QAction *AclUndo;
    QAction *AclExit;
    QAction *AclFirst;
    QAction *AclBack;
    QAction *AclNext;
    QAction *AclLast;
    QAction *AclPrinting;

    // Esc, the window's close button and reject() all close the form, so all ask before leaving an edit.
    void reject() override;

    // The verbs that may need a right of their own.
    enum class Verb
    {
        New,
        Edit,
        Delete,
        Save
    };
    Q_ENUM(Verb)

protected:
    // A report window enters nothing: New, Edit, Delete, Ok and Undo are hidden.
    void pBrowseOnly();
    // Widens the window, within the screen, to show its whole toolbar.
    void showEvent(QShowEvent *event) override;
    // For a dialog whose AclOk runs a task (always enabled) rather than saving an edit: leaving it asks
    // nothing.
    void pNoQuestionOnLeaving();
    // The current row into the controls, or the controls emptied; then browse mode.
    virtual void AclSearchExecute();
    // The bound fields from the current row, or emptied to their reset values.
    virtual void AclFetchExecute();
    virtual void AclClearExecute();

    // Each checks its right first (pSetRight); New and Edit then enter edit mode on the first field.
    virtual void AclNewExecute();
    virtual void AclEditExecute();
    // Its right, fInUse, the question; then pDelete in a transaction, pDone, the list read again on the
    // same position and the balloon "deleted".
    virtual void AclDeleteExecute();
    // The save right, fErrorInsert, then pSave in a transaction; only when that went through: pDone, the
    // list read again on the saved row, browse mode and the balloon (vBalloonNew, vBalloonChanged). A
    // failed save leaves the form editing.
    virtual void AclOkExecute();
    virtual void AclUndoExecute();
    virtual void AclExitExecute();
    virtual void AclFirstExecute();
    virtual void AclBackExecute();
    virtual void AclNextExecute();
    virtual void AclLastExecute();
    virtual void AclPrintingExecute() {}

    // The right a verb needs (0: none) and the word its refusal names (empty: the verb's usual word).
    void pSetRight(Verb verb, int right, const QString &word = {});
    // True (the standard refusal shown) when the user lacks the verb's right.
    bool fVerbDenied(Verb verb) const;
    // From now on browse mode leaves New, Edit and Delete disabled where the user lacks their right (the
    // server refuses them as well), for a window reached from another module's list, whose user is often
    // given none of them. fVerbOffered is false for such a verb, silently.
    void pOfferHeldVerbsOnly();
    bool fVerbOffered(Verb verb) const;
    // The operation-log kind of a save or delete that went through: delete, insert (vNew) or edit.
    TOperation fDoneOperation(Verb verb) const;

    // The checks before a save: true when there is an error, its message already shown.
    virtual bool fErrorInsert() { return false; }
    // True (its message shown) when the current row is used elsewhere, so it may not be deleted.
    virtual bool fInUse() { return false; }
    // The questions before a delete, after the use check: by default the standard delete question.
    virtual bool fDeleteConfirmed();
    // The writes of a save (vNew tells which) and of a delete, inside the transaction; throw on failure.
    // By default the bound fields are posted to the list (a new row first gets pNewRow) and the current
    // row is deleted from it.
    virtual void pSave();
    virtual void pDelete();
    // The columns of a new row besides the bound fields: by default its key from vKeyTable's counter and
    // the session's company, where the list has such columns.
    virtual void pNewRow(DataSet &row);
    // What follows a save or a delete that went through, before the list is read again.
    virtual void pDone(Verb verb) { Q_UNUSED(verb) }
    // The key (vKeyFields) of the row just saved; by default the current row's.
    virtual QVariantList fSavedKey() const;
    // Reads the list again after a save or delete, and after a refused save the user chose to read again;
    // by default it reopens the data set.
    virtual void pReadList();
    // Runs work in one transaction; false (rolled back, the user told) when it failed. When the server
    // refused because the record changed elsewhere (fChangedElsewhere), the user may have it read again:
    // the form then shows what is stored, in browse mode.
    bool fInTransaction(const std::function<void()> &work);
    // The record version of the row the edit started on (RecordVersionColumn of the list), null for a new
    // row or a list without versions: the save sends it to the server function, which checks it.
    QVariant fEditVersion() const { return vEditVersion; }

    // The form's action of that object name (standard or its own), null when none.
    QAction *fAction(const QString &name) const;
    // A further action of the form, named and run as the standard ones (errors shown the same way).
    QAction *fAddAction(const char *name, const QString &caption, const std::function<void()> &execute,
                        const QKeySequence &key = {});

    // A dialog saved by its own «تاييد» rather than through edit mode: what its boxes hold now. Once the
    // dialog is filled (pKeepChoices), leaving it with other choices than those asks before dropping them.
    void pWatchChoices(const std::function<QVariant()> &choices);
    void pKeepChoices();

    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // True while a new record is being entered, false while the current one is changed.
    bool vNew = false;
    // The controls bound to the list's columns.
    FieldBinder vFields;
    // The list's key columns: with them a save reads the list again and finds the saved row.
    QStringList vKeyFields;
    // A row that fInUse finds used may not be changed either.
    bool vInUseBlocksEdit = false;
    // The balloons after saving a new row and a changed one (pBalloonStatus kinds; 0: none).
    int vBalloonNew = 1;
    int vBalloonChanged = 2;
    // The table whose key counter is repaired before each transaction (pBeginTrans) and gives new keys;
    // none when empty.
    QString vKeySchema = QStringLiteral("dbo");
    QString vKeyTable;

private:
    struct Right
    {
        int right = 0;
        QString word;
    };
    QAction *fNewAction(const char *name, const QString &caption, const QKeySequence &key,
                        void (TFormBase::*execute)());
    void pRunAction(const std::function<void()> &execute);
    void pMove(void (DataSet::*move)());
    void pFocusFirst(const QList<QPointer<QWidget>> &controls);

    QPointer<DataSet> vDataSet;
    QVariant vEditVersion;
    TMyControlExit *vControlExit;
    QList<QPointer<QWidget>> vEditControls;
    QList<QPointer<QWidget>> vBrowseControls;
    Right vRights[4];
    bool vHeldVerbsOnly = false;
    std::function<QVariant()> vChoices;
    QVariant vKeptChoices;
};
