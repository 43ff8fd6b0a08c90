#include "basedata/Unit_Cos_Calender.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Unit_SolarDate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QStringList WeekDays = {QStringLiteral("شنبه"),     QStringLiteral("یکشنبه"),
                              QStringLiteral("دوشنبه"),   QStringLiteral("سه شنبه"),
                              QStringLiteral("چهارشنبه"), QStringLiteral("پنجشنبه"),
                              QStringLiteral("جمعه")};
constexpr int DayIdRole = Qt::UserRole;
constexpr int HolidayRole = Qt::UserRole + 1;
constexpr int InMonthRole = Qt::UserRole + 2;
constexpr int DateRole = Qt::UserRole + 3;

// Saturday 0 ... Friday 6.
int fSolarWeekColumn(int year, int month, int day)
{
    const QDate date = fSolarToGregorian(fEncodeDate(year, month, day)).date();
    return date.dayOfWeek() % 7 == 6 ? 0 : date.dayOfWeek() % 7 + 1;
}
} // namespace

TForm_Cos_Calender::TForm_Cos_Calender(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Cos_Calender"));
    setWindowTitle(QStringLiteral("تقويم "));
    setLayoutDirection(Qt::RightToLeft);
    auto *previous = new QPushButton(QStringLiteral("ماه قبلی"), this);
    auto *next = new QPushButton(QStringLiteral("ماه بعدی"), this);
    previous->setObjectName(QStringLiteral("Button_Previous"));
    next->setObjectName(QStringLiteral("Button_Next"));
    Label_Month = new QLabel(this);
    Label_Month->setAlignment(Qt::AlignCenter);
    Label_Day = new QLabel(this);
    Grid_Days = new QTableWidget(6, 7, this);
    Grid_Days->setObjectName(QStringLiteral("Grid_Days"));
    Grid_Days->setHorizontalHeaderLabels(WeekDays);
    Grid_Days->verticalHeader()->hide();
    Grid_Days->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_Days->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every day of the six weeks in sight, whatever the font: the cells share the grid's room.
    Grid_Days->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Grid_Days->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Grid_Days->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid_Days->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid_Days->setMinimumSize(7 * 96, 6 * 30 + 40);
    auto *top = new QHBoxLayout;
    top->addWidget(next);
    top->addWidget(Label_Month, 1);
    top->addWidget(previous);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Grid_Days);
    layout->addWidget(Label_Day);
    resize(760, 440);
    connect(previous, &QPushButton::clicked, this, [this] { pShowMonth(vYear, vMonth - 1); });
    connect(next, &QPushButton::clicked, this, [this] { pShowMonth(vYear, vMonth + 1); });
    connect(Grid_Days, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) { fToggleDay(r, c); });
    connect(Grid_Days, &QTableWidget::cellClicked, this, [this](int r, int c) { pShowDay(r, c); });
}

void TForm_Cos_Calender::FormInit(const QString &StartDate, const QString &EndDate, int SelectedYear,
                                  int SelectedMonth, int RNPeriod)
{
    vStartDate = StartDate;
    vEndDate = EndDate;
    vRNPeriod = RNPeriod;
    if (RNPeriod == 0) return;
    const DateParts start = fDateParts(StartDate);
    pShowMonth(start.year ? start.year : SelectedYear, start.year ? start.month : SelectedMonth);
}

