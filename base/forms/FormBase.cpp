#include "forms/FormBase.h"

#include "controls/MyControlExit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>

namespace {
void pSetWritable(QWidget *control, bool writable)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->setReadOnly(!writable);
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(control))
        spin->setReadOnly(!writable);
    else if (auto *text = qobject_cast<QTextEdit *>(control))
        text->setReadOnly(!writable);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
        plain->setReadOnly(!writable);
    else
        control->setEnabled(writable);
}
} // namespace

TFormBase::TFormBase(QWidget *parent) : QDialog(parent)
{
    AclNew = fAction("AclNew", QStringLiteral("جديد"), Qt::CTRL | Qt::Key_Insert, &TFormBase::AclNewExecute);
    AclEdit = fAction("AclEdit", QStringLiteral("ويرايش"), Qt::Key_F3, &TFormBase::AclEditExecute);
    AclDelete =
        fAction("AclDelete", QStringLiteral("حذف"), Qt::CTRL | Qt::Key_Delete, &TFormBase::AclDeleteExecute);
    AclOk = fAction("AclOk", QStringLiteral("تاييد"), Qt::Key_F2, &TFormBase::AclOkExecute);
    AclUndo = fAction("AclUndo", QStringLiteral("لغو"), Qt::CTRL | Qt::Key_Z, &TFormBase::AclUndoExecute);
    AclExit = fAction("AclExit", QStringLiteral("خروج"), Qt::Key_Escape, &TFormBase::AclExitExecute);
    AclFirst = fAction("AclFirst", QStringLiteral("سطر اول"), {}, &TFormBase::AclFirstExecute);
    AclBack = fAction("AclBack", QStringLiteral("سطر قبل"), {}, &TFormBase::AclBackExecute);
    AclNext = fAction("AclNext", QStringLiteral("سطر بعد"), {}, &TFormBase::AclNextExecute);
    AclLast = fAction("AclLast", QStringLiteral("سطر آخر"), {}, &TFormBase::AclLastExecute);
    AclPrinting = fAction("AclPrinting", QStringLiteral("چاپ"), {}, &TFormBase::AclPrintingExecute);
    (new TMyControlExit(this))->AclOk = AclOk;
    // A focused control sees a key before the form's actions; this lets the form keep its keys.
    qApp->installEventFilter(this);
    pLock(true);
}

QAction *TFormBase::fAction(const char *name, const QString &caption, const QKeySequence &key,
                            void (TFormBase::*execute)())
{
    auto *action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(caption);
    action->setShortcut(key);
    addAction(action);
    connect(action, &QAction::triggered, this, [this, execute] { pRunAction(execute); });
    return action;
}

