#include "register/Unit_Ass_Function.h"

#include "vouchers/Unit_Acc_DocumentLines.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "text/Unit_SolarCalendar.h"
#include "text/Unit_SolarDate.h"

#include <QSqlQuery>

QString fAssResidualFloorText()
{
    return QStringLiteral("ارزش اسقاط در روش خط مستقیم دست کم 1 ریال و در روش نزولی دست کم 1000 ریال است.");
}

AssGroupRule fAssGroupRule(int group)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT r.StyleDep, r.Value FROM Tbl_Ass_SpeciesAsset s "
                                            "JOIN Tbl_Ass_DefineDepreciation r ON r.Company = s.Company AND "
                                            "r.RecNo = s.RNDep WHERE s.Company = ? AND s.RecNo = ?"),
                             {Session.CompanyCode, group});
    if (!q.next()) return {};
    return {q.value(0).toInt(), q.value(1).toDouble()};
}

QString pAssDepCaption(int style, double rate)
{
    switch (style) {
    case 1:
        return QStringLiteral("مستقیم ") + QString::number(rate) + QStringLiteral(" سال");
    case 2:
        return QStringLiteral("نزولی ") + QString::number(rate) + QStringLiteral(" %");
    case 3:
        return QStringLiteral("بدون روش");
    default:
        return {};
    }
}

QString fAssCalculationDate(const QString &operationDate, int rule)
{
    if (!fValidSolarDate(operationDate)) return {};
    const QString date = operationDate.trimmed();
    const int day = fDateParts(date).day;
    if (rule == 1) return date;
    if (rule == 2 || (rule == 4 && day < 15)) return date.left(8) + QStringLiteral("01");
    if (rule == 3 || rule == 4)
        return fDateAdd(date.left(8) + QStringLiteral("01"), QStringLiteral("Month"), QStringLiteral("+"), 1);
    return {};
}

namespace {
Exact fWhole(qint64 number)
{
    return Exact(*Money::fromText(QString::number(number)));
}

// The same day years later, the last day of a shorter Esfand where the day is missing, as the calendar
// counts a year (a whole number of months).
QString fYearsOn(const QString &date, int years)
{
    return fDateAdd(date, QStringLiteral("Month"), QStringLiteral("+"), 12 * years);
}

QString fStart(const AssCompletionInput &in)
{
    return in.kind == 3504 ? in.operationDate : in.calculationDate;
}

QString fDeclining(const AssCompletionInput &in, const QString &start)
{
    if (in.percent >= 100) return in.fiscalYearEnd;
    if (in.cost < in.residual || in.percent <= 0) return {};
    QString yearStart = start;
    Money book = in.cost;
    // A walk that does not reach the residual value in this many years never will.
    for (int year = 0; year < 1000 && in.residual <= book; ++year) {
        const QString yearEnd =
            fDateAdd(fYearsOn(yearStart, 1), QStringLiteral("Day"), QStringLiteral("-"), 1);
        const int days = fDayCount(yearStart, yearEnd);
        const Money amount =
            (Exact(book) * Exact(*Money::fromText(QString::number(in.percent, 'f', 4))) * fWhole(days) /
             fWhole(36500))
                .convert(0);
        if (amount.isZero()) return {};
        if (book - amount >= in.residual) {
            book -= amount;
            if (book == in.residual) return yearEnd;
            yearStart = fYearsOn(yearStart, 1);
            continue;
        }
        const qint64 more =
            (fWhole(days) * Exact(book - in.residual) / Exact(amount)).convert(0).toString().toLongLong();
        return more > 0 ? fDateAdd(yearStart, QStringLiteral("Day"), QStringLiteral("+"), int(more))
                        : yearStart;
    }
    return {};
}
} // namespace

QString fAssCompleteDate(const AssCompletionInput &in)
{
    if (!in.inOperation) return {};
    const QString start = fStart(in);
    if (!fValidSolarDate(start)) return {};
    if (in.style == 1) {
        if (in.rate <= 0) return {};
        return fDateAdd(fYearsOn(start, in.rate), QStringLiteral("Day"), QStringLiteral("-"), 1);
    }
    if (in.style == 2) return fDeclining(in, start);
    return {};
}

AssLife fAssLife(const AssCompletionInput &in)
{
    AssLife life;
    if (in.style != 1 && in.style != 2) return life;
    life.start = in.calculationDate;
    life.complete = fAssCompleteDate(in);
    if (!life.complete.isEmpty()) life.completeDays = fDayCount(life.start, life.complete);
    if (in.kind == 3504) life.counterDays = fDayCount(life.start, in.operationDate);
    return life;
}

QString fAssAssetHeld(int asset)
{
    return fSqlValue(QStringLiteral("SELECT coalesce(dbo.Fun_Ass_AssetHeld(?, ?), '')"),
                     {Session.CompanyCode, asset});
}

QList<int> fAssMoeinFormalKinds(const QString &formal)
{
    QList<int> kinds;
    for (const QString &piece : fListFormal(formal).split(u','))
        if (const int kind = piece.trimmed().toInt(); kind > 0) kinds << kind;
    return kinds;
}
