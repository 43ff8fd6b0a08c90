#include "calendar/Unit_Fee_WorkCalendar.h"

#include "Unit_DM_SalaryFee.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "items/Unit_Fee_Items.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QStringList MonthNames{QStringLiteral("فروردین"), QStringLiteral("اردیبهشت"), QStringLiteral("خرداد"),
                             QStringLiteral("تیر"),     QStringLiteral("مرداد"),    QStringLiteral("شهریور"),
                             QStringLiteral("مهر"),     QStringLiteral("آبان"),     QStringLiteral("آذر"),
                             QStringLiteral("دی"),      QStringLiteral("بهمن"),     QStringLiteral("اسفند")};

// A month's days: digits only, at most 31.
class TDaysDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *edit = new QLineEdit(parent);
        edit->setValidator(new QIntValidator(0, 31, edit));
        return edit;
    }
};

int fNumber(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text().trimmed().toInt() : 0;
}

// Reads an edit's whole number; an empty box counts 0.
int fValue(const TMyEdit *edit)
{
    return edit->text().trimmed().toInt();
}
} // namespace

TWorkTime fMonthWorkTime(const TWorkTime &daily, int workingDays)
{
    return TWorkTime::fFromMinutes(daily.fMinutes() * qMax(0, workingDays));
}

int fDefaultMonthDays(int year, int month)
{
    if (month <= 6) return 31;
    if (month <= 11) return 30;
    return fSolarLeapYear(year) ? 30 : 29;
}

TForm_Fee_CalculateWorkCalendar::TForm_Fee_CalculateWorkCalendar(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_CalculateWorkCalendar"));
    setWindowTitle(QStringLiteral("محاسبه تقويم کاري"));
    setLayoutDirection(Qt::RightToLeft);
    // Closed by its return only.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    StringGrid_Month = new QTableWidget(12, 3, this);
    StringGrid_Month->setObjectName(QStringLiteral("StringGrid_Month"));
    StringGrid_Month->setHorizontalHeaderLabels(
        {QStringLiteral("روز"), QStringLiteral("ساعت"), QStringLiteral("دقیقه")});
    StringGrid_Month->setVerticalHeaderLabels(MonthNames);
    StringGrid_Month->setCornerButtonEnabled(false);
    StringGrid_Month->setItemDelegateForColumn(0, new TDaysDelegate(StringGrid_Month));
    StringGrid_Month->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 3; ++c)
            StringGrid_Month->setItem(r, c, new QTableWidgetItem);
    connect(StringGrid_Month, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (m_filling || column != 0) return;
        Calculate(row + 1);
    });
    Label_TotalHour = new QLabel(this);
    Label_TotalHour->setObjectName(QStringLiteral("Label_TotalHour"));
    Label_TotalMinute = new QLabel(this);
    Label_TotalMinute->setObjectName(QStringLiteral("Label_TotalMinute"));
    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    AclEditHolidays = new QAction(QStringLiteral("ويرايش تقويم ماه انتخابي"), this);
    AclEditHolidays->setObjectName(QStringLiteral("AclEditHolidays"));
    AclEditHolidays->setToolTip(QStringLiteral("تغيير تقويم ماه"));
    AclEditHolidays->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(AclEditHolidays, &QAction::triggered, this, [this] {
        const int month = qMax(0, StringGrid_Month->currentRow()) + 1;
        // The type's holidays of the month; the month is computed again when the table is shown next.
        Registry::fCallHook(QStringLiteral("TForm_Main_Calender.ShowForm"), {Year, month, EmployeeCode});
    });
    AclExit = new QAction(QStringLiteral("بازگشت"), this);
    AclExit->setObjectName(QStringLiteral("AclExit"));
    AclExit->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(AclExit, &QAction::triggered, this, &QDialog::accept);
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addActions({AclEditHolidays, AclExit});
    auto *totals = new QFormLayout;
    totals->addRow(QStringLiteral("مجموع ساعت هاي سالانه :"), Label_TotalHour);
    totals->addRow(QStringLiteral("مجمـوع دقيقه هاي سالانه :"), Label_TotalMinute);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(StringGrid_Month, 1);
    layout->addLayout(totals);
    layout->addWidget(StatusBar1);
    resize(420, 520);
    AclClearExecute();
}

int TForm_Fee_CalculateWorkCalendar::fDays(int month) const
{
    return fNumber(StringGrid_Month, month - 1, 0);
}

TWorkTime TForm_Fee_CalculateWorkCalendar::fMonth(int month) const
{
    return {fNumber(StringGrid_Month, month - 1, 1), fNumber(StringGrid_Month, month - 1, 2)};
}

