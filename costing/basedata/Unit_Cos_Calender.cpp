#include "basedata/Unit_Cos_Calender.h"

#include "basedata/Unit_Cos_CalenderData.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Unit_SolarDate.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {
const QStringList WeekDays = {QStringLiteral("شنبه"),     QStringLiteral("یکشنبه"),
                              QStringLiteral("دوشنبه"),   QStringLiteral("سه شنبه"),
                              QStringLiteral("چهارشنبه"), QStringLiteral("پنجشنبه"),
                              QStringLiteral("جمعه")};
constexpr int DayIdRole = Qt::UserRole;
constexpr int HolidayRole = Qt::UserRole + 1;
constexpr int InMonthRole = Qt::UserRole + 2;
constexpr int DateRole = Qt::UserRole + 3;
constexpr int TodayRole = Qt::UserRole + 4;
constexpr int GroupNoteRole = Qt::UserRole + 5;

// Today's cell framed in red; a day with a group note marked with a small «G» at its bottom.
class CalendarCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        if (index.data(TodayRole).toBool()) {
            painter->setPen(QPen(Qt::red, 2));
            painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
        }
        if (index.data(GroupNoteRole).toBool()) {
            QFont font = option.font;
            font.setPointSize(6);
            font.setBold(true);
            painter->setFont(font);
            painter->setPen(Qt::black);
            painter->drawText(option.rect.adjusted(0, 0, 0, -1), Qt::AlignHCenter | Qt::AlignBottom,
                              QStringLiteral("G"));
        }
        painter->restore();
    }
};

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
    auto button = [this](const QString &caption, const char *name) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setFlat(true);
        b->setAutoDefault(false);
        return b;
    };
    Button_Start = button(QStringLiteral("شروع دوره:"), "Button_Start");
    Button_End = button(QStringLiteral("پایان دوره:"), "Button_End");
    Button_Today = button(QStringLiteral("امروز:"), "Button_Today");
    Label_Start = new QLabel(this);
    Label_End = new QLabel(this);
    Label_Today = new QLabel(this);
    Label_Day = new QLabel(this);
    Label_Day->setObjectName(QStringLiteral("Label_Day"));
    Label_Gregorian = new QLabel(this);
    Label_Gregorian->setObjectName(QStringLiteral("Label_Gregorian"));
    Label_Gregorian->setLayoutDirection(Qt::LeftToRight);
    Label_State = new QLabel(this);
    Label_State->setObjectName(QStringLiteral("Label_State"));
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
    Grid_Days->setItemDelegate(new CalendarCellDelegate(Grid_Days));
    Grid_Days->installEventFilter(this);
    Grid_Days->viewport()->installEventFilter(this);
    auto *top = new QHBoxLayout;
    top->addWidget(next);
    top->addWidget(Label_Month, 1);
    top->addWidget(previous);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Grid_Days);
    auto *lines = new QGridLayout;
    lines->addWidget(Button_Start, 0, 0);
    lines->addWidget(Label_Start, 0, 1);
    lines->addWidget(Label_Day, 0, 2);
    lines->addWidget(Button_End, 1, 0);
    lines->addWidget(Label_End, 1, 1);
    lines->addWidget(Label_Gregorian, 1, 2);
    lines->addWidget(Button_Today, 2, 0);
    lines->addWidget(Label_Today, 2, 1);
    lines->addWidget(Label_State, 2, 2);
    lines->setColumnStretch(2, 1);
    layout->addLayout(lines);
    resize(760, 500);
    connect(Button_Start, &QPushButton::clicked, this, [this] { pGoTo(vStartDate); });
    connect(Button_End, &QPushButton::clicked, this, [this] { pGoTo(vEndDate); });
    connect(Button_Today, &QPushButton::clicked, this, [this] { pGoTo(vToday); });
    connect(previous, &QPushButton::clicked, this, [this] { pShowMonth(vYear, vMonth - 1); });
    connect(next, &QPushButton::clicked, this, [this] { pShowMonth(vYear, vMonth + 1); });
    connect(Grid_Days, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) { fToggleDay(r, c); });
    connect(Grid_Days, &QTableWidget::cellClicked, this, [this](int r, int c) { pChooseCell(r, c); });
}

