#pragma once

// The year-end bonus and the years-of-service and leave reserves and buy-backs of a month: a run names its
// persons, kinds and days, and the server reckons and stores every figure in one unit of work
// (dbo.SP_Fee_SaveReserves over dbo.Fun_Fee_ReserveReckoned, whose header states the rules); the window
// shows the stored rows.
// What the server holds for every writer (users have no write grant on Tbl_Fee_BuyTide, Tbl_Fee_BuyYears,
// Tbl_Fee_BuyVacation):
// - dbo.SP_Fee_SaveReserves reads no figure sent with a row; one row a person and kind, replaced in place,
//   so a recalculated row keeps its payment method and voucher number; none while another session builds
//   the month's payroll voucher of the run; the right of the row's work (dbo.Fun_Fee_ReserveRight: bonus
//   736, years reserve 737 and buy-back 738, leave reserve 739 and buy-back 740), the session's company, a
//   tax percentage of 0..100, and net = gross - tax (also a table constraint).
// - The person's running totals move with the days a row changed, from the days stored to the new ones,
//   in the same transaction (dbo.SP_Fee_MoveReserveTotals, which no user calls): the bonus days still to
//   pay (TideTotal, and item P123 of the month's work record) fall by the days paid; the years in reserve
//   (YearsTotal) rise by a reserve and fall by a buy-back (item P122 after a buy-back is YearsTotal +
//   YearsSave); a leave reserve moves its days, in the type's working minutes of a day, from the leave not
//   yet reserved to the reserved leave and a buy-back takes them out of the reserve, then the leave ledger is
//   rebuilt (dbo.SP_Fee_CalculateVacationForPersonel).
// - dbo.Fun_Fee_ReserveRefusal says why a row may not change (its header lists them in order);
//   dbo.Fun_Fee_PostingHeld is the shared lock dbo.SP_Fee_BuildPosting waits for.
// - dbo.Fun_Fee_ReserveSettings gives the item's token list, the work calendar's days and working minutes
//   and the minimum wage; dbo.Fun_Fee_ReserveOperands a person's operands (the decree's amounts, then the
//   latest payslip's); dbo.Fun_Fee_TaxExemption the exemption of the person's tax type on the pay date, by
//   which a percentage tax is reduced.

#include "data/Unit_Connections.h"
#include "text/Money.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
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
    QVariant version; // the person's reserves' version (fee.reserves) as the window read them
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
// stored), its SQLSTATE in state when given (TV001: a person's reserves changed since their version was
// read).
QString fSave(const Run &run, QSqlDatabase db, QString *state = nullptr);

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

// One server call of the payments windows on the main connection, outside any transaction of the window:
// its result, or SqlError with the server's words.
PgResult fServerCall(const QString &sql, const QVariantList &values);

} // namespace FeeReserve