TWorkTime TForm_Fee_CalculateWorkCalendar::fTotal() const
{
    int minutes = 0;
    for (int m = 1; m <= 12; ++m)
        minutes += fMonth(m).fMinutes();
    return TWorkTime::fFromMinutes(minutes);
}

void TForm_Fee_CalculateWorkCalendar::pSetDays(int month, int days)
{
    m_filling = true;
    StringGrid_Month->item(month - 1, 0)->setText(QString::number(days));
    m_filling = false;
}

void TForm_Fee_CalculateWorkCalendar::pSetMonth(int month, const TWorkTime &time)
{
    m_filling = true;
    StringGrid_Month->item(month - 1, 1)->setText(QString::number(time.hours));
    StringGrid_Month->item(month - 1, 2)->setText(QString::number(time.minutes));
    m_filling = false;
    pShowTotal();
}

void TForm_Fee_CalculateWorkCalendar::pShowTotal()
{
    const TWorkTime total = fTotal();
    Label_TotalHour->setText(QString::number(total.hours));
    Label_TotalMinute->setText(QString::number(total.minutes));
}

void TForm_Fee_CalculateWorkCalendar::AclClearExecute()
{
    m_filling = true;
    for (int m = 1; m <= 12; ++m) {
        StringGrid_Month->item(m - 1, 0)->setText(QString::number(fDefaultMonthDays(Year, m)));
        StringGrid_Month->item(m - 1, 1)->setText(QString());
        StringGrid_Month->item(m - 1, 2)->setText(QString());
    }
    m_filling = false;
    pShowTotal();
}

void TForm_Fee_CalculateWorkCalendar::Calculate(int month)
{
    pSetMonth(month, fMonthWorkTime(Daily, fFeeCalendarWorkingDays(EmployeeCode, Year, month)));
}

void TForm_Fee_CalculateWorkCalendar::pCalculateAll()
{
    const QList<int> used = fFeeCalendarMonthsUsed(EmployeeCode, Year);
    m_usedMonths = QSet<int>(used.cbegin(), used.cend());
    StatusBar1->setText(
        QStringLiteral("ساعت کاری روزانه %1 ساعت و %2 دقیقه.").arg(Daily.hours).arg(Daily.minutes));
    for (int m = 1; m <= 12; ++m)
        Calculate(m);
    pLockDays();
}

