#include "formula/Formula.h"

#include <QSet>
#include <algorithm>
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
    Node(Kind kind, int position) : kind(kind), position(position), last(position) {}
    ~Node();
    Node(const Node &) = delete;
    Node &operator=(const Node &) = delete;

    void add(std::unique_ptr<Node> child)
    {
        last = std::max(last, child->last);
        children.push_back(std::move(child));
    }

    Kind kind = Number;
    int position = 0;
    int last = 0; // the place of the node's last token, its own or a child's
    std::optional<Exact> number;
    QString name;
    std::vector<std::unique_ptr<Node>> children;
};

// Freed without recursion: each node goes once its children are taken off it.
Node::~Node()
{
    std::vector<std::unique_ptr<Node>> pending = std::move(children);
    while (!pending.empty()) {
        std::unique_ptr<Node> node = std::move(pending.back());
        pending.pop_back();
        for (auto &child : node->children)
            pending.push_back(std::move(child));
        node->children.clear();
    }
}

namespace {

HostChecks host;

// A place in a formula: a character of a text, or a token of a token list.
Error makeError(Error::Kind kind, int position, const QString &detail = QString(), bool ofTokens = false)
{
    // %1 the place, %2 its number, %3 the detail.
    static const QHash<Error::Kind, QString> texts{
        {Error::Syntax, QStringLiteral("فرمول در %1 %2 نادرست است: %3")},
        {Error::UnknownName, QStringLiteral("نام «%3» در %1 %2 فرمول شناخته نیست.")},
        {Error::DivisionByZero, QStringLiteral("تقسیم بر صفر در %1 %2 فرمول.")},
        {Error::Overflow, QStringLiteral("عدد بیش از اندازه بزرگ در %1 %2 فرمول.")},
        {Error::TooLong, QStringLiteral("فرمول در %1 %2 بیش از اندازه بلند است: بیش از %3.")},
        {Error::TooDeep, QStringLiteral("فرمول در %1 %2 بیش از %3 لایه تو در تو دارد.")}};
    Error e;
    e.kind = kind;
    e.position = position;
    const QString place = ofTokens ? QStringLiteral("جزء") : QStringLiteral("نویسه");
    const QString text = texts.value(kind);
    e.message = text.contains(u"%3") ? text.arg(place, QString::number(position), detail)
                                     : text.arg(place, QString::number(position));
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

Failure tooManyTokens(int position)
{
    return failure(Error::TooLong, position, QStringLiteral("%1 جزء").arg(MaxTokens));
}

Failure tooManyCharacters(int position)
{
    return failure(Error::TooLong, position, QStringLiteral("%1 نویسه").arg(MaxLength));
}

// One level deeper into the formula, opened at `position`: refused past MaxDepth, or where the host's
// stack runs short.
class Nesting
{
public:
    Nesting(int *depth, int position) : depth(depth)
    {
        if (++*depth > MaxDepth) throw failure(Error::TooDeep, position, QString::number(MaxDepth));
        if (host.stackTooDeep && host.stackTooDeep()) throw StackExhausted();
    }
    ~Nesting() { --*depth; }
    Nesting(const Nesting &) = delete;
    Nesting &operator=(const Nesting &) = delete;

private:
    int *depth;
};

// The distinct names a formula uses, in the order they first occur.
struct Names
{
    QStringList list;
    QSet<QString> seen;
    void add(const QString &name)
    {
        if (!seen.contains(name)) {
            seen.insert(name);
            list.append(name);
        }
    }
};

std::unique_ptr<Node> binary(Node::Kind kind, int position, std::unique_ptr<Node> left,
                             std::unique_ptr<Node> right)
{
    auto node = std::make_unique<Node>(kind, position);
    node->add(std::move(left));
    node->add(std::move(right));
    return node;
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
        checkSize();
        auto node = parseSum();
        skipSpace();
        if (at < text.size()) fail(QStringLiteral("«%1» زیادی است").arg(text[at]));
        return node;
    }

    Names names;

private:
    [[noreturn]] void fail(const QString &detail) { throw failure(Error::Syntax, at + 1, detail); }

    // The tokens counted as the parser will meet them, so that a text past the bounds is refused before
    // any of its tree is built.
    void checkSize() const
    {
        if (text.size() > MaxLength) throw tooManyCharacters(MaxLength + 1);
        int count = 0;
        for (qsizetype i = 0; i < text.size();) {
            const QChar c = text[i];
            if (c.isSpace()) {
                ++i;
                continue;
            }
            if (++count > MaxTokens) throw tooManyTokens(int(i) + 1);
            ++i;
            if (isDigit(c) || c == u'.') {
                while (i < text.size() && (isDigit(text[i]) || text[i] == u'.'))
                    ++i;
            } else if (isNameStart(c)) {
                while (i < text.size() && isNameChar(text[i]))
                    ++i;
            }
        }
    }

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
            const Nesting level(&depth, position);
            auto node = std::make_unique<Node>(Node::Negate, position);
            node->add(parseUnary());
            return node;
        }
        if (take(u'+')) {
            const Nesting level(&depth, position);
            return parseUnary();
        }
        return parsePrimary();
    }

    std::unique_ptr<Node> parsePrimary()
    {
        skipSpace();
        if (at >= text.size()) fail(QStringLiteral("فرمول ناتمام است"));
        const int start = at;
        const QChar c = text[at];
        if (take(u'(')) {
            const Nesting level(&depth, start + 1);
            auto node = parseSum();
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
            auto node = std::make_unique<Node>(Node::Number, start + 1);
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
            const Nesting level(&depth, start + 1);
            auto node = std::make_unique<Node>(isMax ? Node::Max : Node::Min, start + 1);
            if (!take(u'(')) fail(QStringLiteral("«(» لازم است"));
            do
                node->add(parseSum());
            while (take(u',') || take(u'،'));
            if (!take(u')')) fail(QStringLiteral("«)» لازم است"));
            return node;
        }
        auto node = std::make_unique<Node>(Node::Name, start + 1);
        node->name = name;
        names.add(name);
        return node;
    }

    const QString &text;
    int at = 0;
    int depth = 0;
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
        checkSize();
        auto node = parseSequence(Top);
        if (reading.percentDividesBy100 && !lastName.isEmpty()) {
            auto percent = std::make_unique<Node>(Node::PercentOfLast, 0);
            percent->name = lastName;
            percent->add(std::move(node));
            return percent;
        }
        return node;
    }

    Names names;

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

    void checkSize() const
    {
        if (tokens.size() > MaxTokens) throw tooManyTokens(MaxTokens + 1);
        qsizetype length = 0;
        for (qsizetype i = 0; i < tokens.size(); ++i)
            if ((length += tokens[i].size()) > MaxLength) throw tooManyCharacters(int(i) + 1);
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
                    value = std::make_unique<Node>(Node::Number, position);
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
            const Nesting level(&depth, position);
            ++at;
            auto node = parseSequence(Group);
            closeAt(position);
            return node;
        }
        const bool isMax = t.compare(u"MAX(", Qt::CaseInsensitive) == 0;
        if (reading.groups && (isMax || t.compare(u"MIN(", Qt::CaseInsensitive) == 0)) {
            const Nesting level(&depth, position);
            ++at;
            auto node = std::make_unique<Node>(isMax ? Node::Max : Node::Min, position);
            for (;;) {
                node->add(parseSequence(Argument));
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
            auto node = std::make_unique<Node>(Node::Number, position);
            node->number = Exact(*value);
            return node;
        }
        if (t.size() > 1 && t[0] == u'@' && std::all_of(t.begin() + 1, t.end(), isNameChar)) {
            auto node = std::make_unique<Node>(Node::Name, position);
            node->name = t;
            lastName = t;
            names.add(t);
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

    const QStringList &tokens;
    const TokenReading &reading;
    int at = 0;
    int depth = 0;
    QString lastName;
};

// What an evaluation records for its steps: the operands' values and the values the nodes gave, by the
// place of the node's last token (a later, outer node's value replaces an inner one's at the same place).
struct Record
{
    QHash<int, Exact> operands;
    QHash<int, Exact> results;
};

// A node's value from its children's, given in order.
Exact valueOf(const Node &node, const Exact *given, const Resolver &resolver)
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
        case Node::PercentOfLast:
            return resolver.isPercent(node.name) ? given[0] / Exact(*Decimal::fromText(u"100")) : given[0];
        case Node::Negate:
            return -given[0];
        case Node::Max:
        case Node::Min: {
            Exact best = given[0];
            for (size_t i = 1; i < node.children.size(); ++i)
                if (node.kind == Node::Max ? given[i] > best : given[i] < best) best = given[i];
            return best;
        }
        default:
            break;
        }
        const Exact &left = given[0];
        const Exact &right = given[1];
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

