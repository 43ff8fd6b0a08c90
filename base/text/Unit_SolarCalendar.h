#pragma once

// The date routines that read the server's clock, the session, the payroll's work calendar or a report
// form's period controls. The plain text and calendar routines are in Unit_SolarDate.h.
//
// Dates are solar unless the session's ReportLanguage is 2, the Gregorian basis. The work calendar
// (Tbl_Fee_DefineWorkCalendar: Day1 to Day12 per company, employment type and year) replaces the month
// lengths when a routine is asked to use it.

#include "text/Unit_SolarDate.h"

#include <QString>

class DataSet;
class QComboBox;
class QLineEdit;

// Today on the server: "yyyy/mm/dd" for length 10, "yy/mm/dd" for 8, empty for another length; solar for
// calendar "FA", else Gregorian. A database error shows the SQL error dialog and gives an empty text.
QString fServerDate(int length, const QString &calendar);
// The server's time of day as "hh:mm:ss", 24-hour; empty after the SQL error dialog.
QString fServerTime();

// Name of the month in characters 6-7: solar for "FA", else English; empty outside 1-12. A month that is
// not a number shows the date-format error box.
QString fMonthName(const QString &date, const QString &calendar);
// Weekday of a Gregorian "yyyy/mm/dd" text, Persian for "FA", else English. A text that is no date shows
// the date-format error box and gives an empty text.
QString fDayName(const QString &date, const QString &calendar);

// Days of the month; with the work calendar, its DayN of the company, employment type and year (30 when
// it has none). Both give 0 for a month outside 1-12.
int fSolarMonthDays(int year, int month, bool useWorkCalendar = false, int employeeCode = 0);
int fMonthDays(int year, int month, bool useWorkCalendar = false, int employeeCode = 0);
int fGregorianMonthDays(int year, int month, bool useWorkCalendar = false, int employeeCode = 0);

// The date moved by count units ("Year", "Month", "Day"); sign "+" adds, anything else subtracts.
// - "Year" keeps the last day of Esfand (of February for Gregorian dates) the last day.
// - "Month" keeps the day, down to the last day of a shorter month.
// - "Day" steps over the month lengths, the work calendar's where asked (never past a month's real end).
QString fDateAdd(const QString &date, const QString &unit, const QString &sign, int count,
                 bool useWorkCalendar = false, int employeeCode = 0);
// Days from the first solar date to the second, both counted, on the work calendar's month lengths where
// asked: 1 for equal dates, 0 when the first is later or either is not a valid solar date.
int fDayCount(const QString &first, const QString &second, bool useWorkCalendar = false,
              int employeeCode = 0);

// Today of the session, or FiscalYearEnd when today is later or before FiscalYearStart.
QString fReportEndDate();
QString fReportEndDateEN();

// Keeps a report's period controls in step after a change of kind "StartFiscal", "EndFiscal",
// "StartMonth", "EndMonth", "StartDate" or "EndDate". The fiscal-year boxes are lookups over the
// company's fiscal years: their model is a DataSet with the fields FiscalYear (the key), StartFiscalYear
// and EndFiscalYear, and the row at the current index is the year chosen. The month boxes are lookups
// over the months: a DataSet with the month number in the field Number.
// The models of those boxes, opened: the session company's fiscal years (FiscalYear, StartFiscalYear,
// EndFiscalYear) and the twelve months from the fiscal year's first month on (Month, Number).
DataSet *fFiscalYearsModel(QObject *parent);
DataSet *fFiscalMonthsModel(QObject *parent);
void pFiscalPeriod(const QString &kind, QComboBox *startFiscal, QComboBox *endFiscal, QComboBox *startMonth,
                   QComboBox *endMonth, QLineEdit *startDate, QLineEdit *endDate);
// Fills the two boxes with the months of the current fiscal year: the month names and the "yyyy/mm"
// texts; the name box gets today's month (the first or the last when today is outside the year).
void pFiscalMonths(QComboBox *monthNames, QComboBox *monthValues);
