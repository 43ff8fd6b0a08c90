#include "reserves/Unit_Fee_Reserves.h"

#include "data/Unit_Connections.h"
#include "decrees/Unit_Fee_FiatRounding.h"
#include "items/Unit_Fee_Formula.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace FeeReserve {
namespace {
Exact fReserveWhole(qint64 value)
{
    return Exact(Money::fromText(QString::number(value)).value());
}
QString fReserveText(const Money &amount)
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
    const Exact hundred = fReserveWhole(100);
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
    const Money ceiling = fRoundHalfEven(days * fReserveWhole(90) * minFee / dayYear);
    return ceiling < bonus ? ceiling : bonus;
}

std::optional<Money> fYearsReserve(const Exact &f, const Exact &dayYear, const Exact &days, const Money &made)
{
    if (dayYear.isZero()) return std::nullopt;
    return fRoundHalfEven(f / dayYear * days) - made;
}

Money fLeaveReserve(const Exact &f, const Exact &days, const Money &made)
{
    return fRoundHalfEven(f * days / fReserveWhole(30)) - made;
}

QString fSave(const Run &run, QSqlDatabase db)
{
    QJsonArray rows;
    for (const Row &row : run.rows)
        rows.append(QJsonObject{{QStringLiteral("person"), row.person},
                                {QStringLiteral("index"), row.index},
                                {QStringLiteral("days"), row.days.toText(4)},
                                {QStringLiteral("saved"), fReserveText(row.saved)},
                                {QStringLiteral("price"), fReserveText(row.price)},
                                {QStringLiteral("tax"), fReserveText(row.tax)},
                                {QStringLiteral("containTax"), fReserveText(row.containTax)},
                                {QStringLiteral("exemption"), fReserveText(row.exemption)},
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

int fItem(Kind kind)
{
    return kind == Kind::Tide ? 107 : kind == Kind::Years ? 130 : 134;
}

std::optional<Settings> fSettings(const Run &run, QSqlDatabase db, QString *error)
{
    const PgResult read =
        fExecParams(db, QStringLiteral("SELECT dbo.Fun_Fee_ReserveSettings(?, ?, ?, ?, ?, ?)"),
                    {run.company, fItem(run.kind), run.employee, run.insurance, run.year, run.payDate});
    if (!read.ok()) {
        if (error) *error = read.error();
        return std::nullopt;
    }
    const QJsonObject o = QJsonDocument::fromJson(read.text(0, 0).toUtf8()).object();
    const auto number = [&o](const char *key) -> std::optional<Exact> {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isNull() || v.isUndefined()) return std::nullopt;
        const auto d = Decimal::fromText(v.isString() ? v.toString() : QString::number(v.toDouble(), 'f', 4));
        if (!d) return std::nullopt;
        return Exact(*d);
    };
    Settings settings;
    settings.formula = formula::tokenLines(o.value(QStringLiteral("formula")).toString());
    settings.dayYear = number("dayYear").value_or(Exact(Money()));
    settings.minutesDay = o.value(QStringLiteral("minutesDay")).toInteger();
    settings.minFee = number("minFee");
    return settings;
}

std::optional<Row> fCalculate(const Run &run, const Settings &settings, const Person &person, QSqlDatabase db,
                              QString *error)
{
    const auto failed = [&](const QString &why) -> std::optional<Row> {
        if (error)
            *error = QStringLiteral("برای پرسنل %1: %2")
                         .arg(person.name.isEmpty() ? person.code : person.name, why);
        return std::nullopt;
    };
    if (settings.formula.isEmpty())
        return failed(QStringLiteral("فرمول عامل P%1 تعریف نشده است.").arg(fItem(run.kind)));
    const PgResult read = fExecParams(
        db,
        QStringLiteral(
            "SELECT dbo.Fun_Fee_ReserveOperands(?, ?, ?, ?, ?), dbo.Fun_Fee_TaxExemption(?, ?, ?, ?, ?)"),
        {run.company, person.code, person.fiat, run.year, run.month, run.company, person.code, person.fiat,
         run.employee, run.payDate});
    if (!read.ok()) return failed(read.error());
    formula::ValueTable values;
    const QJsonObject operands = QJsonDocument::fromJson(read.text(0, 0).toUtf8()).object();
    for (auto it = operands.begin(); it != operands.end(); ++it) {
        const auto d = Decimal::fromText(QString::number(it.value().toDouble(), 'f', 4));
        if (d) values.values.insert(it.key(), Exact(*d));
    }
    formula::Error why;
    const auto f = fFormulaValue(run.kind, settings.formula, values, &why);
    if (!f) return failed(why.message);

    const bool reserve = run.kind != Kind::Tide && person.index == 0;
    std::optional<Money> amount;
    switch (run.kind) {
    case Kind::Tide:
        // No minimum wage of the year: no ceiling to hold the bonus to.
        amount = fBonus(person.days, *f, settings.dayYear, settings.minFee.value_or(*f * fReserveWhole(360)));
        break;
    case Kind::Years:
        amount = reserve ? fYearsReserve(*f, settings.dayYear, person.priorDays + person.days, person.saved)
                         : fYearsReserve(*f, settings.dayYear, person.days, Money());
        break;
    case Kind::Vacation:
        if (reserve)
            amount = fLeaveReserve(*f, person.priorDays + person.days, person.saved);
        else if (person.offered.isZero())
            amount = Money();
        else
            amount = fRoundHalfEven(Exact(person.saved) * person.days / person.offered);
        break;
    }
    if (!amount) return failed(QStringLiteral("تقویم کاری سال تعریف نشده است."));
    Row row;
    row.person = person.code;
    row.index = person.index;
    row.days = person.days;
    row.saved = person.saved;
    row.fiat = person.fiat;
    row.price = *amount;
    // A reserve is not paid, so it is not taxed; a payment under the tax table is taxed by the payslip.
    if (!reserve && !run.taxTable && !amount->isNegative())
        row.tax =
            fPercentTax(*amount, run.cent, Exact(Decimal::fromText(read.text(0, 1)).value_or(Decimal())));
    row.containTax = *amount;
    row.exemption = row.tax;
    return row;
}

} // namespace FeeReserve
