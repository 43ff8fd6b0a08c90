#pragma once

// Payroll's formulas on the project's one evaluator (base/formula): a salary item's main formula and its
// ceiling, stored as token lists (one token a line) and read left to right without precedence
// (formula::TokenReading::salary()). The resolver gives the operands' values; this adds what payroll
// asks of a formula on top: the ceiling, an item that never evaluates a formula naming itself, and the
// ring of items through their formulas, refused when a formula is saved.

#include "formula/Formula.h"

#include <QHash>
#include <QStringList>
#include <optional>

namespace FeeFormula {
// The operand of a salary item: "@P" and its code.
QString fParam(int behoof);
// Whether a token list names the item itself, token by token (item 12 is not named by "@P120").
bool fNamesItself(int behoof, const QStringList &tokens);
// An item's value: its main formula, then its ceiling, when that is not 0 and not above the value, in
// its place. nullopt with *error when a list does not read or an operand is unknown.
std::optional<Exact> fItemValue(const QStringList &tokens, const QStringList &ceiling,
                                const formula::Resolver &values, formula::Error *error = nullptr);
// The first ring of items through their formulas ("@P1", "@P2", "@P1"), given each item's token list by its
// operand name; empty when there is none. A list that does not read names nothing.
QStringList fCycle(const QHash<QString, QStringList> &formulas);
} // namespace FeeFormula
