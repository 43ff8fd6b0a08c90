#include "basedata/Unit_Cos_CalenderData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

QList<CalendarDay> fCosCalendarDays(int period)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Id, PersianDate, coalesce(Holiday, 0), coalesce(DesVar, '') "
                                  "<> '' FROM Tbl_Cos_Calendar WHERE Company = ? AND RNPeriod = ?"),
                   {Session.CompanyCode, period});
    QList<CalendarDay> days;
    while (q.next())
        days.append(
            {q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt() == 1, q.value(3).toBool()});
    return days;
}

void pCosSetHoliday(int day, bool holiday)
{
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Cos_SetHoliday(?, ?)"), {day, holiday});
}

bool fCosCalendarPeriod(int period, QString &start, QString &end)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT StartDate, EndDate FROM Tbl_Clr_StandardPeriod p WHERE "
                                  "p.Company = ? AND p.RecNo = ? AND EXISTS (SELECT 1 FROM "
                                  "Tbl_Cos_Calendar c WHERE c.Company = p.Company AND c.RNPeriod = p.RecNo)"),
                   {Session.CompanyCode, period});
    if (!q.next()) return false;
    start = q.value(0).toString();
    end = q.value(1).toString();
    return true;
}
