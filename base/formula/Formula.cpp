#include "formula/Formula.h"

#include <QSet>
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
        Min
    };
    Kind kind = Number;
    int position = 0;
    std::optional<Exact> number;
    QString name;
    std::vector<std::unique_ptr<Node>> children;
};

namespace {

Error makeError(Error::Kind kind, int position, const QString &detail = QString())
{
    Error e;
    e.kind = kind;
    e.position = position;
    switch (kind) {
    case Error::Syntax:
        e.message = QStringLiteral("فرمول در نویسه %1 نادرست است: %2").arg(position).arg(detail);
        break;
    case Error::UnknownName:
        e.message = QStringLiteral("نام «%1» در نویسه %2 فرمول شناخته نیست.").arg(detail).arg(position);
        break;
    case Error::DivisionByZero:
        e.message = QStringLiteral("تقسیم بر صفر در نویسه %1 فرمول.").arg(position);
        break;
    case Error::Overflow:
        e.message = QStringLiteral("عدد بیش از اندازه بزرگ در نویسه %1 فرمول.").arg(position);
        break;
    }
    return e;
}

struct Failure
{
    Error error;
};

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
    [[noreturn]] void fail(const QString &detail) { throw Failure{makeError(Error::Syntax, at + 1, detail)}; }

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

Exact evaluateNode(const Node &node, const Resolver &resolver)
{
    try {
        switch (node.kind) {
        case Node::Number:
            return *node.number;
        case Node::Name: {
            const auto value = resolver.value(node.name);
            if (!value) throw Failure{makeError(Error::UnknownName, node.position, node.name)};
            return *value;
        }
        case Node::Negate:
            return -evaluateNode(*node.children[0], resolver);
        case Node::Max:
        case Node::Min: {
            Exact best = evaluateNode(*node.children[0], resolver);
            for (size_t i = 1; i < node.children.size(); ++i) {
                const Exact next = evaluateNode(*node.children[i], resolver);
                if (node.kind == Node::Max ? next > best : next < best) best = next;
            }
            return best;
        }
        default:
            break;
        }
        const Exact left = evaluateNode(*node.children[0], resolver);
        const Exact right = evaluateNode(*node.children[1], resolver);
        switch (node.kind) {
        case Node::Add:
            return left + right;
        case Node::Subtract:
            return left - right;
        case Node::Multiply:
            return left * right;
        default:
            if (right.isZero()) throw Failure{makeError(Error::DivisionByZero, node.position)};
            return node.kind == Node::Divide ? left / right : (left / right).truncated();
        }
    } catch (const std::overflow_error &) {
        throw Failure{makeError(Error::Overflow, node.position)};
    }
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

std::optional<Exact> Formula::evaluate(const Resolver &resolver, Error *error) const
{
    try {
        return evaluateNode(*root, resolver);
    } catch (const Failure &failure) {
        if (error) *error = failure.error;
        return std::nullopt;
    }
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
