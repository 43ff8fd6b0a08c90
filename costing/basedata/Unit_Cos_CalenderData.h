#pragma once

// The data layer of a standard period's working calendar (TForm_Cos_Calender): the period's days with
// their marks, a day's holiday mark (dbo.SP_Cos_SetHoliday, which holds the mark's right for every writer)
// and the period's dates when it has a calendar. Every call throws SqlError.

#include <QList>
#include <QString>

// A day of the period's calendar: its key, solar date, holiday mark and whether a group's note is on it.
struct CalendarDay
{
    int Id = 0;
    QString Date;
    bool Holiday = false;
    bool GroupNote = false;
};
QList<CalendarDay> fCosCalendarDays(int period);
void pCosSetHoliday(int day, bool holiday);
// The period's start and end dates; false when the period has no calendar.
bool fCosCalendarPeriod(int period, QString &start, QString &end);
