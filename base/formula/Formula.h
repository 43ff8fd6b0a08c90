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
//
// Payroll keeps its formulas as token lists, one token a line, composed by buttons for a reading without
// precedence: parseTokens reads such a list left to right, each operator joining the value so far with
// the next operand, "/" and "DIV" by 0 give 0, and "DIV" takes whole numbers of 32 bits (any other reads
// 0). TokenReading says what else a list may hold; errors name the token's place in the list.
//
// The server runs this code too (database/extension), where a stack overflow ends every session: a formula
// past MaxLength, MaxTokens or MaxDepth is refused before its tree is built, and evaluating and freeing a
// tree do not recurse (a sum of 20,000 terms is a tree as deep). Only the parser recurses, a few frames a
// level of nesting, well inside the smallest stack it runs on (a client's thread, a server backend's 2 MB).

#include "text/Money.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>

namespace formula {

inline constexpr int MaxLength = 200000; // characters of a text, or of a token list's tokens together
inline constexpr int MaxTokens = 20000;
inline constexpr int MaxDepth = 100; // nested parentheses, MAX and MIN, groups and unary signs

struct Error
{
    enum Kind
    {
        Syntax,
        UnknownName,
        DivisionByZero,
        Overflow,
        TooLong, // past MaxLength or MaxTokens, at the first character or token beyond
        TooDeep  // past MaxDepth, at the opening one level too deep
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
    // Whether a name is a percentage item, for a reading that divides such a result by 100.
    virtual bool isPercent(const QString &name) const
    {
        Q_UNUSED(name);
        return false;
    }
};

// A resolver over a fixed table of values, for callers whose operands are at hand.
class ValueTable : public Resolver
{
public:
    QHash<QString, Exact> values;
    QStringList percentNames;
    std::optional<Exact> value(const QString &name) const override;
    bool isPercent(const QString &name) const override { return percentNames.contains(name); }
};

// How a token list is read. The defaults are the salary evaluator's: groups "(" ... ")", "MAX(" and
// "MIN(" with their arguments separated by the token ".", "DIV", and refusals where a list has no plain
// meaning (an operand right after an operand, "." outside MAX and MIN, an unclosed group).
struct TokenReading
{
    enum class Adjacent
    {
        Refused,              // two operands with no operator between them are an error
        LastOperator,         // the operand joins through the last operator met (a value before any replaces)
        MultiplyUntilOperator // before the first operator two operands multiply, then as LastOperator
    };
    bool groups = true;
    bool wholeDivision = true;
    bool leadingOperatorFromZero = true; // a list that begins with an operator starts from 0, else drops it
    bool percentDividesBy100 = false;    // the result / 100 when the last operand named is a percentage item
    Adjacent adjacent = Adjacent::Refused;

    static TokenReading salary() { return {}; }
    static TokenReading payslip() { return {false, false, true, true, Adjacent::LastOperator}; }
    static TokenReading leaveReserve()
    {
        return {false, false, false, false, Adjacent::MultiplyUntilOperator}; // the lone operand stands
    }
};

// The tokens of a stored list: its lines, blanks around the whole text removed, empty lines skipped.
QStringList tokenLines(const QString &stored);

struct Node;

// What the host asks of its own while a formula is read and valued (the database's module gives the
// server's; none by default, where MaxDepth is the guard): whether its stack runs short, at each level the
// parser descends, and every few thousand nodes valued whether the statement is to stop (a cancel or a
// time-out: a calculation of many formulas may take long). A true answer throws StackExhausted or
// Interrupted, which no formula error catches: the host turns them into its own error once every frame of
// this code has unwound.
struct HostChecks
{
    bool (*stackTooDeep)() = nullptr;
    bool (*interrupted)() = nullptr;
};
void setHostChecks(const HostChecks &checks);
struct StackExhausted : std::runtime_error
{
    StackExhausted() : std::runtime_error("stack depth limit exceeded") {}
};
struct Interrupted : std::runtime_error
{
    Interrupted() : std::runtime_error("canceling statement") {}
};

// One token of a token list in an evaluation: the token, its value when it is an operand, and the value of
// the list so far once it is read (an operand's, or that of the operator or function it completes).
struct TokenStep
{
    int position = 0; // 1 for the first token
    QString token;
    std::optional<Exact> value;
    std::optional<Exact> soFar;
};

class Formula
{
public:
    Formula();
    ~Formula();
    Formula(Formula &&) noexcept;
    Formula &operator=(Formula &&) noexcept;

    // The parsed formula, or nullopt with *error set (when error is given).
    static std::optional<Formula> parse(const QString &text, Error *error = nullptr);
    // A token list read as `reading` says; Error::position is then the token's place (1 for the first).
    static std::optional<Formula> parseTokens(const QStringList &tokens, const TokenReading &reading,
                                              Error *error = nullptr);

    std::optional<Exact> evaluate(const Resolver &resolver, Error *error = nullptr) const;
    // The same evaluation, with one step a token of the list it was read from (none for a text formula),
    // for showing how the value came about.
    std::optional<Exact> evaluate(const Resolver &resolver, Error *error, QList<TokenStep> *steps) const;
    // The distinct names the formula uses, in the order they first occur.
    QStringList names() const;

private:
    std::unique_ptr<Node> root;
    QStringList usedNames;
    QStringList tokens; // of a token list
    bool ofTokens = false;
};

// The first cycle among named formulas, given the names each one uses (names without a formula of their
// own end a path): the names along it with the first repeated at the end ("A", "B", "A"), or an empty
// list when there is none.
QStringList findCycle(const QHash<QString, QStringList> &namesUsed);

} // namespace formula
