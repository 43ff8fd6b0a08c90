#include "forms/FormBase.h"

#include "controls/MyControlExit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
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
    else {
        control->setEnabled(writable);
        return;
    }
    // A locked box in the window's colour: one that looks open would drop what is typed unnoticed.
    QPalette palette = control->palette();
    palette.setBrush(QPalette::Base,
                     QApplication::palette(control).brush(writable ? QPalette::Base : QPalette::Window));
    control->setPalette(palette);
}
} // namespace

TFormBase::TFormBase(QWidget *parent) : QDialog(parent)
{
    AclNew =
        fNewAction("AclNew", QStringLiteral("جديد"), Qt::CTRL | Qt::Key_Insert, &TFormBase::AclNewExecute);
    AclEdit = fNewAction("AclEdit", QStringLiteral("ويرايش"), Qt::Key_F3, &TFormBase::AclEditExecute);
    AclDelete = fNewAction("AclDelete", QStringLiteral("حذف"), Qt::CTRL | Qt::Key_Delete,
                           &TFormBase::AclDeleteExecute);
    AclOk = fNewAction("AclOk", QStringLiteral("تاييد"), Qt::Key_F2, &TFormBase::AclOkExecute);
    AclUndo = fNewAction("AclUndo", QStringLiteral("لغو"), Qt::CTRL | Qt::Key_Z, &TFormBase::AclUndoExecute);
    AclExit = fNewAction("AclExit", QStringLiteral("خروج"), Qt::Key_Escape, &TFormBase::AclExitExecute);
    AclFirst = fNewAction("AclFirst", QStringLiteral("سطر اول"), {}, &TFormBase::AclFirstExecute);
    AclBack = fNewAction("AclBack", QStringLiteral("سطر قبل"), {}, &TFormBase::AclBackExecute);
    AclNext = fNewAction("AclNext", QStringLiteral("سطر بعد"), {}, &TFormBase::AclNextExecute);
    AclLast = fNewAction("AclLast", QStringLiteral("سطر آخر"), {}, &TFormBase::AclLastExecute);
    AclPrinting = fNewAction("AclPrinting", QStringLiteral("چاپ"), {}, &TFormBase::AclPrintingExecute);
    vControlExit = new TMyControlExit(this);
    vControlExit->AclOk = AclOk;
    // A focused control sees a key before the form's actions; this lets the form keep its keys.
    qApp->installEventFilter(this);
    pLock(true);
}

void TFormBase::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Once the form's own show has set which actions are visible.
    QTimer::singleShot(0, this, [this] {
        const QScreen *s = screen();
        if (!s) return;
        const QRect area = s->availableGeometry();
        int wanted = width();
        for (const QToolBar *bar : findChildren<QToolBar *>(Qt::FindDirectChildrenOnly))
            wanted = std::max(wanted, width() - bar->width() + bar->sizeHint().width());
        // Widened for its tool bar, never past the screen, and moved back onto it: a window opened where a
        // narrower one would fit must not reach past the screen's edge.
        const int frame = frameGeometry().width() - width();
        if (wanted > width()) resize(std::max(width(), std::min(wanted, area.width() - frame)), height());
        QRect placed = frameGeometry();
        placed.moveRight(std::min(placed.right(), area.right()));
        placed.moveBottom(std::min(placed.bottom(), area.bottom()));
        placed.moveLeft(std::max(placed.left(), area.left()));
        placed.moveTop(std::max(placed.top(), area.top()));
        if (placed.topLeft() != frameGeometry().topLeft()) move(placed.topLeft());
    });
}

void TFormBase::pBrowseOnly()
{
    for (QAction *edit : {AclNew, AclEdit, AclDelete, AclOk, AclUndo})
        edit->setVisible(false);
}

void TFormBase::pNoQuestionOnLeaving()
{
    vControlExit->AclOk = nullptr;
}

QAction *TFormBase::fNewAction(const char *name, const QString &caption, const QKeySequence &key,
                               void (TFormBase::*execute)())
{
    return fAddAction(
        name, caption, [this, execute] { (this->*execute)(); }, key);
}

QAction *TFormBase::fAddAction(const char *name, const QString &caption, const std::function<void()> &execute,
                               const QKeySequence &key)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(caption);
    // An action's icon text drops a trailing "...": a picker's "..." button would show blank.
    if (caption == u"...") action->setIconText(caption);
    action->setShortcut(key);
    addAction(action);
    connect(action, &QAction::triggered, this, [this, execute] { pRunAction(execute); });
    return action;
}

