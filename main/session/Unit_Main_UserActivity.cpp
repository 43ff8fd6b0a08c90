#include "session/Unit_Main_UserActivity.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QToolBar>

TForm_Main_UserActivity::TForm_Main_UserActivity(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Main_UserActivity"));
    setWindowTitle(QStringLiteral("گزارش آخرین تغییرات اسناد توسط کاربران"));
    setLayoutDirection(Qt::RightToLeft);
    ADO_UserActivity = new DataSet(this);

    ComboBox_User = new QComboBox(this);
    ComboBox_User->addItem(QString(), 0);
    try {
        QSqlQuery users = fOpenQuery(QStringLiteral("SELECT UserID, UserName FROM Tbl_Main_DefineUser WHERE "
                                                    "Company = ? and Active = 1 ORDER BY UserName"),
                                     {Session.CompanyCode});
        while (users.next())
            ComboBox_User->addItem(users.value(1).toString(), users.value(0));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    MyEdit_FromDate = new QLineEdit(Session.FiscalYearStart, this);
    MyEdit_ToDate = new QLineEdit(Session.FiscalYearEnd, this);
    for (QLineEdit *date : {MyEdit_FromDate, MyEdit_ToDate})
        date->setInputMask(QStringLiteral("9999/99/99"));
    auto *kind = new QGroupBox(QStringLiteral("نوع گزارش"), this);
    RadioButton_Latest = new QRadioButton(QStringLiteral("آخرین تغییرات در اسناد"), kind);
    RadioButton_All = new QRadioButton(QStringLiteral("جزییات کامل تغییرات"), kind);
    RadioButton_All->setChecked(true);
    auto *kindLayout = new QVBoxLayout(kind);
    kindLayout->addWidget(RadioButton_Latest);
    kindLayout->addWidget(RadioButton_All);
    auto *systems = new QGroupBox(this);
    auto *systemsLayout = new QVBoxLayout(systems);
    for (const char *caption : {"سیستم حسابداری", "سیستم انبارداری", "سیستم فروش", "سیستم خزانه داری",
                                "سیستم حقوق و دستمزد", "سیستم دارایی ثابت"}) {
        auto *box = new QCheckBox(QString::fromUtf8(caption), systems);
        box->setChecked(true);
        systemsLayout->addWidget(box);
        CheckBox_Systems << box;
    }
    auto *apply = new QAction(QStringLiteral("اعمال فيلتر"), this);
    connect(apply, &QAction::triggered, this, &TForm_Main_UserActivity::BitBtn_ApplicatorFilterClick);

    MyDBGrid_UserActivity = fListGrid(ADO_UserActivity,
                                      {{QStringLiteral("Row"), QStringLiteral("ردیف")},
                                       {QStringLiteral("vAction"), QStringLiteral("نوع عملیات")},
                                       {QStringLiteral("NameDocument"), QStringLiteral("نوع سند")},
                                       {QStringLiteral("DocumentDate"), QStringLiteral("تاریخ سند")},
                                       {QStringLiteral("ModifyDate"), QStringLiteral("تاریخ تغییر/ایجاد")},
                                       {QStringLiteral("ModifyTime"), QStringLiteral("ساعت تغییر/ ایجاد")},
                                       {QStringLiteral("UserName"), QStringLiteral("نام کاربر")},
                                       {QStringLiteral("fullDes"), QStringLiteral("شرح تغییرات")}},
                                      this);
    // Preview and design of the result; it is printed from the preview.
    const QList<QAction *> prints = fListPrintActions(
        this, [] { return QStringLiteral("Rep_Main_UserActivity"); }, ADO_UserActivity, AclPrinting);
    AclExportExcel = new QAction(QStringLiteral("خروجی اکسل"), this);
    AclExportExcel->setObjectName(QStringLiteral("AclExportExcel"));
    connect(AclExportExcel, &QAction::triggered, this, [this] {
        const QString title = QStringLiteral("لیست ") + windowTitle();
        pExportList(this, ADO_UserActivity, MyDBGrid_UserActivity, title, title);
    });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({apply, AclExit, prints.at(1), prints.at(2), AclExportExcel});
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("ليست کاربران"), ComboBox_User);
    fields->addRow(QStringLiteral("از تاریخ:"), MyEdit_FromDate);
    fields->addRow(QStringLiteral("تا تاریخ:"), MyEdit_ToDate);
    auto *filters = new QHBoxLayout;
    filters->addLayout(fields);
    filters->addWidget(kind);
    filters->addWidget(systems);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(filters);
    layout->addWidget(MyDBGrid_UserActivity);
    setDataSet(ADO_UserActivity);
    setWindowState(Qt::WindowMaximized);
}

TForm_Main_UserActivity::~TForm_Main_UserActivity()
{
    setDataSet(nullptr);
}

void TForm_Main_UserActivity::BitBtn_ApplicatorFilterClick()
{
    QVariantList values = {Session.CompanyCode,     ComboBox_User->currentData().toInt(),
                           Session.FiscalYearStart, MyEdit_FromDate->text(),
                           MyEdit_ToDate->text(),   RadioButton_All->isChecked() ? 1 : 0};
    for (QCheckBox *system : std::as_const(CheckBox_Systems))
        values << (system->isChecked() ? 1 : 0);
    pScreenCursor(Qt::WaitCursor);
    ADO_UserActivity->setSql(
        QStringLiteral("SELECT * FROM dbo.SP_Main_UserActivity(?, ?, ?, ?, ?, ?, ?::smallint, "
                       "?::smallint, ?::smallint, ?::smallint, ?::smallint, ?::smallint)"),
        values);
    try {
        ADO_UserActivity->close();
        ADO_UserActivity->open();
    } catch (const SqlError &) {
        // As before: a failed report only resets the cursor.
    }
    pScreenCursor(Qt::ArrowCursor);
    AclSearchExecute();
}
