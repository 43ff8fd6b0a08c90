#pragma once

// The year-end bonus and the years-of-service and leave reserves and buy-backs of a month: a run names its
// persons, kinds and days, and the server reckons and stores every figure in one unit of work
// (dbo.SP_Fee_SaveReserves over dbo.Fun_Fee_ReserveReckoned, whose header states the rules); the window
// shows the stored rows.

#include "text/Money.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace FeeReserve {

enum class Kind
{
    Tide,    // the year-end bonus
    Years,   // the years-of-service reserve and buy-back
    Vacation // the leave reserve and buy-back
};
QString fKindName(Kind kind); // "Tide", "Years", "Vacation", as the server names them

// One row of a run, as dbo.SP_Fee_SaveReserves takes it.
struct Row
{
    QString person;
    int index = 0; // the bonus's calculation type; 0 reserve, 1-3 buy-back kinds
    Exact days = Exact(Money());
};
struct Run
{
    Kind kind = Kind::Tide;
    int company = 0;
    int year = 0;
    int month = 0;
    int employee = 0;
    int insurance = 0;
    QString payDate;
    Exact cent = Exact(Money());
    bool taxTable = false;
    QList<Row> rows;
};
// Reckons and stores a run as one unit of work on the connection; returns the server's refusal (empty when
// stored).
QString fSave(const Run &run, QSqlDatabase db);

// What a window computes by for its month, type and insurance (dbo.Fun_Fee_ReserveSettings).
struct Settings
{
    QStringList formula;
    Exact dayYear = Exact(Money());
    qint64 minutesDay = 0;
    std::optional<Exact> minFee; // none: the bonus has no ceiling
};
int fItem(Kind kind); // 107, 130 or 134
// nullopt with *error when the server refuses.
std::optional<Settings> fSettings(const Run &run, QSqlDatabase db, QString *error);

// A listed person as a window holds it: the days of the row (Buy), the days and the reserve already in
// reserve before the month, as the server offered them.
struct Person
{
    QString code;
    QString name;
    int index = 0;
    int fiat = 0;
    Exact days = Exact(Money());
    Exact priorDays = Exact(Money());
    Money saved;
};
// The tax-free bound of the year's bonus under the tax table (dbo.Fun_Fee_TideExemptBound); nullopt when
// the table has none. Throws SqlError.
std::optional<Money> fTideExemptBound(const Run &run, QSqlDatabase db);

} // namespace FeeReserve
