#include "formula/Formula.h"

#include <QSet>
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

namespace formula {

struct Node
{
    enum Kind
    {
        Number,
        Name,
        Negate,
        Add,
        Subtract,
        Multiply,
        Divide,
        WholeDivide,
        Max,
        Min,
        DivideOrZero,      // x / 0 gives 0
        WholeDivideOrZero, // whole numbers of 32 bits; anything else, and a divisor 0, give 0
        PercentOfLast      // the child / 100 when `name` is a percentage item
    };
    Kind kind = Number;
    int position = 0;
    std::optional<Exact> number;
    QString name;
    std::vector<std::unique_ptr<Node>> children;
};

namespace {

// A place in a formula: a character of a text, or a token of a token list.
Error makeError(Error::Kind kind, int position, const QString &detail = QString(), bool ofTokens = false)
{
    Error e;
    e.kind = kind;
    e.position = position;
    const QString place = ofTokens ? QStringLiteral("جزء") : QStringLiteral("نویسه");
    switch (kind) {
    case Error::Syntax:
        e.message = QStringLiteral("فرمول در %1 %2 نادرست است: %3").arg(place).arg(position).arg(detail);
        break;
    case Error::UnknownName:
        e.message = QStringLiteral("نام «%1» در %2 %3 فرمول شناخته نیست.").arg(detail, place).arg(position);
        break;
    case Error::DivisionByZero:
        e.message = QStringLiteral("تقسیم بر صفر در %1 %2 فرمول.").arg(place).arg(position);
        break;
    case Error::Overflow:
        e.message = QStringLiteral("عدد بیش از اندازه بزرگ در %1 %2 فرمول.").arg(place).arg(position);
        break;
    }
    return e;
}

struct Failure
{
    Error error;
    QString detail;
};

Failure failure(Error::Kind kind, int position, const QString &detail = QString())
{
    return Failure{makeError(kind, position, detail), detail};
}

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_' || c == u'@';
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

class Parser
{
public:
    explicit Parser(const QString &text) : text(text) {}

    std::unique_ptr<Node> parseAll()
    {
        auto node = parseSum();
        skipSpace();
        if (at < text.size()) fail(QStringLiteral("«%1» زیادی است").arg(text[at]));
        return node;
    }

    QStringList names;

private:
    [[noreturn]] void fail(const QString &detail) { throw failure(Error::Syntax, at + 1, detail); }

    void skipSpace()
    {
        while (at < text.size() && text[at].isSpace())
            ++at;
    }

    bool take(QChar c)
    {
        skipSpace();
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }

    // The keyword DIV as a whole word.
    bool takeDiv()
    {
        skipSpace();
        if (text.mid(at, 3).compare(u"DIV", Qt::CaseInsensitive) != 0) return false;
        if (at + 3 < text.size() && isNameChar(text[at + 3])) return false;
        at += 3;
        return true;
    }

    static std::unique_ptr<Node> binary(Node::Kind kind, int position, std::unique_ptr<Node> left,
                                        std::unique_ptr<Node> right)
    {
        auto node = std::make_unique<Node>();
        node->kind = kind;
        node->position = position;
        node->children.push_back(std::move(left));
        node->children.push_back(std::move(right));
        return node;
    }

    std::unique_ptr<Node> parseSum()
    {
        auto left = parseProduct();
        for (;;) {
            skipSpace();
            const int position = at + 1;
            if (take(u'+'))
                left = binary(Node::Add, position, std::move(left), parseProduct());
            else if (take(u'-'))
                left = binary(Node::Subtract, position, std::move(left), parseProduct());
            else
                return left;
        }
    }

    std::unique_ptr<Node> parseProduct()
    {
        auto left = parseUnary();
        for (;;) {
            skipSpace();
            const int position = at + 1;
            if (take(u'*'))
                left = binary(Node::Multiply, position, std::move(left), parseUnary());
            else if (take(u'/'))
                left = binary(Node::Divide, position, std::move(left), parseUnary());
            else if (takeDiv())
                left = binary(Node::WholeDivide, position, std::move(left), parseUnary());
            else
                return left;
        }
    }

    std::unique_ptr<Node> parseUnary()
    {
        skipSpace();
        const int position = at + 1;
        if (take(u'-')) {
            auto node = std::make_unique<Node>();
            node->kind = Node::Negate;
            node->position = position;
            node->children.push_back(parseUnary());
            return node;
        }
        if (take(u'+')) return parseUnary();
        return parsePrimary();
    }

