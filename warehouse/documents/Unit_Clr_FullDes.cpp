#include "documents/Unit_Clr_FullDes.h"

#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Clr_FullDes::TForm_Clr_FullDes(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Clr_FullDes"));
    setWindowTitle(QStringLiteral("توضيحات"));
    setLayoutDirection(Qt::RightToLeft);
    Memo_FullDes = new QPlainTextEdit(this);
    Memo_FullDes->setObjectName(QStringLiteral("Memo_FullDes"));
    auto *toolBar = new QToolBar(this);
    const auto add = [this, toolBar](const char *name, const QString &caption, const QKeySequence &key) {
        auto *action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        toolBar->addAction(action);
        return action;
    };
    AclOk = add("AclOk", QStringLiteral("تاييد"), Qt::Key_F2);
    AclUndo = add("AclUndo", QStringLiteral("لغو"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    AclEdit = add("AclEdit", QStringLiteral("ويرايش"), Qt::Key_F3);
    AclClear = add("AclClear", QStringLiteral("پاک کردن"), QKeySequence());
    QAction *exit = add("AclExit", QStringLiteral("خروج"), Qt::Key_Escape);
    connect(AclOk, &QAction::triggered, this, &TForm_Clr_FullDes::AclOkExecute);
    connect(AclEdit, &QAction::triggered, this, &TForm_Clr_FullDes::AclEditExecute);
    connect(AclUndo, &QAction::triggered, this, [this] {
        Memo_FullDes->setPlainText(vAccepted);
        AclUndo->setEnabled(false);
    });
    connect(AclClear, &QAction::triggered, Memo_FullDes, &QPlainTextEdit::clear);
    connect(exit, &QAction::triggered, this, &QDialog::reject);
    // At most MaxLength characters: what is typed past it is dropped.
    connect(Memo_FullDes, &QPlainTextEdit::textChanged, this, [this] {
        AclUndo->setEnabled(true);
        const QString text = Memo_FullDes->toPlainText();
        if (text.size() <= MaxLength) return;
        const QSignalBlocker blocker(Memo_FullDes);
        Memo_FullDes->setPlainText(text.left(MaxLength));
        Memo_FullDes->moveCursor(QTextCursor::End);
    });
    // Every close leaves the memo at the accepted text: undo and exit discard the typing.
    connect(this, &QDialog::finished, this, [this] { Memo_FullDes->setPlainText(vAccepted); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(Memo_FullDes);
    resize(420, 260);
}

void TForm_Clr_FullDes::pManageForm(const QString &text, bool ownerEditing, int editRight, int recNo)
{
    vAclEditEnabled = ownerEditing;
    vIndexEditDes = editRight;
    vRecnoDocument = recNo;
    vAccepted = text.left(MaxLength);
    Memo_FullDes->setPlainText(vAccepted);
    Memo_FullDes->setReadOnly(!ownerEditing);
    AclOk->setEnabled(ownerEditing);
    AclEdit->setEnabled(!ownerEditing && recNo != 0);
    AclClear->setEnabled(ownerEditing);
    AclUndo->setEnabled(false);
}

void TForm_Clr_FullDes::AclEditExecute()
{
    if (fAccessDenied(QStringLiteral("ويرايش"), vIndexEditDes)) return;
    AclEdit->setEnabled(false);
    AclOk->setEnabled(true);
    AclClear->setEnabled(true);
    Memo_FullDes->setReadOnly(false);
    Memo_FullDes->setFocus();
}

void TForm_Clr_FullDes::AclOkExecute()
{
    if (!AclOk->isEnabled()) return;
    const QString text = Memo_FullDes->toPlainText();
    if (!vAclEditEnabled) {
        try {
            CellarDocumentsData::pSetFullDes(vRecnoDocument, text);
        } catch (const CellarDocumentRefused &refused) {
            pMsgError(refused.text);
            return;
        } catch (const SqlError &error) {
            pMsgSqlError(error);
            return;
        }
    }
    vAccepted = text;
    accept();
}