void TForm_Fee_CalculateWorkCalendar::pLockDays()
{
    // Only the days, only while editing, and not of a month reckoned with.
    for (int m = 1; m <= 12; ++m)
        for (int c = 0; c < 3; ++c) {
            QTableWidgetItem *item = StringGrid_Month->item(m - 1, c);
            const bool open = c == 0 && Editing && !m_usedMonths.contains(m);
            item->setFlags(open ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
}

void TForm_Fee_CalculateWorkCalendar::pShowTable()
{
    pCalculateAll();
    fShowFormModal(*this);
}

TForm_Fee_WorkCalendar::TForm_Fee_WorkCalendar(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Fee_WorkCalendar"));
    setWindowTitle(QStringLiteral("تعريف جدول تقويم کاري"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("Year")};
    pSetRight(Verb::New, RightWorkCalendarNew);
    pSetRight(Verb::Edit, RightWorkCalendarEdit);
    pSetRight(Verb::Delete, RightWorkCalendarDelete);
    Form_CalculateWorkCalendar = new TForm_Fee_CalculateWorkCalendar(this);

    // The type is the employment-type window's current row.
    const DataSet &types = DM_SalaryFee().ADO_DefineEmployeeType;
    if (types.isOpen() && !types.isEmpty()) {
        V_EmployeeCode = types.value(QStringLiteral("EmployeeCode")).toInt();
        V_EmployeeName = types.value(QStringLiteral("EmployeeName")).toString();
    }
    ADO_DefineWorkCalendar = &DM_SalaryFee().ADO_DefineWorkCalendar;

    const auto edit = [this](const char *name, int length) {
        auto *e = new TMyEdit(this);
        e->setObjectName(QLatin1String(name));
        e->SetEditMode(edDigit);
        e->setMaxLength(length);
        e->setMaximumWidth(90);
        return e;
    };
    MyEdit_YearNumber = edit("MyEdit_YearNumber", 4);
    MyEdit_Hour = edit("MyEdit_Hour", 2);
    MyEdit_Minute = edit("MyEdit_Minute", 2);
    MyEdit_EmployeeName = new TMyEdit(this);
    MyEdit_EmployeeName->setObjectName(QStringLiteral("MyEdit_EmployeeName"));
    MyEdit_EmployeeName->setReadOnly(true);
    MyEdit_EmployeeName->setText(V_EmployeeName);
    CheckBox_Filter = new QCheckBox(QStringLiteral("جداول همه سالها"), this);
    CheckBox_Filter->setObjectName(QStringLiteral("CheckBox_Filter"));
    connect(CheckBox_Filter, &QCheckBox::toggled, this, [this] { pOpenList(); });
    // Any change of the daily time makes the month table stale.
    for (TMyEdit *daily : {MyEdit_Hour, MyEdit_Minute})
        connect(daily, &QLineEdit::textChanged, this, [this] { FlagCalculate = false; });
    AclCalculateWorkCalendar = fAddAction(
        "AclCalculateWorkCalendar", QStringLiteral("محاسبه تقويم کاري"),
        [this] { AclCalculateWorkCalendarExecute(); }, QKeySequence(Qt::CTRL | Qt::Key_1));

    MyDBGrid_WorkCalendarList = fListGrid(ADO_DefineWorkCalendar,
                                          {{QStringLiteral("Year"), QStringLiteral("سال")},
                                           {QStringLiteral("Hour"), QStringLiteral("ساعت")},
                                           {QStringLiteral("Minute"), QStringLiteral("دقيقه")}},
                                          this);
    MyDBGrid_WorkCalendarList->setObjectName(QStringLiteral("MyDBGrid_WorkCalendarList"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclCalculateWorkCalendar, AclFirst,
                         AclBack, AclNext, AclLast, AclExit});
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("نوع استخدامی :"), MyEdit_EmployeeName);
    fields->addRow(QStringLiteral("سال :"), MyEdit_YearNumber);
    auto *daily = new QHBoxLayout;
    daily->addWidget(MyEdit_Hour);
    daily->addWidget(new QLabel(QStringLiteral("ساعت و"), this));
    daily->addWidget(MyEdit_Minute);
    daily->addWidget(new QLabel(QStringLiteral("دقيقه"), this));
    daily->addStretch();
    fields->addRow(QStringLiteral("ساعت کاری روزانه :"), daily);
    fields->addRow(CheckBox_Filter);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_WorkCalendarList, 1);

    vFields.bindNumber(MyEdit_YearNumber, QStringLiteral("Year"));
    vFields.bindNumber(MyEdit_Hour, QStringLiteral("Hour"));
    vFields.bindNumber(MyEdit_Minute, QStringLiteral("Minute"));
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_WorkCalendarList, CheckBox_Filter});
    pOpenList();
    setDataSet(ADO_DefineWorkCalendar);
    pFollowList(this, ADO_DefineWorkCalendar);
    const auto lock = [this] {
        const bool editing = fEditing();
        AclCalculateWorkCalendar->setEnabled(editing || !ADO_DefineWorkCalendar->isEmpty());
        Form_CalculateWorkCalendar->Editing = editing;
    };
    connect(AclOk, &QAction::enabledChanged, this, lock);
    connect(AclEdit, &QAction::enabledChanged, this, lock);
    lock();
    resize(560, 480);
}

TForm_Fee_WorkCalendar::~TForm_Fee_WorkCalendar()
{
    setDataSet(nullptr);
}

void TForm_Fee_WorkCalendar::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    fSetFocus(MyDBGrid_WorkCalendarList);
}

void TForm_Fee_WorkCalendar::pOpenList()
{
    DM_SalaryFee().CADO_DefineWorkCalendar(V_EmployeeCode, CheckBox_Filter->isChecked());
    AclSearchExecute();
}

void TForm_Fee_WorkCalendar::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    const DataSet &row = *ADO_DefineWorkCalendar;
    m_year = row.value(QStringLiteral("Year")).toInt();
    TForm_Fee_CalculateWorkCalendar &table = *Form_CalculateWorkCalendar;
    table.Year = m_year;
    for (int m = 1; m <= 12; ++m) {
        table.pSetDays(m, row.value(QStringLiteral("Day%1").arg(m)).toInt());
        table.pSetMonth(m, {row.value(QStringLiteral("Hour%1").arg(m)).toInt(),
                            row.value(QStringLiteral("Minute%1").arg(m)).toInt()});
    }
}

void TForm_Fee_WorkCalendar::AclClearExecute()
{
    TFormBase::AclClearExecute();
    m_year = 0;
    // The solar year the fiscal year is named by, or the one after when it does not start with it.
    const QString name = Session.FiscalYearName;
    const int named = name.left(4).toInt();
    const int year = !named                                                       ? 0
                     : Session.FiscalYearStart == name + QStringLiteral("/01/01") ? named
                                                                                  : named + 1;
    MyEdit_YearNumber->setText(year ? QString::number(year) : QString());
    Form_CalculateWorkCalendar->Year = year;
    Form_CalculateWorkCalendar->AclClearExecute();
}

