#include "controls/MyDBGridFilter.h"

#include "controls/MyDBGridColumns.h"
#include "data/Unit_Sql.h"
#include "text/Unit_Keyboard.h"

#include <QCollator>
#include <QLocale>
#include <optional>

// A number as decimal digits, so that values held as exact text compare exactly.
struct FilterNumber
{
    bool negative = false;
    QString whole;    // no leading zeros; empty for 0
    QString fraction; // no trailing zeros
    double approx = 0;
    std::optional<qint64> integer; // the value, when it is whole and fits

    // The shortest general form: "-12.5", "0".
    QString text() const
    {
        const QString digits = (whole.isEmpty() ? QStringLiteral("0") : whole) +
                               (fraction.isEmpty() ? QString() : u'.' + fraction);
        return negative ? u'-' + digits : digits;
    }
};

namespace {
using Number = std::shared_ptr<const FilterNumber>;

// Digits of any script ("۱۲۰" typed on a Persian layout is 120); the sign before the number or, as the
// program writes amounts, after it. Anything else is not a number.
Number parseNumber(QStringView s)
{
    s = s.trimmed();
    bool negative = false;
    if (s.startsWith(u'-') || s.startsWith(u'+')) {
        negative = s.front() == u'-';
        s = s.mid(1);
    } else if (s.endsWith(u'-')) {
        negative = true;
        s.chop(1);
    }
    QString whole, fraction;
    bool point = false;
    for (QChar c : s) {
        if (c == u'.' && !point) {
            point = true;
        } else if (c.isDigit()) {
            (point ? fraction : whole) += QChar(u'0' + c.digitValue());
        } else {
            return nullptr;
        }
    }
    if (whole.isEmpty() && fraction.isEmpty()) return nullptr;
    auto n = std::make_shared<FilterNumber>();
    qsizetype zeros = 0;
    while (zeros < whole.size() && whole[zeros] == u'0')
        ++zeros;
    n->whole = whole.mid(zeros);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    n->fraction = fraction;
    n->negative = negative && !(n->whole.isEmpty() && n->fraction.isEmpty());
    bool fits = false;
    const qint64 integer = n->whole.isEmpty() ? 0 : n->whole.toLongLong(&fits);
    if (n->fraction.isEmpty() && (fits || n->whole.isEmpty())) n->integer = n->negative ? -integer : integer;
    n->approx = n->text().toDouble();
    return n;
}

// A typed number with its groups; 0 when it is not a number.
Number numberOrZero(const QString &typed)
{
    Number n = parseNumber(QString(typed).remove(u','));
    return n ? n : parseNumber(u"0");
}

int signOf(qsizetype v)
{
    return (v > 0) - (v < 0);
}

int compareDecimals(const FilterNumber &a, const FilterNumber &b)
{
    if (a.negative != b.negative) return a.negative ? -1 : 1;
    int c = signOf(a.whole.size() - b.whole.size());
    if (c == 0) c = signOf(a.whole.compare(b.whole));
    if (c == 0) c = signOf(a.fraction.compare(b.fraction));
    return a.negative ? -c : c;
}

// The order of a field's value against a number; nullopt when the value is not a number.
std::optional<int> compareNumber(const QVariant &value, const FilterNumber &n)
{
    switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        if (n.integer) {
            const qint64 v = value.toLongLong();
            return (v > *n.integer) - (v < *n.integer);
        }
        break;
    case QMetaType::Float:
    case QMetaType::Double: {
        const double v = value.toDouble();
        return (v > n.approx) - (v < n.approx);
    }
    default:
        break;
    }
    const Number v = parseNumber(value.toString());
    if (!v) return std::nullopt;
    return compareDecimals(*v, n);
}

QString quoted(QString text)
{
    return u'\'' + text.replace(u'\'', QLatin1String("''")) + u'\'';
}

const QCollator &persianCollator()
{
    static const QCollator collator(QLocale(QLocale::Persian, QLocale::Iran));
    return collator;
}
} // namespace

FilterCondition FilterCondition::parse(const FilterField &field, const QString &typed)
{
    FilterCondition c;
    c.m_field = field.index;
    c.m_numeric = field.numeric;
    QString v = typed.trimmed();
    if (v.isEmpty()) return c;
    const QString &f = field.name;
    // "=" compares the whole rest, so a time or a range-looking text can be matched as it stands.
    const bool equal = v.startsWith(u'=');
    if (const qsizetype range = v.indexOf(QLatin1String("..")); range >= 0 && !equal)
        v.replace(range, 2, u':');

    if (const qsizetype colon = v.indexOf(u':'); colon >= 0 && !equal) {
        c.m_op = Op::Range;
        const QString low = v.left(colon).trimmed(), high = v.mid(colon + 1).trimmed();
        QStringList parts;
        if (field.numeric) {
            if (!low.isEmpty()) c.m_lowNumber = numberOrZero(low);
            if (!high.isEmpty()) c.m_highNumber = numberOrZero(high);
            if (c.m_lowNumber) parts << f + QLatin1String(" >= ") + c.m_lowNumber->text();
            if (c.m_highNumber) parts << f + QLatin1String(" <= ") + c.m_highNumber->text();
        } else {
            c.m_low = low;
            c.m_high = high;
            if (!low.isEmpty()) parts << f + QLatin1String(" >= ") + quoted(low);
            if (!high.isEmpty()) parts << f + QLatin1String(" <= ") + quoted(high);
        }
        c.m_text = parts.join(QLatin1String(" And "));
    } else if (equal) {
        c.m_op = Op::Equal;
        const QString value = v.mid(1).trimmed();
        if (field.numeric) {
            c.m_number = numberOrZero(value);
            c.m_text = f + QLatin1String(" = ") + quoted(c.m_number->text());
        } else {
            c.m_value = fNormalizePersian(value);
            c.m_text = f + QLatin1String(" = ") + quoted(value);
        }
    } else if (field.numeric) {
        c.m_op = Op::Equal;
        if (v.endsWith(u'.')) v.chop(1);
        if (field.useFilterSaparator) {
            // Compared as typed: what is not a number matches nothing.
            const QString plain = DeleteComma(v);
            c.m_number = parseNumber(plain);
            c.m_text = f + QLatin1String(" Like ") + quoted(plain);
        } else {
            c.m_number = numberOrZero(v);
            c.m_text = f + QLatin1String(" Like ") + quoted(c.m_number->text());
        }
    } else {
        c.m_op = field.codeField ? Op::StartsWith : Op::Contains;
        c.m_value = fNormalizePersian(v);
        c.m_text = f + QLatin1String(" Like ") +
                   quoted(field.codeField ? QString(v + u'%') : QString(u'%' + v + u'%'));
    }
    return c;
}