    std::unique_ptr<Node> parsePrimary()
    {
        skipSpace();
        if (at >= text.size()) fail(QStringLiteral("فرمول ناتمام است"));
        const int start = at;
        auto node = std::make_unique<Node>();
        node->position = start + 1;
        const QChar c = text[at];
        if (take(u'(')) {
            node = parseSum();
            if (!take(u')')) fail(QStringLiteral("«)» لازم است"));
            return node;
        }
        if (isDigit(c) || c == u'.') {
            while (at < text.size() && (isDigit(text[at]) || text[at] == u'.'))
                ++at;
            const auto value = Decimal::fromText(QStringView(text).mid(start, at - start));
            if (!value) {
                at = start;
                fail(QStringLiteral("عدد نادرست"));
            }
            node->kind = Node::Number;
            node->number = Exact(*value);
            return node;
        }
        if (!isNameStart(c)) fail(QStringLiteral("«%1» بی جاست").arg(c));
        ++at;
        while (at < text.size() && isNameChar(text[at]))
            ++at;
        const QString name = text.mid(start, at - start);
        const bool isMax = name.compare(u"MAX", Qt::CaseInsensitive) == 0;
        const bool isMin = name.compare(u"MIN", Qt::CaseInsensitive) == 0;
        if (isMax || isMin) {
            node->kind = isMax ? Node::Max : Node::Min;
            if (!take(u'(')) fail(QStringLiteral("«(» لازم است"));
            do
                node->children.push_back(parseSum());
            while (take(u',') || take(u'،'));
            if (!take(u')')) fail(QStringLiteral("«)» لازم است"));
            return node;
        }
        node->kind = Node::Name;
        node->name = name;
        if (!names.contains(name)) names.append(name);
        return node;
    }

    const QString &text;
    int at = 0;
};

// A whole number that fits 32 bits, as payroll's whole division reads its sides.
bool isWhole32(const Exact &value)
{
    static const Exact largest(*Decimal::fromText(u"2147483647"));
    static const Exact smallest(*Decimal::fromText(u"-2147483648"));
    return value.truncated() == value && value <= largest && value >= smallest;
}

class TokenParser
{
public:
    TokenParser(const QStringList &tokens, const TokenReading &reading) : tokens(tokens), reading(reading) {}

    std::unique_ptr<Node> parseAll()
    {
        auto node = parseSequence(Top);
        if (reading.percentDividesBy100 && !lastName.isEmpty()) {
            auto percent = std::make_unique<Node>();
            percent->kind = Node::PercentOfLast;
            percent->name = lastName;
            percent->children.push_back(std::move(node));
            return percent;
        }
        return node;
    }

    QStringList names;

private:
    enum Context
    {
        Top,
        Group,
        Argument
    };

    [[noreturn]] static void fail(int position, const QString &detail)
    {
        throw failure(Error::Syntax, position, detail);
    }

    QString token(int i) const { return tokens[i].trimmed(); }

    bool isOperator(const QString &t, Node::Kind *kind) const
    {
        if (t == u"+")
            *kind = Node::Add;
        else if (t == u"-")
            *kind = Node::Subtract;
        else if (t == u"*")
            *kind = Node::Multiply;
        else if (t == u"/")
            *kind = Node::DivideOrZero;
        else if (reading.wholeDivision && t.compare(u"DIV", Qt::CaseInsensitive) == 0)
            *kind = Node::WholeDivideOrZero;
        else
            return false;
        return true;
    }

    static std::unique_ptr<Node> leaf(Node::Kind kind, int position)
    {
        auto node = std::make_unique<Node>();
        node->kind = kind;
        node->position = position;
        return node;
    }

    // Operands joined left to right, up to the end of the list or the token that closes the context.
    std::unique_ptr<Node> parseSequence(Context context)
    {
        std::unique_ptr<Node> value;
        std::optional<Node::Kind> pending, last;
        int pendingAt = 0;
        const bool strict = reading.adjacent == TokenReading::Adjacent::Refused;
        while (at < tokens.size()) {
            const QString t = token(at);
            const int position = at + 1;
            Node::Kind kind;
            if (isOperator(t, &kind)) {
                if (pending && strict) fail(position, QStringLiteral("دو عملگر پشت سر هم"));
                if (!value && reading.leadingOperatorFromZero) {
                    value = leaf(Node::Number, position);
                    value->number = Exact(Decimal());
                }
                pending = kind;
                pendingAt = position;
                ++at;
                continue;
            }
            if (t == u")") {
                if (context == Top) fail(position, QStringLiteral("«)» بی «(» است"));
                break;
            }
            if (t == u".") {
                if (context == Argument) break;
                fail(position, QStringLiteral("«.» تنها آرگومانهای MAX و MIN را از هم جدا می کند"));
            }
            auto operand = parseOperand();
            if (!value) {
                value = std::move(operand); // an operator before the first operand, where ignored, is dropped
            } else if (pending) {
                value = binary(*pending, pendingAt, std::move(value), std::move(operand));
                last = pending;
            } else if (strict) {
                fail(position, QStringLiteral("میان دو عملوند عملگری نیست"));
            } else if (last) {
                value = binary(*last, position, std::move(value), std::move(operand));
            } else if (reading.adjacent == TokenReading::Adjacent::MultiplyUntilOperator) {
                value = binary(Node::Multiply, position, std::move(value), std::move(operand));
            } else {
                value = std::move(operand);
            }
            pending.reset();
        }
        if (pending) fail(pendingAt, QStringLiteral("عملگر بی عملوند است"));
        if (!value) fail(at + 1, QStringLiteral("عملوندی نیست"));
        return value;
    }

