#include "calendar/Unit_Fee_WorkCalendarData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>
#include <QStringList>

int fFeeCalendarWorkingDays(int employeeCode, int year, int month)
{
    return fSqlValue(
               QStringLiteral(
                   "SELECT count(*) FROM Tbl_Main_Calender WHERE Company = ? AND Year = ? AND Month = ? "
                   "AND COALESCE(Holiday, 0) = 0 AND COALESCE(EmployeeCode, 0) = ?"),
               {Session.CompanyCode, year, month, employeeCode})
        .toInt();
}

QList<int> fFeeCalendarMonthsUsed(int employeeCode, int year)
{
    QSqlQuery used = fOpenQuery(QStringLiteral("SELECT dbo.Fun_Fee_CalendarMonthsUsed(?, ?, ?)"),
                                {Session.CompanyCode, employeeCode, year});
    QList<int> months;
    while (used.next())
        months << used.value(0).toInt();
    return months;
}

void pFeeEnsureSoftwareCalendar(int employeeCode, int year)
{
    if (fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Main_Calender WHERE Company = ? AND Year = ? AND "
                                   "COALESCE(EmployeeCode, 0) = ?"),
                    {Session.CompanyCode, year, employeeCode}))
        pExecSQL(QStringLiteral("SELECT dbo.SP_SaveCalenderEmployee(?, ?, ?)"),
                 {Session.CompanyCode, year, employeeCode});
}

bool fFeeWorkCalendarTaken(int employeeCode, int year, bool editing, int oldYear)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Fee_DefineWorkCalendar WHERE Company = ? AND "
                                       "EmployeeCode = ? AND Year = ? AND NOT (? AND Year = ?)"),
                        {Session.CompanyCode, employeeCode, year, editing, oldYear});
}

void pFeeSaveWorkCalendar(int employeeCode, const FeeWorkCalendar &calendar, bool isNew, int oldYear)
{
    QStringList columns{QStringLiteral("Year"), QStringLiteral("Hour"), QStringLiteral("Minute")};
    QVariantList values{calendar.year, calendar.daily.hours, calendar.daily.minutes};
    for (int m = 1; m <= 12; ++m) {
        columns << QStringLiteral("Day%1").arg(m) << QStringLiteral("Hour%1").arg(m)
                << QStringLiteral("Minute%1").arg(m);
        const TWorkTime month = calendar.months.value(m - 1);
        values << calendar.days.value(m - 1) << month.hours << month.minutes;
    }
    columns << QStringLiteral("TotalHour") << QStringLiteral("TotalMinute");
    values << calendar.total.hours << calendar.total.minutes;
    if (isNew) {
        columns << QStringLiteral("Company") << QStringLiteral("EmployeeCode");
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Fee_DefineWorkCalendar (%1) VALUES (%2)")
                     .arg(columns.join(QStringLiteral(", ")),
                          QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                 values + QVariantList{Session.CompanyCode, employeeCode});
        return;
    }
    pExecSQL(QStringLiteral("UPDATE Tbl_Fee_DefineWorkCalendar SET %1 = ? WHERE Company = ? AND "
                            "EmployeeCode = ? AND Year = ?")
                 .arg(columns.join(QStringLiteral(" = ?, "))),
             values + QVariantList{Session.CompanyCode, employeeCode, oldYear});
}

void pFeeDeleteWorkCalendar(int employeeCode, int year)
{
    pExecSQL(
        QStringLiteral("DELETE FROM Tbl_Fee_DefineWorkCalendar WHERE Company = ? AND EmployeeCode = ? AND "
                       "Year = ?"),
        {Session.CompanyCode, employeeCode, year});
}