bool FilterCondition::matches(const QVariantList &row) const
{
    if (m_field < 0 || m_field >= row.size()) return false;
    const QVariant &value = row[m_field];
    if (value.isNull()) return false;
    return m_numeric ? matchesNumber(value) : matchesText(value);
}

bool FilterCondition::matchesNumber(const QVariant &value) const
{
    if (m_op == Op::Range) {
        if (m_lowNumber && compareNumber(value, *m_lowNumber).value_or(-1) < 0) return false;
        if (m_highNumber && compareNumber(value, *m_highNumber).value_or(1) > 0) return false;
        return true;
    }
    return m_number && compareNumber(value, *m_number) == 0;
}

bool FilterCondition::matchesText(const QVariant &value) const
{
    // Texts, by far the most common, are read in place.
    const QString own = value.typeId() == QMetaType::QString ? QString() : value.toString();
    const QString &read =
        value.typeId() == QMetaType::QString ? *static_cast<const QString *>(value.constData()) : own;
    // Either form of yeh and kaf (an import's Persian ones, the typed Arabic ones) finds the other.
    const QString text = m_op == Op::Range ? read : fNormalizePersian(read);
    switch (m_op) {
    case Op::Contains:
        return text.contains(m_value, Qt::CaseInsensitive);
    case Op::StartsWith:
        return text.startsWith(m_value, Qt::CaseInsensitive);
    case Op::Equal:
        return text.compare(m_value, Qt::CaseInsensitive) == 0;
    case Op::Range:
        return (m_low.isEmpty() || persianCollator().compare(text, m_low) >= 0) &&
               (m_high.isEmpty() || persianCollator().compare(text, m_high) <= 0);
    }
    return false;
}

// Texts compare as the in-memory path does: without letter case or the yeh and kaf forms, ranges in the
// database's Persian order.
QString FilterCondition::sql(const QStringList &fieldNames, QVariantList &values) const
{
    if (isEmpty() || m_field < 0 || m_field >= fieldNames.size()) return {};
    const QString c = fQuotedIdent(fieldNames[m_field]);
    if (m_numeric) {
        if (m_op != Op::Range) {
            if (!m_number) return QStringLiteral("false");
            values << m_number->text();
            return c + QLatin1String(" = ?::numeric");
        }
        QStringList parts;
        if (m_lowNumber) {
            parts << c + QLatin1String(" >= ?::numeric");
            values << m_lowNumber->text();
        }
        if (m_highNumber) {
            parts << c + QLatin1String(" <= ?::numeric");
            values << m_highNumber->text();
        }
        return parts.join(QLatin1String(" AND "));
    }
    const QString text = c + QLatin1String("::text");
    const QString folded =
        QLatin1String("translate(") + text + QLatin1String(", ") + fSqlPersianForms() + QLatin1String(")");
    switch (m_op) {
    case Op::Contains:
        values << m_value;
        return QLatin1String("strpos(lower(") + folded + QLatin1String("), lower(?)) > 0");
    case Op::StartsWith:
        values << m_value;
        return QLatin1String("starts_with(lower(") + folded + QLatin1String("), lower(?))");
    case Op::Equal:
        values << m_value;
        return QLatin1String("lower(") + folded + QLatin1String(") = lower(?)");
    case Op::Range: {
        QStringList parts;
        if (!m_low.isEmpty()) {
            parts << text + QLatin1String(" >= ?");
            values << m_low;
        }
        if (!m_high.isEmpty()) {
            parts << text + QLatin1String(" <= ?");
            values << m_high;
        }
        return parts.join(QLatin1String(" AND "));
    }
    }
    return {};
}

QString fFilterSql(const std::vector<FilterCondition> &conditions, const QStringList &fieldNames,
                   QVariantList &values)
{
    QStringList parts;
    for (const FilterCondition &c : conditions)
        if (const QString term = c.sql(fieldNames, values); !term.isEmpty()) parts << u'(' + term + u')';
    return parts.join(QLatin1String(" AND "));
}

QString fFilterText(const std::vector<FilterCondition> &conditions)
{
    QStringList parts;
    for (const FilterCondition &c : conditions)
        if (!c.isEmpty()) parts << c.text();
    return parts.join(QLatin1String(" And "));
}

DataSet::RowFilter fRowFilter(std::vector<FilterCondition> conditions)
{
    std::erase_if(conditions, [](const FilterCondition &c) { return c.isEmpty(); });
    return [conditions = std::move(conditions)](const QVariantList &row) {
        for (const FilterCondition &c : conditions)
            if (!c.matches(row)) return false;
        return true;
    };
}
