#pragma once

// The one evaluator of user-written formulas (computed item attributes, salary items, statements, loan
// contracts). A formula is parsed once into a tree and evaluated as often as needed with exact fractions,
// so 1/3*3 gives 1. It knows nothing of what its names stand for: a caller's Resolver gives their values.
// Formula text is never handed to SQL.
//
// Grammar: numbers ("12", "12.5"), names (a letter, "_" or "@", then letters, digits and "_"), "+", "-",
// "*", "/", "DIV" (whole quotient, cut toward zero), unary minus, parentheses and the functions MAX(...)
// and MIN(...) with one or more arguments separated by "," or "،". Usual precedence: unary minus, then
// "*", "/" and "DIV" from the left, then "+" and "-" from the left. Keywords ignore case.

#include "text/Money.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace formula {

struct Error
{
    enum Kind
    {
        Syntax,
        UnknownName,
        DivisionByZero,
        Overflow
    };
    Kind kind = Syntax;
    int position = 0; // 1-based character of the formula the error points at
    QString message;  // Persian, naming the position
};

class Resolver
{
public:
    virtual ~Resolver() = default;
    // The value of a name the formula uses, or nullopt when the name is unknown.
    virtual std::optional<Exact> value(const QString &name) const = 0;
};

// A resolver over a fixed table of values, for callers whose operands are at hand.
class ValueTable : public Resolver
{
public:
    QHash<QString, Exact> values;
    std::optional<Exact> value(const QString &name) const override;
};

struct Node;

class Formula
{
public:
    Formula();
    ~Formula();
    Formula(Formula &&) noexcept;
    Formula &operator=(Formula &&) noexcept;

    // The parsed formula, or nullopt with *error set (when error is given).
    static std::optional<Formula> parse(const QString &text, Error *error = nullptr);

    std::optional<Exact> evaluate(const Resolver &resolver, Error *error = nullptr) const;
    // The distinct names the formula uses, in the order they first occur.
    QStringList names() const;

private:
    std::unique_ptr<Node> root;
    QStringList usedNames;
};

// The first cycle among named formulas, given the names each one uses (names without a formula of their
// own end a path): the names along it with the first repeated at the end ("A", "B", "A"), or an empty
// list when there is none.
QStringList findCycle(const QHash<QString, QStringList> &namesUsed);

} // namespace formula
