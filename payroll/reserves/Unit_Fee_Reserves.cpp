#include "reserves/Unit_Fee_Reserves.h"

#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "formula/Formula.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace FeeReserve {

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

QString fSave(const Run &run, QSqlDatabase db, QString *state)
{
    QJsonArray rows;
    for (const Row &row : run.rows)
        rows.append(
            QJsonObject{{QStringLiteral("person"), row.person},
                        {QStringLiteral("index"), row.index},
                        {QStringLiteral("days"), row.days.toText(4)},
                        {QStringLiteral("version"),
                         row.version.isNull() ? QJsonValue() : QJsonValue(row.version.toLongLong())}});
    const PgResult saved = fExecCommitted(
        db, QStringLiteral("SELECT dbo.SP_Fee_SaveReserves(?, ?, ?, ?, ?, ?, ?, ?::numeric, ?, ?::jsonb)"),
        {fKindName(run.kind), run.company, run.year, run.month, run.employee, run.insurance, run.payDate,
         run.cent.toText(4), run.taxTable,
         QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))});
    if (state) *state = saved.sqlState();
    return saved.ok() ? QString() : saved.error();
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

std::optional<Money> fTideExemptBound(const Run &run, QSqlDatabase db)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT dbo.Fun_Fee_TideExemptBound(?, ?, ?)"),
                             {run.company, run.employee, run.year}, db);
    if (!q.next() || q.value(0).isNull()) return std::nullopt;
    return Money::fromText(q.value(0).toString());
}

PgResult fServerCall(const QString &sql, const QVariantList &values)
{
    PgResult result = fExecParams(QSqlDatabase::database(Connection::Main), sql, values);
    if (!result.ok()) throw SqlError(result.error(), result.sqlState());
    return result;
}

} // namespace FeeReserve
