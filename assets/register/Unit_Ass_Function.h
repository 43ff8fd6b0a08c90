#pragma once

#include <QList>

// The asset register's shared routines: the depreciation rule of an asset group and its caption, the date
// from which an asset is depreciated, the date it is fully depreciated, and why an acquired asset may no
// longer change (the server's answer, dbo.Fun_Ass_AssetHeld). Dates are "yyyy/mm/dd" solar texts worked
// out with the solar calendar of base/text; amounts are exact.

#include "text/Money.h"

#include <QString>

// The rule of an asset group: StyleDep 1 straight-line over Value years, 2 declining at Value percent,
// 3 none; 0 and 0 when the group or its rule is missing.
struct AssGroupRule
{
    int style = 0;
    double value = 0; // years (straight line) or a percent with decimals (declining)
};
AssGroupRule fAssGroupRule(int group);
// The least residual value a depreciation method takes, as the refusal of a smaller one says it (the
// server's dbo.SP_Ass_SaveAccount says the same).
QString fAssResidualFloorText();

// "مستقیم " + rate + " سال", "نزولی " + rate + " %", "بدون روش"; empty for another style.
QString pAssDepCaption(int style, double rate);

// The first day depreciated for an operation date by the company's rule (AssCalDepImport): 1 the day
// itself, 2 the first of its month, 3 the first of the next month, 4 the first of its month before the
// 15th, else of the next; empty for another rule or an invalid date.
QString fAssCalculationDate(const QString &operationDate, int rule);

// The last day of depreciation of an asset in operation (empty when it is not in operation, has no
// method, or its cost is below the residual value), for previews: a stored thread's life is always the
// server's (dbo.Fun_Ass_CompleteDate, with dbo.Fun_Ass_DayCount for CompleteDay and CounterDay), whatever a
// caller sends; this is the same walk, held to the calendar by the register's tests.
// Straight-line: the start plus rate years less a day. Declining at percent: a percent of 100 ends at the
// fiscal year's end; otherwise a yearly walk from the start over the book value, each year's amount the value
// × percent × the year's days / 36500 in whole rials, until the residual value is reached: on a year's end,
// or that many days into the year that the rest of the amount needs. A yearly amount of 0 never reaches the
// residual value: no date.
struct AssCompletionInput
{
    bool inOperation = false;
    int style = 0;   // the group rule's method
    double percent = 0; // the group rule's Value (declining, 12.5 kept)
    int rate = 0;    // the asset's years (straight-line)
    int kind = 0;    // 3504 starts from the operation date, other kinds from the calculation date
    Money cost;
    Money residual;
    QString calculationDate;
    QString operationDate;
    QString fiscalYearEnd;
};
QString fAssCompleteDate(const AssCompletionInput &in);

// The life of a first thread: its start, completion and the days counted (both ends included).
struct AssLife
{
    QString start;
    QString complete;
    int completeDays = 0;
    int counterDays = 0;
};
AssLife fAssLife(const AssCompletionInput &in);

// Why the asset may not change, empty when nothing holds it; a failed read throws SqlError.
QString fAssAssetHeld(int asset);
// The detail-account kinds (not 4, 5 or 8) a subsidiary account's kinds text ("{2}{4}") takes, as a
// voucher line reads them; numbers only, whatever the text holds.
QList<int> fAssMoeinFormalKinds(const QString &formal);