QAction *TFormBase::fAction(const QString &name) const
{
    const QList<QAction *> own = actions();
    const auto found =
        std::find_if(own.begin(), own.end(), [&](const QAction *a) { return a->objectName() == name; });
    return found == own.end() ? nullptr : *found;
}

void TFormBase::pRunAction(const std::function<void()> &execute)
{
    try {
        execute();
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
            if (!fEditing()) pRunAction([this] { AclSearchExecute(); });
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
    AclNew->setEnabled(browse && fVerbOffered(Verb::New));
    AclPrinting->setEnabled(browse);
    AclEdit->setEnabled(browse && hasRow && fVerbOffered(Verb::Edit));
    AclDelete->setEnabled(browse && hasRow && fVerbOffered(Verb::Delete));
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

void TFormBase::AclFetchExecute()
{
    if (vDataSet) vFields.pFill(*vDataSet);
}

void TFormBase::AclClearExecute()
{
    vFields.pClear();
}

void TFormBase::pSetRight(Verb verb, int right, const QString &word)
{
    vRights[int(verb)] = {right, word};
}

void TFormBase::pOfferHeldVerbsOnly()
{
    vHeldVerbsOnly = true;
    pLock(!fEditing());
}

bool TFormBase::fVerbOffered(Verb verb) const
{
    const Right &r = vRights[int(verb)];
    return !vHeldVerbsOnly || r.right == 0 || !fAccessDenied(QString(), r.right);
}

bool TFormBase::fVerbDenied(Verb verb) const
{
    static const QString Words[] = {QStringLiteral("ايجاد"), QStringLiteral("ويرايش"), QStringLiteral("حذف"),
                                    QStringLiteral("ذخیره")};
    const Right &r = vRights[int(verb)];
    return r.right != 0 && fAccessDenied(r.word.isEmpty() ? Words[int(verb)] : r.word, r.right);
}

void TFormBase::AclNewExecute()
{
    if (fVerbDenied(Verb::New)) return;
    vNew = true;
    vEditVersion = QVariant();
    AclClearExecute();
    const QVariantMap preset = property(NewRowValuesProperty).toMap();
    for (auto it = preset.cbegin(); it != preset.cend(); ++it)
        vFields.pSet(it.key(), it.value());
    pLock(false);
    pFocusFirst(vEditControls);
}

void TFormBase::AclEditExecute()
{
    if (!vDataSet || vDataSet->isEmpty()) return;
    if (fVerbDenied(Verb::Edit) || (vInUseBlocksEdit && fInUse())) return;
    vNew = false;
    // The version of what the fields show, read with the row: the save sends it back.
    vEditVersion =
        vDataSet->fieldIndex(RecordVersionColumn) >= 0 ? vDataSet->value(RecordVersionColumn) : QVariant();
    pLock(false);
    pFocusFirst(vEditControls);
}

TOperation TFormBase::fDoneOperation(Verb verb) const
{
    if (verb == Verb::Delete) return TOperationType::OpDelete;
    return vNew ? TOperationType::OpInsert : TOperationType::OpEdit;
}

void TFormBase::AclDeleteExecute()
{
    if (!vDataSet || vDataSet->isEmpty()) return;
    if (fVerbDenied(Verb::Delete) || fInUse()) return;
    if (!fDeleteConfirmed()) return;
    const int recNo = vDataSet->recNo();
    if (!fInTransaction([this] { pDelete(); })) return;
    pDone(Verb::Delete);
    if (!vKeyFields.isEmpty()) {
        pReadList();
        if (vDataSet && !vDataSet->isEmpty()) vDataSet->setRecNo(std::min(recNo, vDataSet->recordCount()));
    }
    AclSearchExecute();
    pBalloonStatus(8);
}

bool TFormBase::fDeleteConfirmed()
{
    return fMsgDelete() == mrYes;
}

void TFormBase::AclOkExecute()
{
    if (fVerbDenied(Verb::Save) || fErrorInsert()) return;
    if (!fInTransaction([this] { pSave(); })) return;
    pDone(Verb::Save);
    if (!vKeyFields.isEmpty() && vDataSet) {
        const QVariantList key = fSavedKey();
        pReadList();
        vDataSet->locate(vKeyFields, key);
    }
    AclSearchExecute();
    pFocusFirst(vBrowseControls);
    if (const int balloon = vNew ? vBalloonNew : vBalloonChanged) pBalloonStatus(balloon);
}

// A form that binds no field writes nothing by itself.
void TFormBase::pSave()
{
    if (!vDataSet || vFields.isEmpty()) return;
    if (vNew) {
        vDataSet->append();
        pNewRow(*vDataSet);
    }
    vFields.pPost(*vDataSet);
    vDataSet->post();
}

void TFormBase::pDelete()
{
    if (vDataSet && !vFields.isEmpty()) vDataSet->deleteRecord();
}

void TFormBase::pNewRow(DataSet &row)
{
    if (!vKeyTable.isEmpty() && vKeyFields.size() == 1)
        row.setValue(vKeyFields.first(), fGeneratePK(vKeySchema, vKeyTable));
    if (row.fieldIndex(QStringLiteral("Company")) >= 0)
        row.setValue(QStringLiteral("Company"), Session.CompanyCode);
}

QVariantList TFormBase::fSavedKey() const
{
    QVariantList key;
    for (const QString &field : vKeyFields)
        key << vDataSet->value(field);
    return key;
}

void TFormBase::pReadList()
{
    if (vDataSet) pReOpenDataSet(*vDataSet, QString());
}

void TFormBase::pFocusFirst(const QList<QPointer<QWidget>> &controls)
{
    if (!controls.isEmpty() && controls.first()) fSetFocus(controls.first());
}

void TFormBase::AclUndoExecute()
{
    AclSearchExecute();
    pFocusFirst(vBrowseControls);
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
    bool reload = false;
    pBeginTrans(true, vKeySchema, vKeyTable);
    try {
        work();
        pCommitTrans(true);
        return true;
    } catch (const SqlError &e) {
        pRollbackTrans(true);
        // Another user changed the record meanwhile: the edit is dropped for what is stored now, or kept
        // (a further save is refused the same way) for the user to copy from.
        reload = fRefusedReadAgain(e);
    } catch (const ActionAborted &) {
        pRollbackTrans(true);
    }
    // The rows in memory may hold what was just rolled back: read them again, on the row of before.
    if (vDataSet) {
        if (vDataSet->state() != DataSet::State::Browse) vDataSet->cancel();
        if (recNo > 0) vDataSet->setRecNo(std::min(recNo, vDataSet->recordCount()));
        pReOpenDataSet(*vDataSet, QStringLiteral("@RecNo"));
    }
    if (reload) {
        // A form over rows of its own (a tree) reads them again itself.
        if (!vDataSet) pReadList();
        AclSearchExecute();
        pFocusFirst(vBrowseControls);
    }
    return false;
}

void TFormBase::reject()
{
    close();
}

void TFormBase::pWatchChoices(const std::function<QVariant()> &choices)
{
    vChoices = choices;
}

void TFormBase::pKeepChoices()
{
    if (vChoices) vKeptChoices = vChoices();
}

void TFormBase::closeEvent(QCloseEvent *event)
{
    if (vChoices && isVisible() && vChoices() != vKeptChoices &&
        fMsgYesNo(QStringLiteral("آیا تغییرات لغو شود؟")) != mrYes) {
        event->ignore();
        return;
    }
    QDialog::reject();
    event->accept();
}

bool TFormBase::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && watched != this &&
        isAncestorOf(qobject_cast<QWidget *>(watched))) {
        const QKeySequence key(static_cast<QKeyEvent *>(event)->keyCombination());
        // Escape in a cell being typed cancels the cell, and F2 in a grid edits its cell, as grids do
        // elsewhere: a grid that can be typed in takes them, not the window (F2 is also the window's save).
        const bool escape = key == QKeySequence(Qt::Key_Escape);
        if (escape || key == QKeySequence(Qt::Key_F2)) {
            auto *from = qobject_cast<QWidget *>(watched);
            for (QWidget *w = escape ? from->parentWidget() : from; w && w != this; w = w->parentWidget())
                if (auto *view = qobject_cast<QAbstractItemView *>(w);
                    view && (escape || view->editTriggers() != QAbstractItemView::NoEditTriggers)) {
                    event->accept();
                    return true;
                }
        }
        const QList<QAction *> own = actions();
        if (std::any_of(own.begin(), own.end(),
                        [&](const QAction *a) { return a->isEnabled() && a->shortcuts().contains(key); }))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
