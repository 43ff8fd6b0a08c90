#include "items/Unit_Fee_Formula.h"

namespace FeeFormula {

QString fParam(int behoof)
{
    return QStringLiteral("@P%1").arg(behoof);
}

bool fNamesItself(int behoof, const QStringList &tokens)
{
    const QString self = fParam(behoof);
    return std::any_of(tokens.begin(), tokens.end(), [&](const QString &t) { return t.trimmed() == self; });
}

std::optional<Exact> fItemValue(const QStringList &tokens, const QStringList &ceiling,
                                const formula::Resolver &values, formula::Error *error)
{
    const auto main = formula::Formula::parseTokens(tokens, formula::TokenReading::salary(), error);
    if (!main) return std::nullopt;
    auto value = main->evaluate(values, error);
    if (!value || ceiling.isEmpty()) return value;
    const auto cap = formula::Formula::parseTokens(ceiling, formula::TokenReading::salary(), error);
    if (!cap) return std::nullopt;
    const auto limit = cap->evaluate(values, error);
    if (!limit) return std::nullopt;
    if (!limit->isZero() && *limit <= *value) return limit;
    return value;
}

QStringList fCycle(const QHash<QString, QStringList> &formulas)
{
    QHash<QString, QStringList> used;
    for (auto it = formulas.cbegin(); it != formulas.cend(); ++it) {
        const auto parsed = formula::Formula::parseTokens(it.value(), formula::TokenReading::salary());
        used.insert(it.key(), parsed ? parsed->names() : QStringList());
    }
    return formula::findCycle(used);
}

} // namespace FeeFormula