void TForm_Cos_Calender::FormInit(const QString &StartDate, const QString &EndDate, int SelectedYear,
                                  int SelectedMonth, int RNPeriod)
{
    vStartDate = StartDate;
    vEndDate = EndDate;
    vRNPeriod = RNPeriod;
    Label_Start->setText(StartDate);
    Label_End->setText(EndDate);
    vToday = Session.TodaySolar;
    const DateParts today = fDateParts(vToday);
    Label_Today->setText(today.year ? WeekDays.at(fSolarWeekColumn(today.year, today.month, today.day)) +
                                          QLatin1Char(' ') + vToday
                                    : vToday);
    if (RNPeriod == 0) return;
    const DateParts start = fDateParts(StartDate);
    if (start.year)
        pGoTo(StartDate);
    else
        pShowMonth(SelectedYear, SelectedMonth);
}

void TForm_Cos_Calender::pGoTo(const QString &date)
{
    const DateParts parts = fDateParts(date);
    if (!parts.year) return;
    pShowMonth(parts.year, parts.month);
    pSelectDate(date);
}

void TForm_Cos_Calender::pSelectDate(const QString &date)
{
    for (int row = 0; row < Grid_Days->rowCount(); ++row)
        for (int column = 0; column < Grid_Days->columnCount(); ++column) {
            const QTableWidgetItem *item = Grid_Days->item(row, column);
            if (item && item->data(InMonthRole).toBool() && item->data(DateRole).toString() == date) {
                Grid_Days->setCurrentCell(row, column);
                pShowDay(row, column);
                return;
            }
        }
}

void TForm_Cos_Calender::pChooseCell(int row, int column)
{
    const QTableWidgetItem *item = Grid_Days->item(row, column);
    if (!item) return;
    if (item->data(InMonthRole).toBool()) {
        pShowDay(row, column);
        return;
    }
    // A day of the month before or after: that month, the day chosen.
    pGoTo(item->data(DateRole).toString());
}

bool TForm_Cos_Calender::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != Grid_Days && watched != Grid_Days->viewport()) return QDialog::eventFilter(watched, event);
    int key = 0;
    if (event->type() == QEvent::KeyPress)
        key = static_cast<QKeyEvent *>(event)->key();
    else if (event->type() == QEvent::Wheel)
        key = static_cast<QWheelEvent *>(event)->angleDelta().y() > 0 ? Qt::Key_Up : Qt::Key_Down;
    const int row = Grid_Days->currentRow();
    const int column = Grid_Days->currentColumn();
    const QTableWidgetItem *item = Grid_Days->currentItem();
    if (!key || !item) return QDialog::eventFilter(watched, event);
    const DateParts day = fDateParts(item->data(DateRole).toString());
    const bool inMonth = item->data(InMonthRole).toBool();
    // Past the month's first or last week: the month before or after, a week away.
    auto outside = [this](int r, int c) {
        const QTableWidgetItem *cell = Grid_Days->item(r, c);
        return !cell || !cell->data(InMonthRole).toBool();
    };
    if (key == Qt::Key_Up && inMonth && (row == 0 || outside(row - 1, column))) {
        const int y = vMonth == 1 ? vYear - 1 : vYear;
        const int m = vMonth == 1 ? 12 : vMonth - 1;
        pGoTo(fDateText(y, m, fSolarMonthLength(y, m) + day.day - 7));
        return true;
    }
    if (key == Qt::Key_Down && inMonth && (row == Grid_Days->rowCount() - 1 || outside(row + 1, column))) {
        const int y = vMonth == 12 ? vYear + 1 : vYear;
        const int m = vMonth == 12 ? 1 : vMonth + 1;
        pGoTo(fDateText(y, m, day.day - fSolarMonthLength(vYear, vMonth) + 7));
        return true;
    }
    // Right to left: Left past the last column is the next row's first, Right past the first the row before's
    // last.
    if (key == Qt::Key_Left && column == Grid_Days->columnCount() - 1 && row + 1 < Grid_Days->rowCount()) {
        Grid_Days->setCurrentCell(row + 1, 0);
        pChooseCell(row + 1, 0);
        return true;
    }
    if (key == Qt::Key_Right && column == 0 && row > 0) {
        Grid_Days->setCurrentCell(row - 1, Grid_Days->columnCount() - 1);
        pChooseCell(row - 1, Grid_Days->columnCount() - 1);
        return true;
    }
    return QDialog::eventFilter(watched, event);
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
    struct Day
    {
        int id = 0;
        bool holiday = false;
        bool groupNote = false;
    };
    QHash<QString, Day> days;
    for (const CalendarDay &day : fCosCalendarDays(vRNPeriod))
        days.insert(day.Date, {day.Id, day.Holiday, day.GroupNote});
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
        const Day found = days.value(date);
        item->setData(DayIdRole, found.id);
        item->setData(HolidayRole, found.holiday);
        item->setData(InMonthRole, inMonth);
        item->setData(DateRole, date);
        item->setData(TodayRole, inMonth && date == vToday);
        item->setData(GroupNoteRole, found.groupNote);
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
        // Outside the month: dark red (the colour value 134064, blue-green-red) or silver.
        item->setForeground(inMonth ? (found.holiday ? QColor(Qt::red) : QColor(Qt::black))
                                    : (found.holiday ? QColor(0xB0, 0x0B, 0x02) : QColor(0xC0, 0xC0, 0xC0)));
        if (!found.id && inMonth) item->setBackground(QColor(0xF2, 0xF2, 0xF2));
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
    // A weekday all of whose cells are holidays has a red title.
    for (int column = 0; column < 7; ++column) {
        bool allHolidays = true;
        for (int row = 0; row < 6 && allHolidays; ++row)
            allHolidays =
                Grid_Days->item(row, column) && Grid_Days->item(row, column)->data(HolidayRole).toBool();
        auto *title = new QTableWidgetItem(WeekDays.at(column));
        title->setForeground(allHolidays ? QColor(Qt::red) : QColor(Qt::blue));
        Grid_Days->setHorizontalHeaderItem(column, title);
    }
}

