#include "definitions/Unit_Main_Calender.h"

#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Localize.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

namespace {
const QStringList WeekDays{QStringLiteral("شنبه"),    QStringLiteral("یکشنبه"),   QStringLiteral("دوشنبه"),
                           QStringLiteral("سه شنبه"), QStringLiteral("چهارشنبه"), QStringLiteral("پنجشنبه"),
                           QStringLiteral("جمعه")};
const int MarksRole = Qt::UserRole + 1; // "G" and " O" of the day's notes
const int TodayRole = Qt::UserRole + 2;

QString fToday()
{
    return Session.TodaySolar.isEmpty() ? fGregorianToSolar(QDate::currentDate()) : Session.TodaySolar;
}

QDate fGregorian(int year, int month, int day)
{
    return fSolarToGregorian(fEncodeDate(year, month, day)).date();
}

// Saturday 0 to Friday 6.
int fWeekColumn(int year, int month, int day)
{
    return (fGregorian(year, month, day).dayOfWeek() + 1) % 7;
}

// The day's number, its note marks in a corner and today's red frame.
class CalenderDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const QString marks = index.data(MarksRole).toString();
        painter->save();
        if (!marks.isEmpty()) {
            QFont small = option.font;
            small.setPointSize(6);
            painter->setFont(small);
            painter->setPen(Qt::black);
            painter->drawText(option.rect.adjusted(2, 1, -2, -1), Qt::AlignTop | Qt::AlignLeft, marks);
        }
        if (index.data(TodayRole).toBool()) {
            painter->setPen(QPen(Qt::red, 2));
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        }
        painter->restore();
    }
};
} // namespace