void TForm_Fee_WorkCalendar::AclNewExecute()
{
    V_IsUse = false;
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    FlagCalculate = true;
    fSetFocus(MyEdit_Hour);
}

void TForm_Fee_WorkCalendar::AclEditExecute()
{
    V_IsUse = !fFeeCalendarMonthsUsed(V_EmployeeCode, m_year).isEmpty();
    TFormBase::AclEditExecute();
    if (!fEditing()) return;
    FlagCalculate = true;
    // A calendar reckoned with keeps its year and daily time.
    for (TMyEdit *kept : {MyEdit_YearNumber, MyEdit_Hour, MyEdit_Minute})
        kept->setReadOnly(V_IsUse);
}

bool TForm_Fee_WorkCalendar::fInUse()
{
    if (fFeeCalendarMonthsUsed(V_EmployeeCode, m_year).isEmpty()) return false;
    pMsgError(QStringLiteral("با تقویم انتخابی کارکرد محاسبه شده است."));
    return true;
}

void TForm_Fee_WorkCalendar::pEnsureSoftwareCalendar()
{
    pFeeEnsureSoftwareCalendar(V_EmployeeCode, fValue(MyEdit_YearNumber));
}

void TForm_Fee_WorkCalendar::pPrepareTable()
{
    TForm_Fee_CalculateWorkCalendar &table = *Form_CalculateWorkCalendar;
    table.Year = fValue(MyEdit_YearNumber);
    table.EmployeeCode = V_EmployeeCode;
    table.Daily = {fValue(MyEdit_Hour), fValue(MyEdit_Minute)};
    table.Editing = fEditing();
    pEnsureSoftwareCalendar();
}

void TForm_Fee_WorkCalendar::AclCalculateWorkCalendarExecute()
{
    if (fEditing()) FlagCalculate = true;
    if (!fEditing() && ADO_DefineWorkCalendar->isEmpty())
        return pMsgError(QStringLiteral("هیچ رکوردی وجود ندارد ."));
    const int hour = fValue(MyEdit_Hour);
    if (hour < 1 || hour > 24) {
        pMsgEnter(QStringLiteral("ساعت "));
        fSetFocus(MyEdit_Hour);
        return;
    }
    pPrepareTable();
    Form_CalculateWorkCalendar->pShowTable();
}

bool TForm_Fee_WorkCalendar::fErrorInsert()
{
    const auto refuse = [](TMyEdit *focus, const QString &message) {
        pMsgError(message);
        fSetFocus(focus);
        return true;
    };
    if (MyEdit_YearNumber->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("سال "));
        fSetFocus(MyEdit_YearNumber);
        return true;
    }
    const int year = fValue(MyEdit_YearNumber);
    if (year < 1370 || year > 9999)
        return refuse(MyEdit_YearNumber, QStringLiteral("سال وارد شده نامعتبر میباشد ."));
    if (fFeeWorkCalendarTaken(V_EmployeeCode, year, !vNew, m_year))
        return refuse(MyEdit_YearNumber, QStringLiteral("برای سال %1 با نوع استخدامی %2 قبلاً تقویم کاری "
                                                        "محاسبه شده است.")
                                             .arg(year)
                                             .arg(V_EmployeeName));
    const int hour = fValue(MyEdit_Hour), minute = fValue(MyEdit_Minute);
    if (hour < 1 || hour > 24) return refuse(MyEdit_Hour, QStringLiteral("ساعت وارد شده نامعتبر میباشد ."));
    if (minute < 0 || minute > 59)
        return refuse(MyEdit_Minute, QStringLiteral("دقیقه وارد شده نامعتبر میباشد ."));
    // A new daily time is spread over the months before the save.
    if (!FlagCalculate) {
        pPrepareTable();
        Form_CalculateWorkCalendar->pShowTable();
        FlagCalculate = true;
    }
    return false;
}

void TForm_Fee_WorkCalendar::pSave()
{
    const TForm_Fee_CalculateWorkCalendar &table = *Form_CalculateWorkCalendar;
    FeeWorkCalendar calendar{.year = fValue(MyEdit_YearNumber),
                             .daily = {fValue(MyEdit_Hour), fValue(MyEdit_Minute)},
                             .days = {},
                             .months = {},
                             .total = table.fTotal()};
    for (int m = 1; m <= 12; ++m) {
        calendar.days << table.fDays(m);
        calendar.months << table.fMonth(m);
    }
    pFeeSaveWorkCalendar(V_EmployeeCode, calendar, vNew, m_year);
    m_year = calendar.year;
}

void TForm_Fee_WorkCalendar::pDelete()
{
    pFeeDeleteWorkCalendar(V_EmployeeCode, m_year);
}

QVariantList TForm_Fee_WorkCalendar::fSavedKey() const
{
    return {m_year};
}