void TFormBase::pRunAction(void (TFormBase::*execute)())
{
    try {
        (this->*execute)();
    } catch (const ActionAborted &) {
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TFormBase::setDataSet(DataSet *dataSet)
{
    if (vDataSet) disconnect(vDataSet, nullptr, this, nullptr);
    vDataSet = dataSet;
    if (dataSet)
        connect(dataSet, &DataSet::currentChanged, this, [this] {
            if (!fEditing()) pRunAction(&TFormBase::AclSearchExecute);
        });
    AclSearchExecute();
}

void TFormBase::addEditControls(const QList<QWidget *> &controls)
{
    for (QWidget *control : controls) {
        vEditControls << control;
        pSetWritable(control, fEditing());
    }
}

void TFormBase::addBrowseControls(const QList<QWidget *> &controls)
{
    for (QWidget *control : controls) {
        vBrowseControls << control;
        control->setEnabled(!fEditing());
    }
}

bool TFormBase::fEditing() const
{
    return AclOk->isEnabled();
}

void TFormBase::pLock(bool browse)
{
    for (QWidget *control : std::as_const(vEditControls))
        if (control) pSetWritable(control, !browse);
    for (QWidget *control : std::as_const(vBrowseControls))
        if (control) control->setEnabled(browse);
    const bool hasRow = vDataSet && !vDataSet->isEmpty();
    AclOk->setEnabled(!browse);
    AclUndo->setEnabled(!browse);
    AclNew->setEnabled(browse);
    AclPrinting->setEnabled(browse);
    AclEdit->setEnabled(browse && hasRow);
    AclDelete->setEnabled(browse && hasRow);
    if (browse && vDataSet)
        pNavigationButtons(*vDataSet, AclFirst, AclBack, AclLast, AclNext);
    else
        for (QAction *move : {AclFirst, AclBack, AclNext, AclLast})
            move->setEnabled(false);
}

void TFormBase::AclSearchExecute()
{
    if (vDataSet && !vDataSet->isEmpty())
        AclFetchExecute();
    else
        AclClearExecute();
    pLock(true);
}

void TFormBase::AclNewExecute()
{
    vNew = true;
    AclClearExecute();
    pLock(false);
    if (!vEditControls.isEmpty()) fSetFocus(vEditControls.first());
}

void TFormBase::AclEditExecute()
{
    if (!vDataSet || vDataSet->isEmpty()) return;
    vNew = false;
    pLock(false);
    if (!vEditControls.isEmpty()) fSetFocus(vEditControls.first());
}

void TFormBase::AclDeleteExecute()
{
    if (!vDataSet || vDataSet->isEmpty()) return;
    if (fMsgDelete() != mrYes) return;
    if (!fInTransaction([this] { pDelete(); })) return;
    AclSearchExecute();
    pBalloonStatus(8);
}

void TFormBase::AclOkExecute()
{
    if (fErrorInsert()) return;
    if (!fInTransaction([this] { pSave(); })) return;
    AclSearchExecute();
    pBalloonStatus(vNew ? 1 : 2);
}

void TFormBase::AclUndoExecute()
{
    AclSearchExecute();
    if (!vBrowseControls.isEmpty()) fSetFocus(vBrowseControls.first());
}

void TFormBase::AclExitExecute()
{
    close();
}

void TFormBase::AclFirstExecute()
{
    pMove(&DataSet::first);
}

void TFormBase::AclBackExecute()
{
    pMove(&DataSet::prior);
}

void TFormBase::AclNextExecute()
{
    pMove(&DataSet::next);
}

void TFormBase::AclLastExecute()
{
    pMove(&DataSet::last);
}

void TFormBase::pMove(void (DataSet::*move)())
{
    if (vDataSet) (vDataSet->*move)();
}

bool TFormBase::fInTransaction(const std::function<void()> &work)
{
    const int recNo = vDataSet ? vDataSet->recNo() : 0;
    pBeginTrans(true, vKeySchema, vKeyTable);
    try {
        work();
        pCommitTrans(true);
        return true;
    } catch (const SqlError &e) {
        pRollbackTrans(true);
        pMsgSqlError(e);
    } catch (const ActionAborted &) {
        pRollbackTrans(true);
    }
    // The rows in memory may hold what was just rolled back: read them again, on the row of before.
    if (vDataSet) {
        if (vDataSet->state() != DataSet::State::Browse) vDataSet->cancel();
        if (recNo > 0) vDataSet->setRecNo(std::min(recNo, vDataSet->recordCount()));
        pReOpenDataSet(*vDataSet, QStringLiteral("@RecNo"));
    }
    return false;
}

void TFormBase::reject()
{
    close();
}

void TFormBase::closeEvent(QCloseEvent *event)
{
    QDialog::reject();
    event->accept();
}

bool TFormBase::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && watched != this &&
        isAncestorOf(qobject_cast<QWidget *>(watched))) {
        const QKeySequence key(static_cast<QKeyEvent *>(event)->keyCombination());
        const QList<QAction *> own = actions();
        if (std::any_of(own.begin(), own.end(),
                        [&](const QAction *a) { return a->isEnabled() && a->shortcuts().contains(key); }))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