TForm_Main_Calender::TForm_Main_Calender(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Main_Calender"));
    setWindowTitle(QStringLiteral("تقويم "));
    setLayoutDirection(Qt::RightToLeft);
    resize(640, 520);

    const auto action = [this](const char *name, const QString &caption, void (TForm_Main_Calender::*run)()) {
        return fAddAction(name, caption, [this, run] { (this->*run)(); });
    };
    AclPriorMonth =
        action("AclPriorMonth", QStringLiteral("ماه قبل"), &TForm_Main_Calender::AclPriorMonthExecute);
    AclNextMonth =
        action("AclNextMonth", QStringLiteral("ماه بعد"), &TForm_Main_Calender::AclNextMonthExecute);
    AclGroupNote = action("AclGroupNote", QStringLiteral("ايجاد"), &TForm_Main_Calender::AclGroupNoteExecute);
    AclGroupNoteDelete =
        action("AclGroupNoteDelete", QStringLiteral("حذف"), &TForm_Main_Calender::AclGroupNoteDeleteExecute);
    AclOwnNote = action("AclOwnNote", QStringLiteral("ايجاد"), &TForm_Main_Calender::AclOwnNoteExecute);
    AclOwnNoteDelete =
        action("AclOwnNoteDelete", QStringLiteral("حذف"), &TForm_Main_Calender::AclOwnNoteDeleteExecute);
    AclSaveNote = action("AclSaveNote", QStringLiteral("ذخيره"), &TForm_Main_Calender::AclSaveNoteExecute);
    AclUndoNote = action("AclUndoNote", QStringLiteral("انصراف"), &TForm_Main_Calender::AclUndoNoteExecute);

    // The year-and-month bar.
    Panel_Month = new QWidget(this);
    Label_YearMonth = new QLabel(Panel_Month);
    Label_YearMonth->setObjectName(QStringLiteral("Label_YearMonth"));
    Label_MonthName = new QLabel(this);
    Label_MonthName->setAlignment(Qt::AlignCenter);
    auto *prior = new QToolButton(Panel_Month);
    prior->setDefaultAction(AclPriorMonth);
    auto *next = new QToolButton(Panel_Month);
    next->setDefaultAction(AclNextMonth);
    auto *monthRow = new QHBoxLayout(Panel_Month);
    monthRow->setContentsMargins(0, 0, 0, 0);
    monthRow->addWidget(prior);
    monthRow->addStretch();
    monthRow->addWidget(Label_YearMonth);
    monthRow->addStretch();
    monthRow->addWidget(next);

    Btn_Today = new QPushButton(this);
    Btn_Today->setObjectName(QStringLiteral("Btn_Today"));
    Btn_Today->setFlat(true);
    connect(Btn_Today, &QPushButton::clicked, this, [this] { AclTodayExecute(); });

    Grid_Calender = new QTableWidget(7, 7, this);
    Grid_Calender->setObjectName(QStringLiteral("Grid_Calender"));
    Grid_Calender->horizontalHeader()->hide();
    Grid_Calender->verticalHeader()->hide();
    Grid_Calender->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Grid_Calender->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Grid_Calender->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_Calender->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid_Calender->setItemDelegate(new CalenderDelegate(Grid_Calender));
    QFont cellFont(QStringLiteral("Tahoma"), 8);
    cellFont.setBold(true);
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 7; ++column) {
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            item->setFont(cellFont);
            if (row == 0) item->setText(WeekDays.at(column));
            Grid_Calender->setItem(row, column, item);
        }
    Grid_Calender->installEventFilter(this);
    Grid_Calender->viewport()->installEventFilter(this);
    connect(Grid_Calender, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (!vDrawing && row >= 1) pSelectCell(row, column);
    });
    connect(Grid_Calender, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (row >= 1 && fCell(row, column).inMonth && fCell(row, column).day == vDay) pToggleHoliday();
    });

    // The day's texts and the options.
    Panel_Des = new QWidget(this);
    ComboBox_Des = new QComboBox(Panel_Des);
    ComboBox_Des->addItems(
        {QStringLiteral("مناسبت روز"), QStringLiteral("يادداشت گروهي"), QStringLiteral("يادداشت شخصي")});
    Memo_Des = new QPlainTextEdit(Panel_Des);
    Memo_Des->setReadOnly(true);
    Memo_Des->setMaximumHeight(70);
    Btn_Options = new QToolButton(Panel_Des);
    Btn_Options->setText(QStringLiteral("امکانات"));
    Btn_Options->setPopupMode(QToolButton::InstantPopup);
    auto *options = new QMenu(Btn_Options);
    QMenu *groupMenu = options->addMenu(QStringLiteral("يادداشت گروهي"));
    groupMenu->addActions({AclGroupNote, AclGroupNoteDelete});
    QMenu *ownMenu = options->addMenu(QStringLiteral("يادداشت شخصي"));
    ownMenu->addActions({AclOwnNote, AclOwnNoteDelete});
    Btn_Options->setMenu(options);
    auto *desRow = new QHBoxLayout;
    desRow->addWidget(ComboBox_Des, 1);
    desRow->addWidget(Btn_Options);
    auto *desLayout = new QVBoxLayout(Panel_Des);
    desLayout->setContentsMargins(0, 0, 0, 0);
    desLayout->addLayout(desRow);
    desLayout->addWidget(Memo_Des);
    connect(ComboBox_Des, &QComboBox::currentIndexChanged, this, [this] { pShowDes(); });

    Panel_Note = new QWidget(this);
    Memo_Note = new QPlainTextEdit(Panel_Note);
    Memo_Note->setObjectName(QStringLiteral("Memo_Note"));
    Memo_Note->setMaximumHeight(70);
    auto *noteBar = new QToolBar(Panel_Note);
    noteBar->addActions({AclSaveNote, AclUndoNote});
    auto *noteLayout = new QHBoxLayout(Panel_Note);
    noteLayout->setContentsMargins(0, 0, 0, 0);
    noteLayout->addWidget(Memo_Note, 1);
    noteLayout->addWidget(noteBar);
    Panel_Note->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel_Month);
    layout->addWidget(Label_MonthName);
    layout->addWidget(Btn_Today);
    layout->addWidget(Grid_Calender, 1);
    layout->addWidget(Panel_Des);
    layout->addWidget(Panel_Note);
}

void TForm_Main_Calender::ShowForm(int selectedYear, int selectedMonth, int employeeCode)
{
    TForm_Main_Calender form(QApplication::activeWindow());
    form.pConfigure(selectedYear, selectedMonth, employeeCode);
    fShowFormModal(form);
}

void TForm_Main_Calender::pConfigure(int selectedYear, int selectedMonth, int employeeCode)
{
    vConfigured = true;
    vEmployeeCode = employeeCode;
    const bool company = employeeCode == 0;
    for (QWidget *w : QList<QWidget *>{Btn_Options, Panel_Des, Panel_Month})
        w->setVisible(company);
    // Group notes only for the users who keep the holidays.
    AclGroupNote->setVisible(company && !fAccessDenied(QString(), 25));
    AclGroupNoteDelete->setVisible(AclGroupNote->isVisible());
    pReadDays();
    if (company) {
        const DateParts today = fDateParts(fToday());
        vDay = today.day;
        pDrawMonth(today.year, today.month);
    } else {
        vDay = 0;
        pDrawMonth(selectedYear, selectedMonth);
    }
}

