#pragma once

// The data layer of the work calendars (TForm_Fee_WorkCalendar and its month table
// TForm_Fee_CalculateWorkCalendar, Tbl_Fee_DefineWorkCalendar): the working days of the type's software
// calendar, the months a calendar is reckoned with, the duplicate check, the save and the delete. The
// server keeps a calendar reckoned with from changes (dbo.Trg_Fee_WorkCalendar_Rules) and asks the rights
// below. Every call throws SqlError.

#include <QList>

// New, change and delete of a work calendar.
static constexpr int RightWorkCalendarNew = 614, RightWorkCalendarEdit = 615, RightWorkCalendarDelete = 616;

// A working time as hours and minutes below 60.
struct TWorkTime
{
    int hours = 0;
    int minutes = 0;
    int fMinutes() const { return hours * 60 + minutes; }
    static TWorkTime fFromMinutes(int minutes) { return {minutes / 60, minutes % 60}; }
};

// The working days (not holidays) of the month in the employment type's software calendar
// (Tbl_Main_Calender).
int fFeeCalendarWorkingDays(int employeeCode, int year, int month);
// The months of the type's calendar of the year a work record or payslip is reckoned with
// (dbo.Fun_Fee_CalendarMonthsUsed).
QList<int> fFeeCalendarMonthsUsed(int employeeCode, int year);
// Makes the type's software calendar of the year when it has none (dbo.SP_SaveCalenderEmployee).
void pFeeEnsureSoftwareCalendar(int employeeCode, int year);
// True when the type has a calendar of the year other than the one being changed (when editing, of oldYear).
bool fFeeWorkCalendarTaken(int employeeCode, int year, bool editing, int oldYear);

// A calendar as saved: the daily time, and per month (index 0 for month 1) its days and working time.
struct FeeWorkCalendar
{
    int year = 0;
    TWorkTime daily;
    QList<int> days;
    QList<TWorkTime> months;
    TWorkTime total;
};
// Saves the type's calendar: a new one, or the one of oldYear.
void pFeeSaveWorkCalendar(int employeeCode, const FeeWorkCalendar &calendar, bool isNew, int oldYear);
void pFeeDeleteWorkCalendar(int employeeCode, int year);
