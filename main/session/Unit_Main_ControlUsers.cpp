#include "session/Unit_Main_ControlUsers.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_HistoryLog.h"
#include "session/Unit_Main_UserActivity.h"
#include "text/Unit_SolarCalendar.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTime>
#include <QToolBar>

namespace {
struct Kind
{
    const char *caption;
    const char *operation; // what the stored operation text contains
    int actionType;        // the history's action type, 0 for none
};
const Kind Kinds[] = {
    {"اتصال به سيستم", "اتصال به", 0}, {"خروج از سيستم", "خروج از", 0}, {"ايجاد اطلاعات جديد", "ايجاد", 1},
    {"ويرايش اطلاعات", "ويرايش", 2},   {"حذف اطلاعات", "حذف", 3},       {"ورود ناموفق", "اتصال ناموفق", 0},
    {"گزارش چاپ", "چاپ", 0},           {"گزارش اکسل", "اکسل", 0},       {"تغییرات فایل های ضمیمه", "ضم", 0}};

bool fValidTime(const QString &time)
{
    return time == QLatin1String("24:00") || QTime::fromString(time, QStringLiteral("hh:mm")).isValid();
}
} // namespace

TForm_Main_ControlUsers::TForm_Main_ControlUsers(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Main_ControlUsers"));
    setWindowTitle(QStringLiteral("کنترل کاربران"));
    setLayoutDirection(Qt::RightToLeft);
    ADO_ControlUsers = new DataSet(this, Connection::AttachLog);

    auto *kinds = new QGroupBox(QStringLiteral("گزارش بر اساس"), this);
    auto *kindsLayout = new QGridLayout(kinds);
    for (const Kind &k : Kinds) {
        auto *box = new QCheckBox(QString::fromUtf8(k.caption), kinds);
        box->setChecked(true);
        kindsLayout->addWidget(box, int(CheckBox_Kinds.size()) / 3, int(CheckBox_Kinds.size()) % 3);
        CheckBox_Kinds << box;
    }
    CheckBox_Date = new QCheckBox(QStringLiteral("تاريخ"), this);
    CheckBox_Time = new QCheckBox(QStringLiteral("ساعت"), this);
    MyEdit_FromDate = new QLineEdit(this);
    MyEdit_ToDate = new QLineEdit(this);
    MyEdit_FromTime = new QLineEdit(this);
    MyEdit_ToTime = new QLineEdit(this);
    for (QLineEdit *date : {MyEdit_FromDate, MyEdit_ToDate})
        date->setInputMask(QStringLiteral("9999/99/99"));
    for (QLineEdit *time : {MyEdit_FromTime, MyEdit_ToTime})
        time->setInputMask(QStringLiteral("99:99"));
    connect(CheckBox_Date, &QCheckBox::toggled, this, &TForm_Main_ControlUsers::pGroupState);
    connect(CheckBox_Time, &QCheckBox::toggled, this, &TForm_Main_ControlUsers::pGroupState);

    AclApplicatorFilter = new QAction(QStringLiteral("اعمال فيلتر"), this);
    AclApplicatorFilter->setObjectName(QStringLiteral("AclApplicatorFilter"));
    connect(AclApplicatorFilter, &QAction::triggered, this, [this] { AclApplicatorFilterExecute(); });
    AclDetail = new QAction(QStringLiteral("گزارش جزییات عملکرد کاربران در جداول اصلی"), this);
    AclDetail->setObjectName(QStringLiteral("AclDetail"));
    AclDetail->setShortcut(Qt::Key_F11);
    addAction(AclDetail);
    connect(AclDetail, &QAction::triggered, this, &TForm_Main_ControlUsers::AclDetailExecute);
    auto *activity = new QAction(QStringLiteral("گزارش آخرین تغییرات اسناد توسط کاربران"), this);
    connect(activity, &QAction::triggered, this, [this] { TForm_Main_UserActivity(this).exec(); });

    auto *filter = new QGroupBox(QStringLiteral("       فيلتر"), this);
    filter->setCheckable(false);
    auto *range = new QGridLayout;
    range->addWidget(CheckBox_Date, 0, 0);
    range->addWidget(MyEdit_FromDate, 0, 1);
    range->addWidget(MyEdit_ToDate, 0, 2);
    range->addWidget(CheckBox_Time, 1, 0);
    range->addWidget(MyEdit_FromTime, 1, 1);
    range->addWidget(MyEdit_ToTime, 1, 2);
    auto *filterLayout = new QHBoxLayout(filter);
    filterLayout->addWidget(kinds);
    filterLayout->addLayout(range);

    MyDBGrid_ControlUsers = fListGrid(ADO_ControlUsers,
                                      {{QStringLiteral("UserName"), QStringLiteral("نام کاربر")},
                                       {QStringLiteral("ComputerName"), QStringLiteral("نام کامپيوتر")},
                                       {QStringLiteral("ComputerIP"), QStringLiteral("آدرس کامپيوتر(IP)")},
                                       {QStringLiteral("Operation"), QStringLiteral("نوع عمليات")},
                                       {QStringLiteral("DateOperation"), QStringLiteral("تاريخ عمليات")},
                                       {QStringLiteral("TimeOperation"), QStringLiteral("زمان عمليات")},
                                       {QStringLiteral("FormCaption"), QStringLiteral("نام فرم")},
                                       {QStringLiteral("Code"), QStringLiteral("شماره يا کد")},
                                       {QStringLiteral("Name"), QStringLiteral("عنوان")},
                                       {QStringLiteral("Description"), QStringLiteral("توضيحات تکميلي")},
                                       {QStringLiteral("FormName"), QStringLiteral("نام لاتين فرم")},
                                       {QStringLiteral("PrimaryKey"), QStringLiteral("کد رکورد")}},
                                      this);
    // The form's own name and the row's key stay in the list (and its export) without being shown.
    for (int hidden : {10, 11})
        MyDBGrid_ControlUsers->Columns().Items(hidden)->SetVisible(false);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclApplicatorFilter, AclDetail, activity, AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(filter);
    layout->addWidget(MyDBGrid_ControlUsers);

    AclOptionExecute();
    pGroupState();
    setDataSet(ADO_ControlUsers);
    AclApplicatorFilterExecute();
    resize(1000, 600);
}

