#pragma once

// Work calendars: for one employment type and solar year the daily working time and, month by month, the
// month's days and working time (the daily time over the month's working days of the type's software
// calendar), the year's total following (TForm_Fee_WorkCalendar, its month table
// TForm_Fee_CalculateWorkCalendar). The window opens from the employment-type window for its current type
// (right 613); the type's software calendar of the year (Tbl_Main_Calender) is made when it has none, and a
// month's holidays are edited in the software calendar's window. A changed daily time is spread over the
// months before the save. The server keeps a calendar reckoned with from changes
// (dbo.Trg_Fee_WorkCalendar_Rules); the refusals elsewhere that find no calendar say where it is made
// (dbo.Fun_Fee_WorkCalendarPlace).

#include "calendar/Unit_Fee_WorkCalendarData.h"
#include "forms/FormBase.h"

#include <QSet>

class QCheckBox;
class QLabel;
class QTableWidget;
class TMyDBGrid;
class TMyEdit;

// A month's working time: the daily time over its working days.
TWorkTime fMonthWorkTime(const TWorkTime &daily, int workingDays);
// The days of month 1 to 12 a calendar proposes: 31, then 30, and 30 or 29 for Esfand by the solar year.
int fDefaultMonthDays(int year, int month);

class TForm_Fee_CalculateWorkCalendar : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_CalculateWorkCalendar(QWidget *parent = nullptr);

    QTableWidget *StringGrid_Month;
    QLabel *Label_TotalHour, *Label_TotalMinute, *StatusBar1;
    QAction *AclEditHolidays, *AclExit;

    // The calendar being edited: its year, type and daily time; whether its day cells may change.
    int Year = 0, EmployeeCode = 0;
    TWorkTime Daily;
    bool Editing = false;

    int fDays(int month) const;
    TWorkTime fMonth(int month) const;
    TWorkTime fTotal() const;
    void pSetDays(int month, int days);
    void pSetMonth(int month, const TWorkTime &time);

    // The default table: the proposed days, no times.
    void AclClearExecute();
    // The month's working days from the type's software calendar and its time from the daily time.
    void Calculate(int month);
    // Every month computed; the year's total their sum.
    void pCalculateAll();
    // Computed and shown.
    void pShowTable();

private:
    void pShowTotal();
    void pLockDays();
    QSet<int> m_usedMonths;
    bool m_filling = false;
};

class TForm_Fee_WorkCalendar : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Fee_WorkCalendar(QWidget *parent = nullptr);
    ~TForm_Fee_WorkCalendar() override;

    DataSet *ADO_DefineWorkCalendar;
    TMyEdit *MyEdit_YearNumber, *MyEdit_EmployeeName, *MyEdit_Hour, *MyEdit_Minute;
    QCheckBox *CheckBox_Filter;
    TMyDBGrid *MyDBGrid_WorkCalendarList;
    QAction *AclCalculateWorkCalendar;
    TForm_Fee_CalculateWorkCalendar *Form_CalculateWorkCalendar;

    // The employment type whose calendars the window keeps, with its title.
    int V_EmployeeCode = 0;
    QString V_EmployeeName;
    // The calendar edited has been reckoned with; the month table is up to date with the daily time.
    bool V_IsUse = false;
    bool FlagCalculate = false;

    // The type's calendars (the fiscal year's solar years, or all with the filter ticked) read again.
    void pOpenList();
    void AclCalculateWorkCalendarExecute();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void showEvent(QShowEvent *event) override;

private:
    // The month table's working days need the type's software calendar of the year: made when missing.
    void pEnsureSoftwareCalendar();
    void pPrepareTable();
    int m_year = 0;
};
