#pragma once

// The data layer of the prior-years adjustments' work sheet (TForm_Acc_WorkCardChronogram): the session
// year's voucher numbers, the Moeins' detail kinds, the period between dates and numbers
// (dbo.Fun_Acc_WorkCardPeriod) and the sheet's rows at a level (dbo.SP_Acc_WorkCardChronogram). Every call
// throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

// The session year's first and last voucher number but the closing ones; "0" when none or unreadable.
QString fAccFirstVoucherNo();
QString fAccLastVoucherNo();
// The Moeins' required detail kinds ("{1}{4}") by RecNo.
QHash<int, QString> fAccMoeinFormals();
// The period of the fiscal years between dates (byDates) or voucher numbers, with the other pair found.
struct AccWorkCardPeriod
{
    QString startDate, endDate, startNo, endNo;
};
bool fAccWorkCardPeriod(const QString &startYear, const QString &endYear, bool byDates,
                        const QString &startDate, const QString &endDate, int startNo, int endNo,
                        AccWorkCardPeriod *period);
// One request of the sheet: the level, currency, years, range, zero rows, and the records drilled from at the
// levels above (the function's argument name of each level, the key).
struct AccWorkCardRequest
{
    QString level;
    bool currency = false;
    QString startYear, endYear;
    bool byDates = false;
    QString startDate, endDate;
    int startNo = 0, endNo = 0;
    bool noZero = false;
    QList<QPair<QString, int>> restrictions;
};
// The sheet's rows in code order; also as a source other statements read from (wrapped, "w").
SqlStatement fAccWorkCardRows(const AccWorkCardRequest &request);
SqlStatement fAccWorkCardSource(const AccWorkCardRequest &request);