// The tree's value, children before their node, on a stack of its own rather than the thread's.
Exact evaluateTree(const Node &root, const Resolver &resolver, Record *record = nullptr)
{
    struct Visit
    {
        const Node *node;
        size_t next; // the child to evaluate next
    };
    std::vector<Visit> path{{&root, 0}};
    std::vector<Exact> values; // of the children evaluated, of every node on the path
    while (!path.empty()) {
        Visit &visit = path.back();
        if (visit.next < visit.node->children.size()) {
            const Node *child = visit.node->children[visit.next++].get();
            path.push_back({child, 0});
            continue;
        }
        const Node &node = *visit.node;
        path.pop_back();
        const size_t first = values.size() - node.children.size();
        const Exact value = valueOf(node, values.data() + first, resolver);
        values.erase(values.begin() + qsizetype(first), values.end());
        values.push_back(value);
        static thread_local unsigned valued = 0;
        if (host.interrupted && ++valued % 4096 == 0 && host.interrupted()) throw Interrupted();
        if (record) {
            if (node.kind == Node::Number || node.kind == Node::Name)
                record->operands.insert(node.position, value);
            record->results.insert(node.last, value);
        }
    }
    return values.back();
}

} // namespace

void setHostChecks(const HostChecks &checks)
{
    host = checks;
}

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
        formula.usedNames = parser.names.list;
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
        formula.usedNames = parser.names.list;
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
        return evaluateTree(*root, resolver);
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
        const Exact value = evaluateTree(*root, resolver, &record);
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
    // Depth-first walk on a stack of its own (a chain of names may be as long as there are names); a name
    // met again while still on the path closes a cycle.
    QSet<QString> done, onPath;
    QStringList path;
    std::vector<std::pair<const QStringList *, qsizetype>> next; // each path name's uses, the next to follow
    const auto enter = [&](const QString &name) {
        path.append(name);
        onPath.insert(name);
        next.emplace_back(&*namesUsed.constFind(name), 0);
    };
    QStringList starts = namesUsed.keys();
    starts.sort(); // the same cycle is reported whatever the hash order
    for (const QString &start : starts) {
        if (done.contains(start)) continue;
        enter(start);
        while (!next.empty()) {
            auto &[uses, at] = next.back();
            if (at == uses->size()) {
                done.insert(path.last());
                onPath.remove(path.takeLast());
                next.pop_back();
                continue;
            }
            const QString &name = uses->at(at++);
            if (onPath.contains(name)) {
                path = path.mid(path.indexOf(name));
                path.append(name);
                return path;
            }
            if (!done.contains(name) && namesUsed.contains(name)) enter(name);
        }
    }
    return {};
}

} // namespace formula