void TForm_Cos_Calender::pShowDay(int row, int column)
{
    const QTableWidgetItem *item = Grid_Days->item(row, column);
    if (!item) return;
    if (item->data(DayIdRole).toInt() == 0) {
        Label_Day->setText(QStringLiteral("*"));
        Label_Gregorian->setText(QStringLiteral("*"));
        Label_State->setText(QStringLiteral("خارج از محدوده"));
        Label_State->setStyleSheet(QStringLiteral("color: red"));
        return;
    }
    const DateParts day = fDateParts(item->data(DateRole).toString());
    Label_Day->setText(QStringLiteral("%1 %2 %3 %4")
                           .arg(WeekDays.at(column))
                           .arg(day.day)
                           .arg(fSolarMonthName(day.month))
                           .arg(day.year));
    const QDate gregorian = fSolarToGregorian(fEncodeDate(day.year, day.month, day.day)).date();
    Label_Gregorian->setText(
        QLocale(QLocale::English).toString(gregorian, QStringLiteral("dddd d MMMM yyyy")));
    Label_State->setText(QStringLiteral("در محدوده دوره استاندارد"));
    Label_State->setStyleSheet(QStringLiteral("color: green"));
}

bool TForm_Cos_Calender::fToggleDay(int row, int column)
{
    QTableWidgetItem *item = Grid_Days->item(row, column);
    if (!item || !item->data(InMonthRole).toBool()) return false;
    const bool holiday = !item->data(HolidayRole).toBool();
    if (const int id = item->data(DayIdRole).toInt()) {
        try {
            pCosSetHoliday(id, holiday);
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
    const QString date = item->data(DateRole).toString();
    pShowMonth(vYear, vMonth);
    pSelectDate(date);
    return true;
}

void pShowPeriodCalendar(QWidget *owner, int period)
{
    QString start, end;
    if (!fCosCalendarPeriod(period, start, end)) {
        pMsgError(QStringLiteral("اطلاعات تقویم وجود ندارد!"));
        return;
    }
    TForm_Cos_Calender form(owner);
    form.FormInit(start, end, Session.FiscalYearNo, 1, period);
    form.exec();
}
