#pragma once

// Solar (Persian calendar) dates, kept and shown as the ten-character text "yyyy/mm/dd" (year in
// characters 1-4, month 6-7, day 9-10; the short form "yy/mm/dd" is characters 3-10). Two texts of one
// calendar compare as plain texts in date order. Parts read from a text that are not numbers count as 0.
// Every solar routine follows ICU's Persian calendar (33-year arithmetic cycle), so conversions, month
// lengths and validity tests agree with one another.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <stdexcept>

// A date value that is no date, raised by fSolarToGregorian.
class DateError : public std::runtime_error
{
public:
    DateError() : std::runtime_error("'%s' is not a valid date") {}
    QString text() const { return QString::fromLatin1(what()); }
};

// The solar date of a Gregorian date, as ICU's Persian calendar gives it.
QString fGregorianToSolar(const QDate &date);

// Gregorian leap test of a year; type 1 takes a solar year (a year above 100 gets 621 added, below 100
// gets 1921), type 0 a Gregorian one (below 100 gets 1900), any other type the number unchanged.
bool fLeapYear(int year, int type);

// Esfand has 30 days: the year modulo 33 is 1, 5, 9, 13, 17, 22, 26 or 30.
bool fSolarLeapYear(int year);
// Days of a month of the calendar; 0 for a month outside 1-12.
int fSolarMonthLength(int year, int month);
int fGregorianMonthLength(int year, int month);

// Year, month and day read from their places in a date text, 0 where they are not numbers.
struct DateParts
{
    int year = 0;
    int month = 0;
    int day = 0;
};
DateParts fDateParts(const QString &date);
// "yyyy/mm/dd"; a year of fewer than four digits gets one leading "0", month and day two digits.
QString fDateText(int year, int month, int day);

// A solar date carried in a date value for fSolarToGregorian. The value is the day itself, so every
// solar date fits, Esfand 30 of a leap year included; a triple that is no solar date (or a year below
// 1 or above 9999) gives a null date.
QDate fEncodeDate(int year, int month, int day);
// The Gregorian date-time of a date value made by fEncodeDate, with the time of day; throws DateError
// for a null one.
QDateTime fSolarToGregorian(const QDate &packed, const QTime &time = QTime(0, 0));

// "فروردین" to "اسفند"; empty for another number.
QString fSolarMonthName(int month);

// Characters 1-4 for "Year", 6-7 for "Month", 9-10 for "Day"; empty for another part.
QString fDatePart(const QString &date, const QString &part);
// "FirstDayYear": year + "/01/01"; "Month" and "Year": that part of the date as a plain number; empty
// for another kind.
QString fDateValue(const QString &date, const QString &year, const QString &unused, const QString &kind);
// Two characters of "hh:mm:ss" for "Hour", "Minute", "Second"; any other part gives the hour.
QString fTimePart(const QString &time, const QString &part);

// The trimmed text is ten characters whose year, month and day make a date of the calendar; the
// separators are not examined.
bool fValidSolarDate(const QString &text);
bool fValidGregorianDate(const QString &text);

// The solar date with its day set to the month's first ("Start") or last ("End") day; another edge or
// month keeps the day.
QString fMonthEdge(const QString &date, const QString &edge);
