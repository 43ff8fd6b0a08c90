#include "companies/Unit_Arm_CompanySetting.h"

#include "companies/Unit_Arm_CompanyData.h"
#include "companies/Unit_Arm_DefineUser.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QJsonObject>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The switches the window shows, with their captions (the publishing and car modules are not offered).
const std::pair<const char *, const char *> Switches[] = {
    {"ShowExchange", "سیستم خزانه داری"},
    {"ShowAccounting", "سیستم حسابداری"},
    {"ShowSalaryFee", "سیستم حقوق و دستمزد"},
    {"ShowCellar", "سیستم انبار"},
    {"ShowSale", "سیستم فروش"},
    {"ShowAsset", "سیستم دارایی ثابت"},
    {"ShowFinance", "سیستم صورت های مالی"},
    {"ShowProduction", "سیستم تولید"},
    {"ShowNewFinance", "مجامع"},
    {"ShowBudget", "سیستم بودجه"},
    {"ShowCost", "سیستم بهای تمام شده"},
    {"ShowArmManagement", "سیستم مدیریت شرکت ها و شعب"}};
} // namespace

TForm_Arm_CompanySetting::TForm_Arm_CompanySetting(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Arm_CompanySetting"));
    setWindowTitle(QStringLiteral("تنظیمات شرکت"));
    setLayoutDirection(Qt::RightToLeft);
    AclNew->setVisible(false);
    AclDelete->setVisible(false);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclEdit, AclOk, AclUndo, AclExit});
    auto *grid = new QGridLayout;
    int i = 0;
    QList<QWidget *> boxes;
    for (const auto &[column, caption] : Switches) {
        auto *box = new QCheckBox(QString::fromUtf8(caption), this);
        box->setObjectName(QStringLiteral("CheckBox_") + QLatin1String(column));
        vSwitches.insert(QLatin1String(column), box);
        grid->addWidget(box, i / 2, i % 2);
        boxes << box;
        ++i;
    }
    auto *user = new QPushButton(QStringLiteral(" تعریف کاربر پیشفرض"), this);
    user->setObjectName(QStringLiteral("Button_DefineUser"));
    connect(user, &QPushButton::clicked, this, [this] {
        TForm_Arm_DefineUser form(this);
        form.pManageForm(vCompany);
        form.exec();
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(grid);
    layout->addWidget(user);
    addEditControls(boxes);
    addBrowseControls({user});
    pLock(true);
    AclEdit->setEnabled(true);
}

void TForm_Arm_CompanySetting::pManageForm(int company)
{
    vCompany = company;
    const QJsonObject row = fArmCompanySetting(company);
    vVersion = row.value(QStringLiteral("recordversion")).toVariant();
    for (auto it = vSwitches.cbegin(); it != vSwitches.cend(); ++it)
        it.value()->setChecked(row.value(it.key().toLower()).toInt() == 1);
    pLock(true);
    AclEdit->setEnabled(true);
}

void TForm_Arm_CompanySetting::AclEditExecute()
{
    pLock(false);
}

void TForm_Arm_CompanySetting::AclUndoExecute()
{
    pManageForm(vCompany);
}

void TForm_Arm_CompanySetting::AclOkExecute()
{
    QJsonObject switches;
    for (auto it = vSwitches.cbegin(); it != vSwitches.cend(); ++it)
        switches.insert(it.key().toLower(), it.value()->isChecked() ? 1 : 0);
    try {
        pArmSaveCompanySetting(vCompany, switches, vVersion);
    } catch (const SqlError &e) {
        // Another administrator changed the company meanwhile: what is stored now, when the user asks.
        if (fRefusedReadAgain(e)) pManageForm(vCompany);
        return;
    }
    pBalloonStatus(1);
    pManageForm(vCompany);
}
