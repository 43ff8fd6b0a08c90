#include "holding/Unit_Fin_CompanyGroups.h"

#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "holding/Unit_Fin_MainCompany.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

TForm_Fin_CompanyGroups::TForm_Fin_CompanyGroups(QWidget *parent)
    : TForm_Fin_Record("Form_Fin_CompanyGroups", QStringLiteral("گروه بندي شرکتها"),
                       QStringLiteral("Fin.Tbl_CompanyGroups"), 5010, 5011, 5012, parent)
{
    MyEdit_GroupName = new TMyEdit(this);
    MyEdit_GroupName->setObjectName(QStringLiteral("MyEdit_GroupName"));
    MyEdit_GroupName->setMaxLength(100);
    vFieldsLayout->addRow(QStringLiteral("نام گروه :"), MyEdit_GroupName);
    vFields.bindText(MyEdit_GroupName, QStringLiteral("GroupName"));
    vKeptFields = {MyEdit_GroupName};
    AclMembers = fAddAction("AclMembers", QStringLiteral("شرکتهاي عضو"), [this] {
        if (fEditing() || ADO_List->isEmpty()) return;
        if (fAccessDenied(QStringLiteral("عضویت شرکتها در گروه"), RightGroupMembers)) return;
        TForm_Fin_GroupMembers::ShowForm(fRecNo(), ADO_List->asString(QStringLiteral("GroupName")));
    });
    vToolBar->insertAction(AclExit, AclMembers);
    const SqlStatement print = fFinCompanyGroupPrint();
    ADO_Print.setSql(print.sql, print.values);
    pReadList();
    pAddGrid({{QStringLiteral("GroupName"), QStringLiteral("نام گروه")}});
    pAddListPrint(QStringLiteral("Rep_Fin_CompanyGroups"), &ADO_Print);
    AclSearchExecute();
}