void TForm_Cos_Calender::pShowMonth(int year, int month)
{
    if (month < 1) {
        month = 12;
        --year;
    } else if (month > 12) {
        month = 1;
        ++year;
    }
    vYear = year;
    vMonth = month;
    Label_Month->setText(QStringLiteral("%1/%2 %3 ماه")
                             .arg(year)
                             .arg(month, 2, 10, QLatin1Char('0'))
                             .arg(fSolarMonthName(month)));
    // The period's days of the three months the grid may show.
    QHash<QString, QPair<int, bool>> days;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Id, PersianDate, coalesce(Holiday, 0) FROM Tbl_Cos_Calendar "
                                  "WHERE Company = ? AND RNPeriod = ?"),
                   {Session.CompanyCode, vRNPeriod});
    while (q.next())
        days.insert(q.value(1).toString(), {q.value(0).toInt(), q.value(2).toInt() == 1});
    Grid_Days->clearContents();
    const int first = fSolarWeekColumn(year, month, 1);
    const int startRow = first <= 2 ? 1 : 0;
    int cell = startRow * 7 + first;
    const int previousYear = month == 1 ? year - 1 : year;
    const int previousMonth = month == 1 ? 12 : month - 1;
    const int nextYear = month == 12 ? year + 1 : year;
    const int nextMonth = month == 12 ? 1 : month + 1;
    auto place = [&](int at, int y, int m, int d, bool inMonth) {
        const QString date = fDateText(y, m, d);
        auto *item = new QTableWidgetItem(QString::number(d));
        item->setTextAlignment(Qt::AlignCenter);
        const auto found = days.constFind(date);
        const bool holiday = found != days.constEnd() && found->second;
        item->setData(DayIdRole, found != days.constEnd() ? found->first : 0);
        item->setData(HolidayRole, holiday);
        item->setData(InMonthRole, inMonth);
        item->setData(DateRole, date);
        item->setForeground(inMonth ? (holiday ? QColor(Qt::red) : QColor(Qt::black))
                                    : (holiday ? QColor(0xB0, 0x0B, 0x02) : QColor(Qt::lightGray)));
        if (found == days.constEnd() && inMonth) item->setBackground(QColor(0xF2, 0xF2, 0xF2));
        Grid_Days->setItem(at / 7, at % 7, item);
    };
    const int length = fSolarMonthLength(year, month);
    for (int d = 1; d <= length && cell < 42; ++d, ++cell)
        place(cell, year, month, d, true);
    for (int d = 1; cell < 42; ++d, ++cell)
        place(cell, nextYear, nextMonth, d, false);
    const int previousLength = fSolarMonthLength(previousYear, previousMonth);
    for (int at = startRow * 7 + first - 1, d = previousLength; at >= 0; --at, --d)
        place(at, previousYear, previousMonth, d, false);
}

void TForm_Cos_Calender::pShowDay(int row, int column)
{
    const QTableWidgetItem *item = Grid_Days->item(row, column);
    if (!item) return;
    if (item->data(DayIdRole).toInt() == 0) {
        Label_Day->setText(QStringLiteral("* * خارج از محدوده"));
        Label_Day->setStyleSheet(QStringLiteral("color: red"));
        return;
    }
    Label_Day->setText(WeekDays.at(column) + QLatin1Char(' ') + item->data(DateRole).toString() +
                       QStringLiteral("  در محدوده دوره استاندارد"));
    Label_Day->setStyleSheet(QStringLiteral("color: green"));
}

bool TForm_Cos_Calender::fToggleDay(int row, int column)
{
    QTableWidgetItem *item = Grid_Days->item(row, column);
    if (!item || !item->data(InMonthRole).toBool()) return false;
    const bool holiday = !item->data(HolidayRole).toBool();
    if (const int id = item->data(DayIdRole).toInt()) {
        try {
            fOpenQuery(QStringLiteral("SELECT dbo.SP_Cos_SetHoliday(?, ?)"), {id, holiday});
        } catch (const SqlError &error) {
            pMsgSqlError(error);
            return false;
        }
    } else {
        // A day outside the period changes colour only.
        item->setData(HolidayRole, holiday);
        item->setForeground(holiday ? QColor(Qt::red) : QColor(Qt::black));
        return false;
    }
    pShowMonth(vYear, vMonth);
    return true;
}

void pShowPeriodCalendar(QWidget *owner, int period)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT StartDate, EndDate FROM Tbl_Clr_StandardPeriod p WHERE "
                                  "p.Company = ? AND p.RecNo = ? AND EXISTS (SELECT 1 FROM "
                                  "Tbl_Cos_Calendar c WHERE c.Company = p.Company AND c.RNPeriod = p.RecNo)"),
                   {Session.CompanyCode, period});
    if (!q.next()) {
        pMsgError(QStringLiteral("اطلاعات تقویم وجود ندارد!"));
        return;
    }
    TForm_Cos_Calender form(owner);
    form.FormInit(q.value(0).toString(), q.value(1).toString(), Session.FiscalYearNo, 1, period);
    form.exec();
}
