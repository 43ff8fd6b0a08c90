#include "session/Unit_Main_FirstAdministrator.h"

#include "controls/MyEdit.h"
#include "controls/MyFixKeyboard.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_LogIn.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

TForm_Main_FirstAdministrator::TForm_Main_FirstAdministrator(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Main_FirstAdministrator"));
    setWindowTitle(QStringLiteral("کلمه عبور مدير سيستم"));
    setLayoutDirection(Qt::RightToLeft);

    auto *form = new QFormLayout;
    for (TMyEdit **edit : {&MyEdit_PassWord, &MyEdit_RepeatPassWord}) {
        *edit = new TMyEdit(this);
        (*edit)->SetEditMode(edSpecial);
        (*edit)->SetEnterLanguage(TLanguage::EN);
        (*edit)->setEchoMode(QLineEdit::Password);
        (*edit)->setMaxLength(30);
    }
    MyEdit_PassWord->setObjectName(QStringLiteral("MyEdit_PassWord"));
    MyEdit_RepeatPassWord->setObjectName(QStringLiteral("MyEdit_RepeatPassWord"));
    // The server names the administrator; the user sees whose password is asked for.
    auto *userName = new QLabel(QStringLiteral("ادمين تاروانل"), this);
    userName->setObjectName(QStringLiteral("Label_UserName"));
    form->addRow(QStringLiteral("نام كاربر :"), userName);
    form->addRow(QStringLiteral("کلمه عبور :"), MyEdit_PassWord);
    form->addRow(QStringLiteral("تکرار کلمه عبور :"), MyEdit_RepeatPassWord);

    AclOk = new QAction(QStringLiteral("تاييد"), this);
    AclOk->setShortcut(Qt::Key_F2);
    AclExit = new QAction(QStringLiteral("خروج"), this);
    AclExit->setShortcut(Qt::Key_Escape);
    addActions({AclOk, AclExit});
    connect(AclOk, &QAction::triggered, this, &TForm_Main_FirstAdministrator::AclOkExecute);
    connect(AclExit, &QAction::triggered, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QAction *action : {AclOk, AclExit}) {
        auto *button = new QPushButton(action->text(), this);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        buttons->addWidget(button);
    }
    (new TMyFixKeyboard(this))->UseEnter = true;

    setMinimumWidth(360);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

bool TForm_Main_FirstAdministrator::fErrorValue()
{
    if (MyEdit_PassWord->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("کلمه عبور"));
        fSetFocus(MyEdit_PassWord);
        return true;
    }
    if (MyEdit_RepeatPassWord->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("تکرار کلمه عبور"));
        fSetFocus(MyEdit_RepeatPassWord);
        return true;
    }
    if (MyEdit_PassWord->text() != MyEdit_RepeatPassWord->text()) {
        pMsgError(QStringLiteral("کلمه عبور را چک کنيد."));
        fSetFocus(MyEdit_RepeatPassWord);
        return true;
    }
    if (!fPasswordPolicy(MyEdit_PassWord->text())) {
        pMsgInvalid(QStringLiteral("کلمه عبور"));
        fSetFocus(MyEdit_PassWord);
        return true;
    }
    return false;
}

void TForm_Main_FirstAdministrator::AclOkExecute()
{
    if (fErrorValue()) return;
    const QString password = fLogInPassword(MyEdit_PassWord->text());
    try {
        const QString verifier = fPasswordVerifier(Connection::Main, password);
        const QString hash = fPasswordHash(password);
        if (verifier.isEmpty() || hash.isEmpty())
            throw SqlError(QStringLiteral("the password could not be prepared"));
        QSqlQuery q =
            fOpenQuery(QStringLiteral("SELECT Main.SP_DefineFirstAdministrator(?, ?)"), {verifier, hash});
        // Null: another program made the administrator meanwhile; its password is not this one.
        if (q.next() && !q.isNull(0)) {
            vUserName = q.value(0).toString();
            vPassword = password;
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    done(vUserName.isEmpty() ? Rejected : Accepted);
}

bool TForm_Main_FirstAdministrator::fExecute()
{
    if (!ScriptedResponder::active()) return exec() == Accepted && !vUserName.isEmpty();
    for (;;) {
        ShownDialog shown;
        shown.kind = QStringLiteral("Form");
        shown.caption = windowTitle();
        shown.buttons = {QStringLiteral("Ok"), QStringLiteral("Escape")};
        const QString answer = ScriptedResponder::respond(shown, QStringLiteral("Escape"));
        if (answer == QLatin1String("Escape")) return false;
        MyEdit_PassWord->setText(answer);
        MyEdit_RepeatPassWord->setText(answer);
        setResult(-1);
        AclOkExecute();
        if (result() != -1) return !vUserName.isEmpty();
    }
}
