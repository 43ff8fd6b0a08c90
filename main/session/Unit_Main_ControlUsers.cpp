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
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_HistoryLog.h"
#include "session/Unit_Main_UserActivity.h"
#include "text/Unit_SolarCalendar.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTime>
#include <QToolBar>
#include <QToolButton>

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
    DBLookupComboBox_FromYear = new QComboBox(this);
    DBLookupComboBox_FromMonth = new QComboBox(this);
    DBLookupComboBox_ToYear = new QComboBox(this);
    DBLookupComboBox_ToMonth = new QComboBox(this);
    for (QComboBox *months : {DBLookupComboBox_FromMonth, DBLookupComboBox_ToMonth})
        months->setMaxVisibleItems(12);
    pFillYearsAndMonths();
    for (QComboBox *from : {DBLookupComboBox_FromYear, DBLookupComboBox_FromMonth})
        connect(from, &QComboBox::activated, this, [this] { ConfigurationDate(true); });
    for (QComboBox *to : {DBLookupComboBox_ToYear, DBLookupComboBox_ToMonth})
        connect(to, &QComboBox::activated, this, [this] { ConfigurationDate(false); });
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
    range->addWidget(DBLookupComboBox_FromYear, 0, 1);
    range->addWidget(DBLookupComboBox_FromMonth, 0, 2);
    range->addWidget(MyEdit_FromDate, 0, 3);
    range->addWidget(DBLookupComboBox_ToYear, 1, 1);
    range->addWidget(DBLookupComboBox_ToMonth, 1, 2);
    range->addWidget(MyEdit_ToDate, 1, 3);
    range->addWidget(CheckBox_Time, 2, 0);
    range->addWidget(MyEdit_FromTime, 2, 1);
    range->addWidget(MyEdit_ToTime, 2, 2);
    // The group folds to its title with "-" and opens again with "+".
    auto *body = new QWidget(filter);
    auto *bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins({});
    bodyLayout->addWidget(kinds);
    bodyLayout->addLayout(range);
    ToolButton_Fold = new QToolButton(filter);
    ToolButton_Fold->setText(QStringLiteral("-"));
    ToolButton_Unfold = new QToolButton(filter);
    ToolButton_Unfold->setText(QStringLiteral("+"));
    ToolButton_Unfold->setEnabled(false);
    for (QToolButton *button : {ToolButton_Fold, ToolButton_Unfold})
        connect(button, &QToolButton::clicked, this, [this, body, button] {
            const bool open = button == ToolButton_Unfold;
            body->setVisible(open);
            ToolButton_Fold->setEnabled(open);
            ToolButton_Unfold->setEnabled(!open);
        });
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(ToolButton_Fold);
    buttons->addWidget(ToolButton_Unfold);
    buttons->addStretch();
    auto *filterLayout = new QHBoxLayout(filter);
    filterLayout->addLayout(buttons);
    filterLayout->addWidget(body, 1);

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
    for (QComboBox *years : {DBLookupComboBox_FromYear, DBLookupComboBox_ToYear})
        years->setCurrentIndex(years->findText(Session.FiscalYearName));
    for (auto [months, date] : {std::pair{DBLookupComboBox_FromMonth, MyEdit_FromDate},
                                std::pair{DBLookupComboBox_ToMonth, MyEdit_ToDate}})
        months->setCurrentIndex(months->findData(date->text().mid(5, 2).toInt()));
}

// The company's fiscal years, and the twelve months from the current fiscal year's first month on.
void TForm_Main_ControlUsers::pFillYearsAndMonths()
{
    TDM_Main &dm = DM_Main();
    if (dm.CADO_StartFiscalYear())
        for (int row = 0; row < dm.ADO_StartFiscalYear.recordCount(); ++row) {
            const QString start =
                dm.ADO_StartFiscalYear.valueAt(row, QStringLiteral("StartFiscalYear")).toString();
            const QString end =
                dm.ADO_StartFiscalYear.valueAt(row, QStringLiteral("EndFiscalYear")).toString();
            for (QComboBox *years : {DBLookupComboBox_FromYear, DBLookupComboBox_ToYear})
                years->addItem(dm.ADO_StartFiscalYear.valueAt(row, QStringLiteral("FiscalYear")).toString(),
                               QStringList{start, end});
        }
    if (!dm.CADO_StartStaticValue(1)) return;
    const int first = std::max(1, Session.FiscalYearStart.mid(5, 2).toInt());
    for (const bool fromFirst : {true, false})
        for (int row = 0; row < dm.ADO_StartStaticValue.recordCount(); ++row) {
            const int number = dm.ADO_StartStaticValue.valueAt(row, QStringLiteral("Number")).toInt();
            if ((number >= first) != fromFirst) continue;
            for (QComboBox *months : {DBLookupComboBox_FromMonth, DBLookupComboBox_ToMonth})
                months->addItem(dm.ADO_StartStaticValue.valueAt(row, QStringLiteral("Month")).toString(),
                                number);
        }
}

// A start month before the fiscal year's own is of the year after; an end month after the fiscal year's
// last is of the year before. The end is the month's last day (Esfand's 29th), but never after today in
// today's month.
void TForm_Main_ControlUsers::ConfigurationDate(bool start)
{
    QComboBox *years = start ? DBLookupComboBox_FromYear : DBLookupComboBox_ToYear;
    QComboBox *months = start ? DBLookupComboBox_FromMonth : DBLookupComboBox_ToMonth;
    if (years->currentIndex() < 0 || months->currentIndex() < 0) return;
    const int month = months->currentData().toInt();
    const QString monthText = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    const QStringList year = years->currentData().toStringList();
    if (start) {
        QString first = year.value(0);
        if (month < first.mid(5, 2).toInt())
            first = fDateAdd(first, QStringLiteral("Year"), QStringLiteral("+"), 1);
        MyEdit_FromDate->setText(first.left(4) + u'/' + monthText + u'/' + first.mid(8, 2));
        return;
    }
    QString last = year.value(1);
    if (last.mid(5, 2).toInt() < month) last = fDateAdd(last, QStringLiteral("Year"), QStringLiteral("-"), 1);
    const int day = month <= 6 ? 31 : month <= 11 ? 30 : 29;
    QString to = last.left(4) + u'/' + monthText + u'/' + QString::number(day);
    if (month == Session.TodaySolar.mid(5, 2).toInt() && to > Session.TodaySolar) to = Session.TodaySolar;
    MyEdit_ToDate->setText(to);
}

void TForm_Main_ControlUsers::pGroupState()
{
    for (auto [box, edits] : {std::pair{CheckBox_Date, std::pair{MyEdit_FromDate, MyEdit_ToDate}},
                              std::pair{CheckBox_Time, std::pair{MyEdit_FromTime, MyEdit_ToTime}}})
        for (QLineEdit *edit : {edits.first, edits.second}) {
            edit->setReadOnly(!box->isChecked());
            edit->setBackgroundRole(box->isChecked() ? QPalette::Base : QPalette::Button);
        }
    for (QComboBox *list : {DBLookupComboBox_FromYear, DBLookupComboBox_FromMonth, DBLookupComboBox_ToYear,
                            DBLookupComboBox_ToMonth})
        list->setEnabled(CheckBox_Date->isChecked());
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
