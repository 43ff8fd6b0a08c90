#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <functional>

class DataSet;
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
// A form builds its controls, opens its data set, registers the controls, calls setDataSet(), and
// overrides AclFetchExecute and AclClearExecute, fErrorInsert, pSave and pDelete. Any action may throw
// SqlError (shown with the standard SQL message) or ActionAborted (the user has been told already).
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

protected:
    // The current row into the controls, or the controls emptied; then browse mode.
    virtual void AclSearchExecute();
    virtual void AclFetchExecute() {}
    virtual void AclClearExecute() {}

    virtual void AclNewExecute();
    virtual void AclEditExecute();
    // Asks, then pDelete in a transaction; the balloon "deleted" and the rows shown again.
    virtual void AclDeleteExecute();
    // fErrorInsert, then pSave in a transaction; browse mode and the balloon "saved" or "updated". A failed
    // save leaves the form editing.
    virtual void AclOkExecute();
    virtual void AclUndoExecute();
    virtual void AclExitExecute();
    virtual void AclFirstExecute();
    virtual void AclBackExecute();
    virtual void AclNextExecute();
    virtual void AclLastExecute();
    virtual void AclPrintingExecute() {}

    // The checks before a save: true when there is an error, its message already shown.
    virtual bool fErrorInsert() { return false; }
    // The writes of a save (vNew tells which) and of a delete, inside the transaction; throw on failure.
    virtual void pSave() {}
    virtual void pDelete() {}
    // Runs work in one transaction; false (rolled back, the user told) when it failed.
    bool fInTransaction(const std::function<void()> &work);

    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // True while a new record is being entered, false while the current one is changed.
    bool vNew = false;
    // The table whose key counter is repaired before each transaction (pBeginTrans); none when empty.
    QString vKeySchema = QStringLiteral("dbo");
    QString vKeyTable;

private:
    QAction *fAction(const char *name, const QString &caption, const QKeySequence &key,
                     void (TFormBase::*execute)());
    void pRunAction(void (TFormBase::*execute)());
    void pMove(void (DataSet::*move)());

    QPointer<DataSet> vDataSet;
    QList<QPointer<QWidget>> vEditControls;
    QList<QPointer<QWidget>> vBrowseControls;
};
