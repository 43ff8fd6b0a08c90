#include "decrees/Unit_Fee_FiatAmounts.h"
#include "decrees/Unit_Fee_FiatRounding.h"
#include "forms/Unit_Messages.h"
#include "items/Unit_Fee_Formula.h"

Money fCoefAmount(const Exact &score, const Exact &coef)
{
    return fRoundHalfAway(score * coef);
}

void pYearCoefMissing(const QString &year)
{
    pMsgError(QStringLiteral(" ضریب سال ") + QStringLiteral(" در جدول بیمه سال ") + year +
              QStringLiteral(" تعریف نشده است"));
}

QStringList fFormulaTokens(const QString &text)
{
    QStringList list;
    for (const QString &t : text.split(u'\n'))
        if (!t.trimmed().isEmpty()) list << t.trimmed();
    return list;
}

bool fComputeFiatAmounts(const QList<FiatItemRule> &rules, formula::ValueTable &values,
                         const std::optional<Exact> &coef, QList<FiatComputed> *computed)
{
    for (const FiatItemRule &rule : rules) {
        if (rule.main.isEmpty()) continue;
        if (FeeFormula::fNamesItself(rule.name.mid(1).toInt(), rule.main)) continue;
        const std::optional<Exact> score = FeeFormula::fItemValue(rule.main, rule.ceiling, values);
        if (!score) continue;
        Money amount;
        if (rule.hasCoef) {
            if (!coef) return false;
            amount = fCoefAmount(*score, *coef);
        } else {
            amount = fRoundHalfEven(*score);
        }
        values.values.insert(QLatin1Char('@') + rule.name, Exact(amount));
        if (computed) computed->append({rule.name, amount, *score});
    }
    return true;
}