void TForm_Fin_CompanyGroups::pReadPrintRows()
{
    ADO_Print.close();
    try {
        ADO_Print.open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Fin_CompanyGroups::ShowForm()
{
    TForm_Fin_CompanyGroups form;
    fShowFormModal(form);
}

void TForm_Fin_CompanyGroups::pReadList()
{
    pFinOpenList(fFinCompanyGroupList());
}

void TForm_Fin_CompanyGroups::AclSearchExecute()
{
    TForm_Fin_Record::AclSearchExecute();
    AclMembers->setEnabled(!fEditing() && !ADO_List->isEmpty());
}

bool TForm_Fin_CompanyGroups::fErrorInsert()
{
    return fMissing(MyEdit_GroupName, QStringLiteral("نام گروه")) ||
           fDuplicateName(MyEdit_GroupName, QStringLiteral("GroupName"), QStringLiteral("نام گروه"));
}

bool TForm_Fin_CompanyGroups::fUsed() const
{
    return fFinCompanyGroupUsed(fRecNo());
}

bool TForm_Fin_CompanyGroups::fInUse()
{
    if (!fUsed()) return false;
    pMsgNotAllowed(QStringLiteral("حذف"));
    return true;
}

TForm_Fin_GroupMembers::TForm_Fin_GroupMembers(int CompanyGroupID, const QString &CompanyGroupName,
                                               QWidget *parent)
    : TForm_Fin_TwoList("Form_Fin_GroupMembers", parent), LocalCompanyGroupID(QString::number(CompanyGroupID))
{
    setWindowTitle(QStringLiteral(" عضويت شرکتها در گروه ") + CompanyGroupName);
    pBuild(QStringLiteral("ليست تمامي شرکتها"), QStringLiteral("CompanyName"), QStringLiteral("نام شرکت"),
           {{QStringLiteral("CompanyName"), QStringLiteral("نام شرکت عضو")}}, true);
    Label_Right->setText(QStringLiteral(" شرکت هاي عضو در گروه ") + CompanyGroupName);
    Button_Add->setText(QStringLiteral("افزودن پروژه به ليست"));
    Button_AddAll->setText(QStringLiteral("افزودن تمام پروژه ها به ليست"));
    Button_Remove->setText(QStringLiteral("حذف پروژه از ليست"));
    Button_RemoveAll->setText(QStringLiteral("حذف تمام پروژه ها از ليست"));
    const SqlStatement left = fFinSubsidiariesByName();
    ADO_Left->setSql(left.sql, left.values);
    ADO_Left->close();
    ADO_Left->open();
    pReadRight();
    pEnableButtons();
}

void TForm_Fin_GroupMembers::ShowForm(int CompanyGroupID, const QString &CompanyGroupName)
{
    TForm_Fin_GroupMembers form(CompanyGroupID, CompanyGroupName);
    fShowFormModal(form);
}

void TForm_Fin_GroupMembers::pReadRight()
{
    const SqlStatement right = fFinGroupMemberList(LocalCompanyGroupID.toInt());
    ADO_Right->setSql(right.sql, right.values);
    ADO_Right->close();
    ADO_Right->open();
}

bool TForm_Fin_GroupMembers::fAddAllRight()
{
    return !fAccessDenied(QStringLiteral("ايجاد"), RightGroupMemberAdd);
}

bool TForm_Fin_GroupMembers::fRemoveAllRight()
{
    return !fAccessDenied(QStringLiteral("حذف"), RightGroupMemberRemove);
}

bool TForm_Fin_GroupMembers::fAddStep(bool checkRight)
{
    if (checkRight && fAccessDenied(QStringLiteral("ايجاد"), RightGroupMemberAdd)) return false;
    const int company = ADO_Left->value(QStringLiteral("RecNo")).toInt();
    // The table's key refuses a second membership, also one another user added meanwhile.
    if (!fFinAddGroupMember(LocalCompanyGroupID.toInt(), company, Session.FiscalYearStart))
        MessageStr += QStringLiteral("\nشرکت انتخاب شده تکراری می باشد ! ( ") +
                      ADO_Left->asString(QStringLiteral("CompanyName")) + QStringLiteral(" )");
    return true;
}

bool TForm_Fin_GroupMembers::fRemoveStep(bool checkRight)
{
    if (!ADO_Right->isOpen() || ADO_Right->isEmpty()) {
        pMsgError(QStringLiteral("شرکتی در لیست وجود ندارد !"));
        return false;
    }
    if (checkRight && fAccessDenied(QStringLiteral("حذف"), RightGroupMemberRemove)) return false;
    pFinRemoveGroupMember(LocalCompanyGroupID.toInt(),
                          ADO_Right->value(QStringLiteral("RefMainCompany")).toInt());
    return true;
}

TForm_Fin_UserCompanyAccess::TForm_Fin_UserCompanyAccess(QWidget *parent)
    : TForm_Fin_TwoList("Form_Fin_UserCompanyAccess", parent)
{
    setWindowTitle(QStringLiteral("دسترسي کاربران به اطلاعات شرکتها"));
    pBuild(QStringLiteral("ليست کل کاربران سيستم"), QStringLiteral("UserName"), QStringLiteral("نام کاربر"),
           {{QStringLiteral("UserName"), QStringLiteral("نام کاربر داراي دسترسي")}}, false);
    Button_Add->setText(QStringLiteral("افزود دسترسي به کاربر"));
    Button_AddAll->setText(QStringLiteral("افزودن تمام کاربران به ليست"));
    Button_Remove->setText(QStringLiteral("حذف دسترسي کاربر"));
    ComboBox_Company = new QComboBox(this);
    ComboBox_Company->setObjectName(QStringLiteral("ComboBox_Company"));
    ComboBox_Company->setMinimumWidth(260);
    auto *companies = new QToolButton(this);
    companies->setText(QStringLiteral("..."));
    connect(companies, &QToolButton::clicked, this, [this] {
        const int at = ComboBox_Company->currentIndex();
        TForm_Fin_MainCompany::ShowForm();
        pReadCompanies();
        if (at >= 0 && at < ComboBox_Company->count()) ComboBox_Company->setCurrentIndex(at);
    });
    vTopLayout->addWidget(new QLabel(QStringLiteral("شرکت :"), this));
    vTopLayout->addWidget(ComboBox_Company);
    vTopLayout->addWidget(companies);
    static_cast<QHBoxLayout *>(vTopLayout)->addStretch();
    const SqlStatement users = fFinCompanyUserList();
    ADO_Left->setSql(users.sql, users.values);
    ADO_Left->close();
    ADO_Left->open();
    connect(ComboBox_Company, &QComboBox::currentIndexChanged, this, [this] { pReadRight(); });
    pReadCompanies();
    pReadRight();
    pEnableButtons();
}

void TForm_Fin_UserCompanyAccess::ShowForm()
{
    TForm_Fin_UserCompanyAccess form;
    fShowFormModal(form);
}

void TForm_Fin_UserCompanyAccess::pReadCompanies()
{
    QSignalBlocker block(ComboBox_Company);
    pFinFillCompanies(ComboBox_Company, false);
}

void TForm_Fin_UserCompanyAccess::pReadRight()
{
    Label_Right->setText(QStringLiteral(" کاربران داراي دسترسي به شرکت \"") +
                         ComboBox_Company->currentText() + QStringLiteral("\""));
    const SqlStatement access = fFinCompanyAccessList(fFinChosenKey(ComboBox_Company));
    ADO_Right->setSql(access.sql, access.values);
    ADO_Right->close();
    ADO_Right->open();
}

bool TForm_Fin_UserCompanyAccess::fAddStep(bool checkRight)
{
    Q_UNUSED(checkRight)
    // Each user's step asks the right, as a grant of every listed user is a grant to each.
    if (fAccessDenied(QStringLiteral("ايجاد"), RightCompanyAccessAdd)) return false;
    if (ComboBox_Company->currentIndex() < 0) return false;
    if (!fFinAddCompanyAccess(fFinChosenKey(ComboBox_Company), ADO_Left->value(QStringLiteral("UserID"))))
        MessageStr += QStringLiteral("\nکاربر انتخاب شده تکراری می باشد ! ( ") +
                      ADO_Left->asString(QStringLiteral("UserName")) + QStringLiteral(" )");
    return true;
}

bool TForm_Fin_UserCompanyAccess::fRemoveStep(bool checkRight)
{
    Q_UNUSED(checkRight)
    if (fAccessDenied(QStringLiteral("حذف"), RightCompanyAccessRemove)) return false;
    if (!ADO_Right->isOpen() || ADO_Right->isEmpty()) {
        pMsgError(QStringLiteral("کاربری در لیست وجود ندارد !"));
        return false;
    }
    pFinRemoveCompanyAccess(fFinChosenKey(ComboBox_Company), ADO_Right->value(QStringLiteral("RefUser")));
    return true;
}
