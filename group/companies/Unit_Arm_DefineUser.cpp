#include "companies/Unit_Arm_DefineUser.h"

#include "companies/Unit_Arm_UserData.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_LogIn.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Arm_DefineUser::TForm_Arm_DefineUser(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Arm_DefineUser"));
    setWindowTitle(QStringLiteral("تعریف کاربر پیشفرض"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("UserID")};
    AclAccess = fAddAction("AclAccess", QStringLiteral("ایجاد دسترسی ها"), [this] {
        if (ADO_User.isEmpty()) return;
        // A company that has rights already keeps them as they are.
        try {
            if (fArmGrantDefaultRights(vCompany, ADO_User.value(QStringLiteral("UserID"))) == 0) return;
        } catch (const SqlError &e) {
            pMsgServerRefusal(e);
            return;
        }
        pMsgInfo(QStringLiteral("دسترسی ها برای کاربر فعال شد"));
        ADO_User.close();
        ADO_User.open();
    });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclOk, AclUndo, AclDelete, AclAccess, AclExit});
    MyEdit_UserName = new TMyEdit(this);
    MyEdit_UserName->setObjectName(QStringLiteral("MyEdit_UserName"));
    MyEdit_UserName->setMaxLength(30);
    vFields.bindText(MyEdit_UserName, QStringLiteral("UserName"));
    MyEdit_PassWord = new TMyEdit(this);
    MyEdit_PassWord->setObjectName(QStringLiteral("MyEdit_PassWord"));
    MyEdit_PassWord->setEchoMode(QLineEdit::Password);
    MyEdit_RePassWord = new TMyEdit(this);
    MyEdit_RePassWord->setObjectName(QStringLiteral("MyEdit_RePassWord"));
    MyEdit_RePassWord->setEchoMode(QLineEdit::Password);
    CheckBox_Active = new QCheckBox(QStringLiteral("فعال"), this);
    CheckBox_Active->setObjectName(QStringLiteral("CheckBox_Active"));
    vFields.bindSwitch(CheckBox_Active, QStringLiteral("Active"), true);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("نام کاربر :"), MyEdit_UserName);
    fields->addRow(QStringLiteral("کلمه عبور :"), MyEdit_PassWord);
    fields->addRow(QStringLiteral("تکرار کلمه عبور :"), MyEdit_RePassWord);
    fields->addRow(CheckBox_Active);
    MyDBGrid_User = fListGrid(&ADO_User,
                              {{QStringLiteral("UserID"), QStringLiteral("کد کاربر")},
                               {QStringLiteral("UserName"), QStringLiteral("نام کاربر")}},
                              this);
    MyDBGrid_User->setObjectName(QStringLiteral("MyDBGrid_User"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_User, 1);
    addEditControls({MyEdit_UserName, MyEdit_PassWord, MyEdit_RePassWord, CheckBox_Active});
    addBrowseControls({MyDBGrid_User});
    resize(460, 420);
}

TForm_Arm_DefineUser::~TForm_Arm_DefineUser()
{
    setDataSet(nullptr);
}

void TForm_Arm_DefineUser::pManageForm(int company)
{
    vCompany = company;
    try {
        pOpenArmCompanyUsers(ADO_User, company);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    setDataSet(&ADO_User);
}

// The window keeps at most one user per company: "new" only while the company has none.
void TForm_Arm_DefineUser::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    MyEdit_PassWord->clear();
    MyEdit_RePassWord->clear();
    AclNew->setEnabled(ADO_User.isOpen() && ADO_User.isEmpty());
    AclAccess->setEnabled(!ADO_User.isEmpty());
}

bool TForm_Arm_DefineUser::fErrorInsert()
{
    if (MyEdit_UserName->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("نام کاربر"));
        fSetFocus(MyEdit_UserName);
        return true;
    }
    if (MyEdit_PassWord->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("کلمه عبور"));
        fSetFocus(MyEdit_PassWord);
        return true;
    }
    if (MyEdit_RePassWord->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("تکرار کلمه عبور"));
        fSetFocus(MyEdit_RePassWord);
        return true;
    }
    if (MyEdit_PassWord->text() != MyEdit_RePassWord->text()) {
        pMsgError(QStringLiteral("کلمه عبور را چک کنيد."));
        fSetFocus(MyEdit_RePassWord);
        return true;
    }
    for (int i = 0; i < ADO_User.recordCount(); ++i)
        if (ADO_User.valueAt(i, QStringLiteral("UserName")).toString() == MyEdit_UserName->text().trimmed() &&
            (vNew ||
             ADO_User.valueAt(i, QStringLiteral("UserID")) != ADO_User.value(QStringLiteral("UserID")))) {
            pMsgDuplicate(QStringLiteral("نام کاربر"));
            return true;
        }
    return false;
}

bool TForm_Arm_DefineUser::fInUse()
{
    if (!ADO_User.value(QStringLiteral("HasRights")).toBool()) return false;
    pMsgNotAllowed(QStringLiteral("حذف"));
    return true;
}

void TForm_Arm_DefineUser::pSave()
{
    const QString password = fLogInPassword(MyEdit_PassWord->text());
    const QString verifier = fPasswordVerifier(Connection::Main, password);
    const QString hash = fPasswordHash(password);
    if (verifier.isEmpty() || hash.isEmpty())
        throw SqlError(QStringLiteral("the password could not be prepared"));
    vSavedId = fArmSaveDefaultUser(
        vCompany, vNew ? QVariant(QMetaType::fromType<int>()) : ADO_User.value(QStringLiteral("UserID")),
        MyEdit_UserName->text().trimmed(), CheckBox_Active->isChecked(), verifier, hash);
}

void TForm_Arm_DefineUser::pDelete()
{
    pArmDropDefaultUser(vCompany, ADO_User.value(QStringLiteral("UserID")));
}

QVariantList TForm_Arm_DefineUser::fSavedKey() const
{
    return {vSavedId};
}
