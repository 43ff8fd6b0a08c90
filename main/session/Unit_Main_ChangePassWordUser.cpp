#include "session/Unit_Main_ChangePassWordUser.h"

#include "controls/MyControlExit.h"
#include "controls/MyEdit.h"
#include "controls/MyFixKeyboard.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_LogIn.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QPushButton>

namespace {
// Open under the user's role with the old password from its check to the change.
const QString OldPasswordConnection = QStringLiteral("ADOConnection_ChangePassWord");
const QString StarStyle = QStringLiteral("lineedit-password-character: 42");
} // namespace

TForm_Main_ChangePassWordUser::TForm_Main_ChangePassWordUser(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Main_ChangePassWordUser"));
    setWindowTitle(QStringLiteral("تغيير کلمه عبور"));
    setLayoutDirection(Qt::RightToLeft);

    MyEdit_UserName = new TMyEdit(this);
    MyEdit_UserName->setObjectName(QStringLiteral("MyEdit_UserName"));
    MyEdit_UserName->setReadOnly(true);
    MyEdit_UserName->setFocusPolicy(Qt::ClickFocus);
    MyEdit_PassWordOld = new TMyEdit(this);
    MyEdit_PassWordOld->setObjectName(QStringLiteral("MyEdit_PassWordOld"));
    MyEdit_PassWordNew = new TMyEdit(this);
    MyEdit_PassWordNew->setObjectName(QStringLiteral("MyEdit_PassWordNew"));
    MyEdit_RepeatPassWordNew = new TMyEdit(this);
    MyEdit_RepeatPassWordNew->setObjectName(QStringLiteral("MyEdit_RepeatPassWordNew"));
    CheckBox_ShowPassWord = new QCheckBox(this);
    CheckBox_ShowPassWord->setObjectName(QStringLiteral("CheckBox_ShowPassWord"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("نام کاربر :"), MyEdit_UserName);
    form->addRow(QStringLiteral("کلمه عبور قبلي :"), MyEdit_PassWordOld);
    form->addRow(QStringLiteral("کلمه عبور جديد :"), MyEdit_PassWordNew);
    form->addRow(QStringLiteral("تکرار کلمه عبور جديد :"), MyEdit_RepeatPassWordNew);
    form->addRow(QString(), CheckBox_ShowPassWord);

    AclOk = new QAction(QStringLiteral("تاييد"), this);
    AclOk->setObjectName(QStringLiteral("AclOk"));
    AclOk->setShortcut(Qt::Key_F2);
    AclExit = new QAction(QStringLiteral("خروج"), this);
    AclExit->setObjectName(QStringLiteral("AclExit"));
    AclExit->setShortcut(Qt::Key_Escape);
    AclHelp = new QAction(QStringLiteral("راهنما"), this);
    AclHelp->setObjectName(QStringLiteral("AclHelp"));
    AclHelp->setShortcut(Qt::Key_F1);
    addActions({AclOk, AclExit, AclHelp});
    connect(AclOk, &QAction::triggered, this, &TForm_Main_ChangePassWordUser::AclOkExecute);
    connect(AclExit, &QAction::triggered, this, &TForm_Main_ChangePassWordUser::AclExitExecute);
    connect(AclHelp, &QAction::triggered, this, &TForm_Main_ChangePassWordUser::AclHelpExecute);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QAction *action : {AclOk, AclExit, AclHelp}) {
        auto *button = new QPushButton(action->text(), this);
        button->setAutoDefault(false);
        button->setToolTip(action->text());
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
        buttons->addWidget(button);
    }

    for (TMyEdit *edit : {MyEdit_PassWordOld, MyEdit_PassWordNew, MyEdit_RepeatPassWordNew}) {
        edit->SetEditMode(edSpecial);
        edit->SetEnterLanguage(TLanguage::EN);
        edit->SetExitLanguage(TLanguage::EN);
        edit->setEchoMode(QLineEdit::Password);
        edit->setStyleSheet(StarStyle);
        connect(edit, &QLineEdit::textChanged, AclOk, [this] { AclOk->setEnabled(true); });
    }
    connect(CheckBox_ShowPassWord, &QCheckBox::clicked, this,
            &TForm_Main_ChangePassWordUser::CheckBox_ShowPassWordClick);
    (new TMyFixKeyboard(this))->UseEnter = true;
    (new TMyControlExit(this))->AclOk = AclOk;

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    AclOk->setEnabled(false);
    AclFormInitExecute();
}