    std::unique_ptr<Node> parseOperand()
    {
        const QString t = token(at);
        const int position = at + 1;
        if (reading.groups && t == u"(") {
            ++at;
            auto node = parseSequence(Group);
            closeAt(position);
            return node;
        }
        const bool isMax = t.compare(u"MAX(", Qt::CaseInsensitive) == 0;
        if (reading.groups && (isMax || t.compare(u"MIN(", Qt::CaseInsensitive) == 0)) {
            ++at;
            auto node = leaf(isMax ? Node::Max : Node::Min, position);
            for (;;) {
                node->children.push_back(parseSequence(Argument));
                if (at < tokens.size() && token(at) == u".") {
                    ++at;
                    continue;
                }
                break;
            }
            closeAt(position);
            return node;
        }
        ++at;
        if (!t.isEmpty() && (isDigit(t[0]) || t[0] == u'.')) {
            const auto value = Decimal::fromText(t);
            if (!value) fail(position, QStringLiteral("عدد «%1» نادرست است").arg(t));
            auto node = leaf(Node::Number, position);
            node->number = Exact(*value);
            return node;
        }
        if (t.size() > 1 && t[0] == u'@' && std::all_of(t.begin() + 1, t.end(), isNameChar)) {
            auto node = leaf(Node::Name, position);
            node->name = t;
            lastName = t;
            if (!names.contains(t)) names.append(t);
            return node;
        }
        fail(position, QStringLiteral("«%1» شناخته نیست").arg(t));
    }

    void closeAt(int opened)
    {
        if (at >= tokens.size() || token(at) != u")")
            fail(opened, QStringLiteral("«)» این جزء بسته نشده است"));
        ++at;
    }

    static std::unique_ptr<Node> binary(Node::Kind kind, int position, std::unique_ptr<Node> left,
                                        std::unique_ptr<Node> right)
    {
        auto node = leaf(kind, position);
        node->children.push_back(std::move(left));
        node->children.push_back(std::move(right));
        return node;
    }