void TForm_Main_Calender::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (!vConfigured) pConfigure(0, 0, 0);
    pLocalizeForm(this);
}

// Every day of the company's calendar of this kind and the user's own notes, read at once.
void TForm_Main_Calender::pReadDays()
{
    vDays.clear();
    vYears.clear();
    try {
        QSqlQuery days =
            fOpenQuery(QStringLiteral("SELECT RecNo, Year, Month, Day, Holiday, DesFix, DesVar "
                                      "FROM Tbl_Main_Calender WHERE Company = ? AND EmployeeCode = ?"),
                       {Session.CompanyCode, vEmployeeCode});
        QHash<int, int> byRecNo;
        while (days.next()) {
            const int key = fKey(days.value(1).toInt(), days.value(2).toInt(), days.value(3).toInt());
            vDays.insert(key, Day{days.value(0).toInt(),
                                  days.value(4).toInt() == 1,
                                  days.value(5).toString(),
                                  days.value(6).toString(),
                                  {}});
            vYears.insert(days.value(1).toInt());
            byRecNo.insert(days.value(0).toInt(), key);
        }
        QSqlQuery own = fOpenQuery(QStringLiteral("SELECT RNCalender, DesOwn FROM Tbl_Main_CalenderOwn "
                                                  "WHERE Company = ? AND UserID = ?"),
                                   {Session.CompanyCode, Session.UserCode});
        while (own.next())
            if (byRecNo.contains(own.value(0).toInt()))
                vDays[byRecNo.value(own.value(0).toInt())].desOwn = own.value(1).toString();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Main_Calender::pFillCell(Cell &cell, int year, int month, int day, bool inMonth) const
{
    const Day found = vDays.value(fKey(year, month, day));
    cell =
        Cell{year, month, day, inMonth, found.holiday, found.recNo, found.desFix, found.desVar, found.desOwn};
}

void TForm_Main_Calender::pDrawMonth(int year, int month)
{
    if (month < 1) {
        month = 12;
        --year;
    } else if (month > 12) {
        month = 1;
        ++year;
    }
    if (!fEncodeDate(year, month, 1).isValid()) return;
    // A new year is made on the server and read back, so its days can be changed at once.
    if (!vYears.contains(year)) {
        try {
            pExecSQL(QStringLiteral("SELECT dbo.SP_SaveCalenderEmployee(?, ?, ?)"),
                     {Session.CompanyCode, year, vEmployeeCode});
            pReadDays();
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
    }
    vYear = year;
    vMonth = month;
    const int length = fSolarMonthLength(year, month);
    if (vDay > length) vDay = length;
    const int first = fWeekColumn(year, month, 1);
    const int start = (first <= 2 ? 7 : 0) + first; // cells before the first day
    const int priorYear = month == 1 ? year - 1 : year;
    const int priorMonth = month == 1 ? 12 : month - 1;
    const int priorLength = fSolarMonthLength(priorYear, priorMonth);
    for (int position = 0; position < 42; ++position) {
        Cell &cell = vCells[position / 7][position % 7];
        const int day = position - start + 1;
        if (day < 1)
            pFillCell(cell, priorYear, priorMonth, priorLength + day, false);
        else if (day > length)
            pFillCell(cell, month == 12 ? year + 1 : year, month == 12 ? 1 : month + 1, day - length, false);
        else
            pFillCell(cell, year, month, day, true);
    }
    pPaint();
}

void TForm_Main_Calender::pPaint()
{
    const QSignalBlocker block(Grid_Calender);
    vDrawing = true;
    const DateParts today = fDateParts(fToday());
    for (int column = 0; column < 7; ++column) {
        bool allHolidays = true;
        for (int row = 1; row <= 6; ++row) {
            const Cell &cell = fCell(row, column);
            allHolidays = allHolidays && cell.holiday;
            QTableWidgetItem *item = Grid_Calender->item(row, column);
            item->setText(QString::number(cell.day));
            const QColor colour = cell.inMonth ? (cell.holiday ? QColor(Qt::red) : QColor(Qt::black))
                                               : (cell.holiday ? QColor(176, 11, 2) : QColor(192, 192, 192));
            item->setForeground(colour);
            QString marks;
            if (!cell.desVar.trimmed().isEmpty()) marks += QStringLiteral("G");
            if (!cell.desOwn.trimmed().isEmpty()) marks += QStringLiteral(" O");
            item->setData(MarksRole, marks);
            item->setData(TodayRole, cell.inMonth && cell.year == today.year && cell.month == today.month &&
                                         cell.day == today.day);
            if (cell.inMonth && cell.day == vDay) Grid_Calender->setCurrentCell(row, column);
        }
        Grid_Calender->item(0, column)->setForeground(allHolidays ? Qt::red : Qt::blue);
    }
    vDrawing = false;
    Label_YearMonth->setText(
        QStringLiteral("%1/%2").arg(vYear, 4, 10, QLatin1Char('0')).arg(vMonth, 2, 10, QLatin1Char('0')));
    Label_MonthName->setText(fSolarMonthName(vMonth) + QStringLiteral(" ماه"));
    pShowTitle();
    pShowDes();
}

void TForm_Main_Calender::pShowTitle()
{
    QString weekDay;
    if (vDay > 0) weekDay = WeekDays.at(fWeekColumn(vYear, vMonth, vDay)) + u' ';
    Btn_Today->setText(QStringLiteral("امروز ") + weekDay + fToday());
}

TForm_Main_Calender::Cell *TForm_Main_Calender::fSelected()
{
    for (auto &row : vCells)
        for (Cell &cell : row)
            if (cell.inMonth && cell.day == vDay) return &cell;
    return nullptr;
}

void TForm_Main_Calender::pShowDes()
{
    const Cell *cell = fSelected();
    QString text;
    if (cell)
        text = ComboBox_Des->currentIndex() == 0   ? cell->desFix
               : ComboBox_Des->currentIndex() == 1 ? cell->desVar
                                                   : cell->desOwn;
    Memo_Des->setPlainText(text);
    Memo_Des->setStyleSheet(cell && cell->holiday ? QStringLiteral("color: red") : QString());
}

void TForm_Main_Calender::pSelectCell(int row, int column)
{
    const Cell &cell = fCell(row, column);
    if (cell.inMonth) {
        vDay = cell.day;
        pShowTitle();
        pShowDes();
        return;
    }
    vDay = 0;
    pDrawMonth(vYear, row <= 2 ? vMonth - 1 : vMonth + 1);
}

void TForm_Main_Calender::pGoTo(int year, int month, int day)
{
    vDay = day;
    pDrawMonth(year, month);
}

// Up from the first week and Down from the last: the same weekday a week earlier or later.
void TForm_Main_Calender::pStepWeek(int days)
{
    if (vDay == 0) return;
    const DateParts to = fDateParts(fGregorianToSolar(fGregorian(vYear, vMonth, vDay).addDays(days)));
    pGoTo(to.year, to.month, to.day);
}

bool TForm_Main_Calender::eventFilter(QObject *watched, QEvent *event)
{
    if (!Grid_Calender || (watched != Grid_Calender && watched != Grid_Calender->viewport()))
        return TFormBase::eventFilter(watched, event);
    const int row = Grid_Calender->currentRow();
    const int column = Grid_Calender->currentColumn();
    const bool onDay = row >= 1 && column >= 0 && fCell(row, column).inMonth;
    if (watched == Grid_Calender && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Left:
            if (column == 6 && row < 6) {
                Grid_Calender->setCurrentCell(row + 1, 0);
                return true;
            }
            break;
        case Qt::Key_Right:
            if (column == 0 && row > 1) {
                Grid_Calender->setCurrentCell(row - 1, 6);
                return true;
            }
            break;
        case Qt::Key_Up:
            if (row == 1 && onDay) {
                pStepWeek(-7);
                return true;
            }
            break;
        case Qt::Key_Down:
            if (row == 6 && onDay) {
                pStepWeek(7);
                return true;
            }
            break;
        default:
            break;
        }
    }
    if (watched == Grid_Calender->viewport() && event->type() == QEvent::Wheel && onDay) {
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        if (delta > 0 && row == 1) pStepWeek(-7);
        if (delta < 0 && row == 6) pStepWeek(7);
        return true;
    }
    return TFormBase::eventFilter(watched, event);
}

void TForm_Main_Calender::pToggleHoliday()
{
    Cell *cell = fSelected();
    if (!cell || fAccessDenied(QStringLiteral("ویرایش تعطیلات"), 25)) return;
    const bool holiday = !cell->holiday;
    if (cell->recNo != 0) {
        if (!fExecSQL(
                QStringLiteral("UPDATE Tbl_Main_Calender SET Holiday = ? WHERE RecNo = ? AND Company = ?"),
                {holiday ? 1 : 0, cell->recNo, Session.CompanyCode})) {
            pMsgError(fLastSqlError());
            return;
        }
        vDays[fKey(cell->year, cell->month, cell->day)].holiday = holiday;
    }
    cell->holiday = holiday;
    pPaint();
}

void TForm_Main_Calender::AclPriorMonthExecute()
{
    vDay = 0;
    pDrawMonth(vYear, vMonth - 1);
}

void TForm_Main_Calender::AclNextMonthExecute()
{
    vDay = 0;
    pDrawMonth(vYear, vMonth + 1);
}

void TForm_Main_Calender::AclTodayExecute()
{
    const DateParts today = fDateParts(fToday());
    pGoTo(today.year, today.month, today.day);
}

void TForm_Main_Calender::pOpenNote(int kind)
{
    const Cell *cell = fSelected();
    if (!cell) return;
    vNoteKind = kind;
    Memo_Note->setPlainText(kind == 1 ? cell->desVar : cell->desOwn);
    for (QWidget *w : QList<QWidget *>{Grid_Calender, Panel_Month, Panel_Des, Btn_Today})
        w->setEnabled(false);
    Panel_Note->show();
    fSetFocus(Memo_Note);
}

void TForm_Main_Calender::AclGroupNoteExecute()
{
    pOpenNote(1);
}

void TForm_Main_Calender::AclOwnNoteExecute()
{
    pOpenNote(2);
}

void TForm_Main_Calender::AclUndoNoteExecute()
{
    vNoteKind = 0;
    Panel_Note->hide();
    for (QWidget *w : QList<QWidget *>{Grid_Calender, Panel_Month, Panel_Des, Btn_Today})
        w->setEnabled(true);
    fSetFocus(Grid_Calender);
}

// Writes the editor's text into the selected day's note; a day without a calendar row keeps nothing.
void TForm_Main_Calender::AclSaveNoteExecute()
{
    Cell *cell = fSelected();
    if (!cell || vNoteKind == 0) return;
    const QString text = Memo_Note->toPlainText();
    if (cell->recNo != 0) {
        if (vNoteKind == 1)
            pExecSQL(
                QStringLiteral("UPDATE Tbl_Main_Calender SET DesVar = ? WHERE RecNo = ? AND Company = ?"),
                {text, cell->recNo, Session.CompanyCode});
        else
            pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_CalenderOwn (RNCalender, Company, UserID, DesOwn) "
                                    "VALUES (?, ?, ?, ?) ON CONFLICT (RNCalender, UserID) DO UPDATE "
                                    "SET DesOwn = EXCLUDED.DesOwn"),
                     {cell->recNo, Session.CompanyCode, Session.UserCode, text});
        Day &day = vDays[fKey(cell->year, cell->month, cell->day)];
        (vNoteKind == 1 ? day.desVar : day.desOwn) = text;
        (vNoteKind == 1 ? cell->desVar : cell->desOwn) = text;
    }
    AclUndoNoteExecute();
    pPaint();
}

void TForm_Main_Calender::AclGroupNoteDeleteExecute()
{
    Cell *cell = fSelected();
    if (!cell || cell->recNo == 0) return;
    pExecSQL(QStringLiteral("UPDATE Tbl_Main_Calender SET DesVar = NULL WHERE RecNo = ? AND Company = ?"),
             {cell->recNo, Session.CompanyCode});
    vDays[fKey(cell->year, cell->month, cell->day)].desVar.clear();
    cell->desVar.clear();
    pPaint();
}

void TForm_Main_Calender::AclOwnNoteDeleteExecute()
{
    Cell *cell = fSelected();
    if (!cell || cell->recNo == 0) return;
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_CalenderOwn WHERE RNCalender = ? AND UserID = ?"),
             {cell->recNo, Session.UserCode});
    vDays[fKey(cell->year, cell->month, cell->day)].desOwn.clear();
    cell->desOwn.clear();
    pPaint();
}