TForm_Main_ControlUsers::~TForm_Main_ControlUsers()
{
    setDataSet(nullptr);
}

int TForm_Main_ControlUsers::exec()
{
    if (fAccessDenied(QStringLiteral("تغییر"), 12)) return Rejected;
    return TFormBase::exec();
}

void TForm_Main_ControlUsers::AclOptionExecute()
{
    // Without a fiscal year (a new installation) the list starts at the beginning of this solar year.
    MyEdit_FromDate->setText(Session.FiscalYearStart.isEmpty()
                                 ? Session.TodaySolar.left(4) + QStringLiteral("/01/01")
                                 : Session.FiscalYearStart);
    MyEdit_ToDate->setText(fReportEndDate());
    MyEdit_FromTime->setText(QStringLiteral("00:00"));
    MyEdit_ToTime->setText(QStringLiteral("24:00"));
}

void TForm_Main_ControlUsers::pGroupState()
{
    for (auto [box, edits] : {std::pair{CheckBox_Date, std::pair{MyEdit_FromDate, MyEdit_ToDate}},
                              std::pair{CheckBox_Time, std::pair{MyEdit_FromTime, MyEdit_ToTime}}})
        for (QLineEdit *edit : {edits.first, edits.second}) {
            edit->setReadOnly(!box->isChecked());
            edit->setBackgroundRole(box->isChecked() ? QPalette::Base : QPalette::Button);
        }
}

bool TForm_Main_ControlUsers::AclApplicatorFilterExecute()
{
    // The date boxes bound the history always, so they must be dates even when unticked.
    if (!fValidSolarDate(MyEdit_FromDate->text()) || !fValidSolarDate(MyEdit_ToDate->text())) {
        pMsgInvalid(QStringLiteral("تاريخ"));
        return false;
    }
    if (CheckBox_Time->isChecked() &&
        (!fValidTime(MyEdit_FromTime->text()) || !fValidTime(MyEdit_ToTime->text()))) {
        pMsgInvalid(QStringLiteral("ساعت"));
        return false;
    }
    QString sql = QStringLiteral(" Select * From Tbl_Main_ControlUsers Where Company = ?");
    QVariantList values = {Session.CompanyCode};
    if (CheckBox_Date->isChecked()) {
        sql += QStringLiteral(" And DateOperation >= ? And DateOperation <= ?");
        values << MyEdit_FromDate->text() << MyEdit_ToDate->text();
    }
    if (CheckBox_Time->isChecked()) {
        sql += QStringLiteral(" And TimeOperation >= ? And TimeOperation <= ?");
        values << MyEdit_FromTime->text() << MyEdit_ToTime->text();
    }
    sql += QStringLiteral(" And ( 1=2");
    LogSql = {MyEdit_FromDate->text(), MyEdit_ToDate->text(), {}};
    for (int i = 0; i < CheckBox_Kinds.size(); ++i) {
        if (!CheckBox_Kinds[i]->isChecked()) continue;
        sql += QStringLiteral(" OR Operation Like ?");
        values << QString(u'%' + QString::fromUtf8(Kinds[i].operation) + u'%');
        if (Kinds[i].actionType) LogSql.ActionTypes << Kinds[i].actionType;
    }
    sql += QStringLiteral(" ) Order By RecNo");
    ADO_ControlUsers->setSql(sql, values);
    try {
        pReOpenDataSet(*ADO_ControlUsers, QStringLiteral("RecNo"));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    AclSearchExecute();
    return true;
}

void TForm_Main_ControlUsers::AclDetailExecute()
{
    auto *form = new TForm_Main_HistoryLog(this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->vFilter = LogSql;
    form->exec();
}