TForm_Main_ChangePassWordUser::~TForm_Main_ChangePassWordUser()
{
    DM_Main().ADO_DefineCompany.clearFilter();
    pRemoveConnection(OldPasswordConnection);
}

void TForm_Main_ChangePassWordUser::AclFormInitExecute()
{
    DataSet &companies = DM_Main().ADO_DefineCompany;
    if (companies.isOpen()) {
        const int companyId = companies.fieldIndex(QStringLiteral("CompanyID"));
        companies.setFilter([companyId](const QVariantList &row) {
            return row.at(companyId).toInt() == Session.CompanyCode;
        });
    }
    MyEdit_UserName->setText(Session.UserLoginName);
    if (companies.value(QStringLiteral("SecurePassword")).toInt() == 1)
        MyEdit_PassWordNew->setToolTip(QStringLiteral("طول کلمه عبور بايد بزرگتر از 8 کرکتر باشد و ازحروف "
                                                      "کوچک و بزرگ لاتين و اعداد و همچنين کرکترهاي خاص "
                                                      "حتما در آن استفاده شود. "));
}

void TForm_Main_ChangePassWordUser::CheckBox_ShowPassWordClick()
{
    for (TMyEdit *edit : {MyEdit_PassWordOld, MyEdit_PassWordNew, MyEdit_RepeatPassWordNew})
        edit->setEchoMode(CheckBox_ShowPassWord->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
}

void TForm_Main_ChangePassWordUser::AclHelpExecute()
{
    pShowHelp(QStringLiteral("196557018"), QStringLiteral("Main"));
}

void TForm_Main_ChangePassWordUser::AclExitExecute()
{
    close();
}

void TForm_Main_ChangePassWordUser::reject()
{
    close();
}

void TForm_Main_ChangePassWordUser::closeEvent(QCloseEvent *event)
{
    QDialog::reject();
    event->accept();
}

// True when a check fails (its message shown, the focus on its box). The old password is the server's to
// check: a connection under the user's role must open with it.
bool TForm_Main_ChangePassWordUser::fErrorValue()
{
    const auto fail = [](TMyEdit *edit) {
        fSetFocus(edit);
        return true;
    };
    if (MyEdit_PassWordOld->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("کلمه عبور قبلي"));
        return fail(MyEdit_PassWordOld);
    }
    ConnectionTarget target = fConnectionTarget(Connection::Main);
    target.UserName = Session.UserSqlLogin;
    target.Password = fLogInPassword(MyEdit_PassWordOld->text());
    if (Session.UserSqlLogin.isEmpty() || !fOpenConnection(OldPasswordConnection, target).isEmpty()) {
        pMsgInvalid(QStringLiteral("کلمه عبور قبلي"));
        return fail(MyEdit_PassWordOld);
    }
    if (MyEdit_PassWordNew->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("کلمه عبور جديد"));
        return fail(MyEdit_PassWordNew);
    }
    if (MyEdit_RepeatPassWordNew->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("تکرار کلمه عبور جديد"));
        return fail(MyEdit_RepeatPassWordNew);
    }
    if (MyEdit_RepeatPassWordNew->text() != MyEdit_PassWordNew->text()) {
        pMsgError(QStringLiteral("کلمه عبور را چک کنيد."));
        return fail(MyEdit_RepeatPassWordNew);
    }
    return false;
}

void TForm_Main_ChangePassWordUser::AclOkExecute()
{
    try {
        pSave();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pRemoveConnection(OldPasswordConnection);
}

void TForm_Main_ChangePassWordUser::pSave()
{
    if (fErrorValue()) return;
    if (!fPasswordPolicy(MyEdit_PassWordNew->text())) {
        pMsgInvalid(QStringLiteral("کلمه عبور جديد"));
        fSetFocus(MyEdit_PassWordNew);
        return;
    }
    const qint64 check =
        DM_Main().ChangePassword_UserName(OldPasswordConnection, Session.CompanyCode, Session.UserCode,
                                          fLogInPassword(MyEdit_PassWordNew->text()));
    const QString userName = MyEdit_UserName->text().trimmed();
    pControlUsers(this, TOperationType::OpEdit, int(check), {}, userName,
                  QStringLiteral(" نام کاربر :") + userName);
    pBalloonStatus(1);
    AclOk->setEnabled(false);
}
