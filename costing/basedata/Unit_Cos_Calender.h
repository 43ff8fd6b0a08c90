#pragma once

// The working calendar of a standard period, a month at a time: days of the period in black (red when a
// holiday), days outside the month greyed; a double-click on a day of the period switches it between
// holiday and working day on the server (the period's edit right, 1317).

#include <QDialog>

class QLabel;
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
    // Switches the day shown in a cell between holiday and working day; false when the cell holds no day
    // of the period or the server refused.
    bool fToggleDay(int row, int column);

    int vRNPeriod = 0;
    int vYear = 0;
    int vMonth = 0;
    QString vStartDate;
    QString vEndDate;
    QTableWidget *Grid_Days;
    QLabel *Label_Month;
    QLabel *Label_Day;

private:
    void pShowDay(int row, int column);
};

// Opens the calendar of a period from the standard-period window; refused with a message when the period
// has no calendar rows.
void pShowPeriodCalendar(QWidget *owner, int period);
