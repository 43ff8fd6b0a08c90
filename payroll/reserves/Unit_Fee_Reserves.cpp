#include "reserves/Unit_Fee_Reserves.h"

#include "data/Unit_Connections.h"
#include "decrees/Unit_Fee_FiatRounding.h"
#include "items/Unit_Fee_Formula.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace FeeReserve {
namespace {
Exact fWhole(qint64 value)
{
    return Exact(Money::fromText(QString::number(value)).value());
}
QString fText(const Money &amount)
{
    return amount.toString();
}
} // namespace

QString fKindName(Kind kind)
{
    switch (kind) {
    case Kind::Tide:
        return QStringLiteral("Tide");
    case Kind::Years:
        return QStringLiteral("Years");
    case Kind::Vacation:
        return QStringLiteral("Vacation");
    }
    return {};
}

Money fPercentTax(const Money &amount, const Exact &cent, const Exact &exemption)
{
    const Exact hundred = fWhole(100);
    Money tax = fRoundHalfEven(Exact(amount) * cent / hundred);
    if (!exemption.isZero()) tax = fRoundHalfEven(Exact(tax) * (hundred - exemption) / hundred);
    return tax;
}

std::optional<Exact> fFormulaValue(Kind kind, const QStringList &tokens, const formula::Resolver &values,
                                   formula::Error *error)
{
    if (kind != Kind::Vacation) return FeeFormula::fItemValue(tokens, {}, values, error);
    const auto parsed = formula::Formula::parseTokens(tokens, formula::TokenReading::leaveReserve(), error);
    if (!parsed) return std::nullopt;
    const auto value = parsed->evaluate(values, error);
    if (!value) return std::nullopt;
    return Exact(fRoundHalfEven(*value));
}

std::optional<Money> fBonus(const Exact &days, const Exact &f, const Exact &dayYear, const Exact &minFee)
{
    if (dayYear.isZero()) return std::nullopt;
    const Money bonus = fRoundHalfEven(days * f / dayYear);
    const Money ceiling = fRoundHalfEven(days * fWhole(90) * minFee / dayYear);
    return ceiling < bonus ? ceiling : bonus;
}

std::optional<Money> fYearsReserve(const Exact &f, const Exact &dayYear, const Exact &days, const Money &made)
{
    if (dayYear.isZero()) return std::nullopt;
    return fRoundHalfEven(f / dayYear * days) - made;
}

Money fLeaveReserve(const Exact &f, const Exact &days, const Money &made)
{
    return fRoundHalfEven(f * days / fWhole(30)) - made;
}

Leave Leave::fromMinutes(qint64 minutes, qint64 minutesDay)
{
    // Integer division, as the balances are kept: a negative balance keeps its sign in every part.
    const qint64 rest = minutes % minutesDay;
    return {minutes / minutesDay, rest / 60, rest % 60};
}

std::optional<LeaveBalances> fMoveLeave(const LeaveBalances &balances, qint64 minutesDay, const Exact &before,
                                        const Exact &after, bool reserve)
{
    if (minutesDay <= 0) return std::nullopt;
    // The days moved, in minutes of a working day, to the nearest minute.
    const Money moved = fRoundHalfEven((before - after) * fWhole(minutesDay));
    const qint64 k = moved.toString().toLongLong();
    LeaveBalances out = balances;
    if (reserve) {
        out.saved = Leave::fromMinutes(balances.saved.total(minutesDay) - k, minutesDay);
        out.total = Leave::fromMinutes(balances.total.total(minutesDay) + k, minutesDay);
    } else {
        out.saved = Leave::fromMinutes(balances.saved.total(minutesDay) + k, minutesDay);
    }
    return out;
}

QString fSave(const Run &run, QSqlDatabase db)
{
    QJsonArray rows;
    for (const Row &row : run.rows)
        rows.append(QJsonObject{{QStringLiteral("person"), row.person},
                                {QStringLiteral("index"), row.index},
                                {QStringLiteral("days"), row.days.toText(4)},
                                {QStringLiteral("saved"), fText(row.saved)},
                                {QStringLiteral("price"), fText(row.price)},
                                {QStringLiteral("tax"), fText(row.tax)},
                                {QStringLiteral("containTax"), fText(row.containTax)},
                                {QStringLiteral("exemption"), fText(row.exemption)},
                                {QStringLiteral("fiat"), row.fiat}});
    const PgResult begun = fExecText(db, QStringLiteral("BEGIN"));
    if (!begun.ok()) return begun.error();
    const PgResult saved = fExecParams(
        db, QStringLiteral("SELECT dbo.SP_Fee_SaveReserves(?, ?, ?, ?, ?, ?, ?, ?::numeric, ?, ?::jsonb)"),
        {fKindName(run.kind), run.company, run.year, run.month, run.employee, run.insurance, run.payDate,
         run.cent.toText(4), run.taxTable,
         QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))});
    if (!saved.ok()) {
        fExecText(db, QStringLiteral("ROLLBACK"));
        return saved.error();
    }
    const PgResult committed = fExecText(db, QStringLiteral("COMMIT"));
    return committed.ok() ? QString() : committed.error();
}

} // namespace FeeReserve
