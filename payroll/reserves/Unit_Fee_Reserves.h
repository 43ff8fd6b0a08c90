#pragma once

// The figures of the year-end bonus and the years-of-service and leave reserves and buy-backs, computed in
// the program on the project's one evaluator (the bonus's and the years' formulas read as salary items,
// the leave's as its own reading, formula::TokenReading::leaveReserve()) and stored by the server in one
// transaction (dbo.SP_Fee_SaveReserves). Amounts are whole rials, halves to the even neighbour.

#include "formula/Formula.h"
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

// The tax at a percentage with the person's exemption: cent % of the amount, then less the exempt share
// (tax x (100 - exemption) / 100), each step to a whole rial.
Money fPercentTax(const Money &amount, const Exact &cent, const Exact &exemption);

// The formula value of a window's item: the bonus and years items as salary items, the leave item by its
// own reading and then to a whole rial. nullopt with *error when the list does not read or an operand is
// unknown.
std::optional<Exact> fFormulaValue(Kind kind, const QStringList &tokens, const formula::Resolver &values,
                                   formula::Error *error = nullptr);

// The bonus of `days` at a formula value f for a year of dayYear days, no more than the same days of the
// full-year ceiling 90 x minFee. nullopt when the year has no days.
std::optional<Money> fBonus(const Exact &days, const Exact &f, const Exact &dayYear, const Exact &minFee);

// The years reserve to the end of the month: f / dayYear x days, less the reserve already made.
std::optional<Money> fYearsReserve(const Exact &f, const Exact &dayYear, const Exact &days,
                                   const Money &made);

// The leave reserve to the end of the month: f x days / 30, less the reserve already made.
Money fLeaveReserve(const Exact &f, const Exact &days, const Money &made);

// One calculated row, as dbo.SP_Fee_SaveReserves takes it.
struct Row
{
    QString person;
    int index = 0; // the bonus's calculation type; 0 reserve, 1-3 buy-back kinds
    Exact days = Exact(Money());
    Money saved;
    Money price;
    Money tax;
    Money containTax;
    Money exemption;
    int fiat = 0;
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
// Stores a run in one transaction on the connection; returns the server's refusal (empty when stored).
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
// reserve before the month, and the days a buy-back was offered (the leave bought back is paid from the
// reserve pro rata).
struct Person
{
    QString code;
    QString name;
    int index = 0;
    int fiat = 0;
    Exact days = Exact(Money());
    Exact priorDays = Exact(Money());
    Exact offered = Exact(Money());
    Money saved;
};
// A person's row of the run: the formula value from the person's operands
// (dbo.Fun_Fee_ReserveOperands), the amount by the run's kind and mode, the tax at the run's percentage
// (none under the tax table, which the payslip applies). nullopt with *error naming the person.
std::optional<Row> fCalculate(const Run &run, const Settings &settings, const Person &person, QSqlDatabase db,
                              QString *error);

} // namespace FeeReserve