    const QStringList &tokens;
    const TokenReading &reading;
    int at = 0;
    QString lastName;
};

// What an evaluation records for its steps: the operands' values and the values the nodes gave, by the
// place of the node's last token (a later, outer node's value replaces an inner one's at the same place).
struct Record
{
    QHash<int, Exact> operands;
    QHash<int, Exact> results;
};

int lastPosition(const Node &node)
{
    int last = node.position;
    for (const auto &child : node.children)
        last = std::max(last, lastPosition(*child));
    return last;
}

Exact evaluateNode(const Node &node, const Resolver &resolver, Record *record = nullptr);

Exact valueOfNode(const Node &node, const Resolver &resolver, Record *record)
{
    try {
        switch (node.kind) {
        case Node::Number:
            return *node.number;
        case Node::Name: {
            const auto value = resolver.value(node.name);
            if (!value) throw failure(Error::UnknownName, node.position, node.name);
            return *value;
        }
        case Node::PercentOfLast: {
            const Exact value = evaluateNode(*node.children[0], resolver, record);
            return resolver.isPercent(node.name) ? value / Exact(*Decimal::fromText(u"100")) : value;
        }
        case Node::Negate:
            return -evaluateNode(*node.children[0], resolver, record);
        case Node::Max:
        case Node::Min: {
            Exact best = evaluateNode(*node.children[0], resolver, record);
            for (size_t i = 1; i < node.children.size(); ++i) {
                const Exact next = evaluateNode(*node.children[i], resolver, record);
                if (node.kind == Node::Max ? next > best : next < best) best = next;
            }
            return best;
        }
        default:
            break;
        }
        const Exact left = evaluateNode(*node.children[0], resolver, record);
        const Exact right = evaluateNode(*node.children[1], resolver, record);
        switch (node.kind) {
        case Node::Add:
            return left + right;
        case Node::Subtract:
            return left - right;
        case Node::Multiply:
            return left * right;
        case Node::DivideOrZero:
            return right.isZero() ? right : left / right;
        case Node::WholeDivideOrZero: {
            const Exact zero = left - left;
            if (!isWhole32(left) || !isWhole32(right) || right.isZero()) return zero;
            return (left / right).truncated();
        }
        default:
            if (right.isZero()) throw failure(Error::DivisionByZero, node.position);
            return node.kind == Node::Divide ? left / right : (left / right).truncated();
        }
    } catch (const std::overflow_error &) {
        throw failure(Error::Overflow, node.position);
    }
}

Exact evaluateNode(const Node &node, const Resolver &resolver, Record *record)
{
    const Exact value = valueOfNode(node, resolver, record);
    if (record) {
        if (node.kind == Node::Number || node.kind == Node::Name)
            record->operands.insert(node.position, value);
        record->results.insert(lastPosition(node), value);
    }
    return value;
}

} // namespace

std::optional<Exact> ValueTable::value(const QString &name) const
{
    const auto it = values.constFind(name);
    if (it == values.cend()) return std::nullopt;
    return *it;
}

Formula::Formula() = default;
Formula::~Formula() = default;
Formula::Formula(Formula &&) noexcept = default;
Formula &Formula::operator=(Formula &&) noexcept = default;

std::optional<Formula> Formula::parse(const QString &text, Error *error)
{
    Parser parser(text);
    try {
        Formula formula;
        formula.root = parser.parseAll();
        formula.usedNames = parser.names;
        return formula;
    } catch (const Failure &failure) {
        if (error) *error = failure.error;
        return std::nullopt;
    }
}

std::optional<Formula> Formula::parseTokens(const QStringList &tokens, const TokenReading &reading,
                                            Error *error)
{
    TokenParser parser(tokens, reading);
    try {
        Formula formula;
        formula.root = parser.parseAll();
        formula.usedNames = parser.names;
        formula.tokens = tokens;
        formula.ofTokens = true;
        return formula;
    } catch (const Failure &failure) {
        if (error) *error = makeError(failure.error.kind, failure.error.position, failure.detail, true);
        return std::nullopt;
    }
}

std::optional<Exact> Formula::evaluate(const Resolver &resolver, Error *error) const
{
    try {
        return evaluateNode(*root, resolver);
    } catch (const Failure &failure) {
        if (error) *error = makeError(failure.error.kind, failure.error.position, failure.detail, ofTokens);
        return std::nullopt;
    }
}

std::optional<Exact> Formula::evaluate(const Resolver &resolver, Error *error, QList<TokenStep> *steps) const
{
    if (!steps) return evaluate(resolver, error);
    Record record;
    try {
        const Exact value = evaluateNode(*root, resolver, &record);
        for (int i = 0; i < tokens.size(); ++i) {
            TokenStep step;
            step.position = i + 1;
            step.token = tokens.at(i).trimmed();
            // A list that begins with an operator starts from a 0 that is no token's value.
            const bool isOperator = QStringList{QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"),
                                                QStringLiteral("/")}
                                        .contains(step.token) ||
                                    step.token.compare(u"DIV", Qt::CaseInsensitive) == 0;
            if (const auto operand = record.operands.constFind(step.position);
                !isOperator && operand != record.operands.cend())
                step.value = *operand;
            if (const auto result = record.results.constFind(step.position); result != record.results.cend())
                step.soFar = *result;
            steps->append(step);
        }
        return value;
    } catch (const Failure &failure) {
        if (error) *error = makeError(failure.error.kind, failure.error.position, failure.detail, ofTokens);
        return std::nullopt;
    }
}

QStringList tokenLines(const QString &stored)
{
    QStringList tokens;
    for (const QString &line : stored.trimmed().split(u'\n')) {
        QString token = line;
        if (token.endsWith(u'\r')) token.chop(1);
        if (!token.trimmed().isEmpty()) tokens.append(token);
    }
    return tokens;
}

QStringList Formula::names() const
{
    return usedNames;
}

QStringList findCycle(const QHash<QString, QStringList> &namesUsed)
{
    // Depth-first walk; a name met again while still on the path closes a cycle.
    QSet<QString> done;
    QStringList path;
    std::function<bool(const QString &)> visit = [&](const QString &name) {
        if (path.contains(name)) {
            path = path.mid(path.indexOf(name));
            path.append(name);
            return true;
        }
        if (done.contains(name) || !namesUsed.contains(name)) return false;
        path.append(name);
        for (const QString &next : namesUsed.value(name))
            if (visit(next)) return true;
        path.removeLast();
        done.insert(name);
        return false;
    };
    QStringList starts = namesUsed.keys();
    starts.sort(); // the same cycle is reported whatever the hash order
    for (const QString &name : starts)
        if (visit(name)) return path;
    return {};
}

} // namespace formula
