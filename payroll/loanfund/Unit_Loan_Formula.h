#pragma once

// A loan contract's formulas (instalment, late penalty, fee): expressions over seven names with numbers,
// + - * / and parentheses, parsed and worked out by the program's one formula evaluator. The stored form
// is never run as SQL.

#include "formula/Formula.h"
#include "text/Money.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace LoanFormula {
// The names a formula may use, in the designer's order of their variables.
const QStringList &fNames();

// The parsed formula, or nullopt with the reason (the designer shows "ساختار فرمول صحیح نمی باشد!"): a
// text with ";" or a name outside fNames() is refused as the evaluator's syntax errors are.
std::optional<formula::Formula> fParse(const QString &text, QString *reason = nullptr);

// The formula's value for the given names (each of fNames(), a missing one counting 0) in whole rials,
// halves away from zero; nullopt when it cannot be worked out (a division by zero).
std::optional<Money> fValue(const formula::Formula &parsed, const QHash<QString, Money> &values);

// The amount of each of count instalments of a confirmed amount, as the contract's instalment formula
// gives it: the schedule the server's pay-out works out with this same evaluator. Instalment i sees the
// principal left before it (SumDebrisAmount), its principal part (PayAmount), the number of months
// (Payment_MonthNumber) and the rate. Empty when the formula is empty; nullopt when it fails for an
// instalment.
std::optional<QList<Money>> fInstalments(const QString &text, const Money &confirmed, int count, int months,
                                         const Money &profitRate);
} // namespace LoanFormula
