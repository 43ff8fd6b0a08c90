#pragma once

// Solar (Persian calendar) dates, kept and shown as the ten-character text "yyyy/mm/dd".

#include <QDate>
#include <QString>

// The solar date of a Gregorian date, as ICU's Persian calendar gives it (33-year arithmetic cycle).
QString fGregorianToSolar(const QDate &date);

// Gregorian leap test of a year; type 1 takes a solar year (a year above 100 gets 621 added, below 100
// gets 1921), type 0 a Gregorian one (below 100 gets 1900), any other type the number unchanged.
bool fLeapYear(int year, int type);
