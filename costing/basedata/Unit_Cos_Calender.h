#pragma once

// The working calendar of a standard period, a month at a time: days of the period in black (red when a
// holiday), days outside the month greyed (dark red when a holiday), today framed in red, a day with a group
// note marked «G»; the weekday titles red when the whole column is holidays. A double-click on a day of the
// period switches it between holiday and working day on the server (the period's edit right, 1317). The
// lines «شروع دوره:», «پایان دوره:» and «امروز:» jump to their day; a day outside the month, and the arrows
// past the grid's edge, move to the month before or after.
// The chosen day's solar and Gregorian dates show below the month; a group note's «G» comes from the day's
// DesVar.

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

class TForm_Cos_Calender : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Cos_Calender(QWidget *parent = nullptr);

    void FormInit(const QString &StartDate, const QString &EndDate, int SelectedYear, int SelectedMonth,
                  int RNPeriod);
    // Builds the grid of the month (month 0 and 13 roll into the next or previous year).
    void pShowMonth(int year, int month);
    // Shows the month of a date ("yyyy/mm/dd") with its day chosen.
    void pGoTo(const QString &date);
    // Switches the day shown in a cell between holiday and working day; false when the cell holds no day
    // of the period or the server refused.
    bool fToggleDay(int row, int column);
    // Chooses a cell: a day of the month shows its lines; a day outside it moves to its month.
    void pChooseCell(int row, int column);

    int vRNPeriod = 0;
    int vYear = 0;
    int vMonth = 0;
    QString vStartDate;
    QString vEndDate;
    QString vToday;
    QTableWidget *Grid_Days;
    QLabel *Label_Month;
    QPushButton *Button_Start;
    QPushButton *Button_End;
    QPushButton *Button_Today;
    QLabel *Label_Start;
    QLabel *Label_End;
    QLabel *Label_Today;
    // The chosen day: its solar date, its Gregorian date and whether the period holds it.
    QLabel *Label_Day;
    QLabel *Label_Gregorian;
    QLabel *Label_State;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pShowDay(int row, int column);
    // The cell of a date of the month shown, chosen; none when it is not in the grid.
    void pSelectDate(const QString &date);
};

// Opens the calendar of a period from the standard-period window; refused with a message when the period
// has no calendar rows.
void pShowPeriodCalendar(QWidget *owner, int period);
