#include "loanfund/Unit_Loan_Formula.h"

#include <QRegularExpression>

namespace LoanFormula {
namespace {
Money fWhole(int value)
{
    return Money::fromText(QString::number(value)).value_or(Money());
}
} // namespace

const QStringList &fNames()
{
    static const QStringList names{QStringLiteral("ConfirmedAmount"),     QStringLiteral("SumDebrisAmount"),
                                   QStringLiteral("PayProfitAmount"),     QStringLiteral("PayAmount"),
                                   QStringLiteral("Payment_MonthNumber"), QStringLiteral("DelayDays"),
                                   QStringLiteral("ProfitRate")};
    return names;
}

std::optional<formula::Formula> fParse(const QString &text, QString *reason)
{
    if (text.contains(u';')) {
        if (reason) *reason = QStringLiteral("علامت ; در فرمول مجاز نیست");
        return std::nullopt;
    }
    // Only the seven names, numbers, the four operations and parentheses, as the server keeps them.
    static const QRegularExpression tokens(QStringLiteral(
        "^(\\s|[0-9.]|[-+*/()]|ConfirmedAmount|SumDebrisAmount|PayProfitAmount|PayAmount|Payment_MonthNumber|"
        "DelayDays|ProfitRate)*$"));
    if (!tokens.match(text).hasMatch()) {
        if (reason)
            *reason = QStringLiteral("فرمول فقط از متغیرها، اعداد، چهار عمل اصلی و پرانتز ساخته میشود");
        return std::nullopt;
    }
    formula::Error error;
    std::optional<formula::Formula> parsed = formula::Formula::parse(text, &error);
    if (!parsed) {
        if (reason) *reason = error.message;
        return std::nullopt;
    }
    for (const QString &name : parsed->names()) {
        if (!fNames().contains(name)) {
            if (reason) *reason = QStringLiteral("متغیر ") + name + QStringLiteral(" در فرمول مجاز نیست");
            return std::nullopt;
        }
    }
    return parsed;
}

std::optional<Money> fValue(const formula::Formula &parsed, const QHash<QString, Money> &values)
{
    formula::ValueTable table;
    for (const QString &name : fNames())
        table.values.insert(name, Exact(values.value(name)));
    std::optional<Exact> value = parsed.evaluate(table);
    if (!value) return std::nullopt;
    try {
        return value->convert(0);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

std::optional<QList<Money>> fInstalments(const QString &text, const Money &confirmed, int count, int months,
                                         const Money &profitRate)
{
    QList<Money> amounts;
    if (text.trimmed().isEmpty() || count <= 0) return amounts;
    std::optional<formula::Formula> parsed = fParse(text);
    if (!parsed) return std::nullopt;
    // The principal parts as the server makes them: whole rials, the remainder on the last.
    const Money part = (Exact(confirmed) / Exact(fWhole(count))).truncated().convert(0);
    Money left = confirmed;
    for (int i = 1; i <= count; ++i) {
        const Money principal = i < count ? part : left;
        const std::optional<Money> value =
            fValue(*parsed, {{QStringLiteral("ConfirmedAmount"), confirmed},
                             {QStringLiteral("SumDebrisAmount"), left},
                             {QStringLiteral("PayAmount"), principal},
                             {QStringLiteral("Payment_MonthNumber"), fWhole(months)},
                             {QStringLiteral("ProfitRate"), profitRate}});
        if (!value) return std::nullopt;
        amounts << *value;
        left = left - principal;
    }
    return amounts;
}
} // namespace LoanFormula
