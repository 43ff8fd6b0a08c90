#include "text/Money.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

__extension__ using Wide = __int128;

Wide checkedProduct(Wide a, Wide b)
{
    Wide result;
    if (__builtin_mul_overflow(a, b, &result)) throw std::overflow_error("exact decimal product too large");
    return result;
}

Wide magnitude(Wide value)
{
    return value < 0 ? -value : value;
}

Wide gcd(Wide a, Wide b)
{
    a = magnitude(a);
    b = magnitude(b);
    while (b != 0)
        a = std::exchange(b, a % b);
    return a == 0 ? 1 : a;
}

// numerator / denominator (denominator > 0) to the nearest whole number, halves away from zero.
Wide roundedQuotient(Wide numerator, Wide denominator)
{
    const Wide quotient = numerator / denominator;
    const Wide rest = magnitude(numerator % denominator);
    if (rest >= denominator - rest) return quotient + (numerator < 0 ? -1 : 1);
    return quotient;
}
} // namespace

template <int Places> std::optional<FixedDecimal<Places>> FixedDecimal<Places>::fromText(QStringView text)
{
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+')) text = text.mid(1);
    const qsizetype point = text.indexOf(u'.');
    QStringView whole = point < 0 ? text : text.left(point);
    const QStringView fraction = point < 0 ? QStringView() : text.mid(point + 1);
    if ((whole.isEmpty() && fraction.isEmpty()) || !std::all_of(whole.begin(), whole.end(), isDigit) ||
        !std::all_of(fraction.begin(), fraction.end(), isDigit))
        return std::nullopt;
    while (whole.startsWith(u'0'))
        whole = whole.mid(1);
    if (whole.size() > MaxWholeDigits) return std::nullopt;

    Scaled value = 0;
    for (QChar c : whole)
        value = value * 10 + c.digitValue();
    for (int i = 0; i < Decimals; ++i)
        value = value * 10 + (i < fraction.size() ? fraction[i].digitValue() : 0);
    if (fraction.size() > Decimals && fraction[Decimals] >= u'5') ++value;
    return fromScaled(negative ? -value : value);
}

template <int Places> QString FixedDecimal<Places>::toString() const
{
    Scaled rest = scaled < 0 ? -scaled : scaled;
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(rest % 10)));
        rest /= 10;
    } while (rest != 0 || digits.size() <= Decimals);
    digits.insert(digits.size() - Decimals, u'.');
    while (digits.endsWith(u'0'))
        digits.chop(1);
    if (digits.endsWith(u'.')) digits.chop(1);
    return scaled < 0 ? u'-' + digits : digits;
}

template class FixedDecimal<4>;
template class FixedDecimal<8>;

Exact::Exact(Wide n, Wide d) : numerator(n), denominator(d)
{
    if (denominator == 0) throw std::domain_error("division by zero");
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const Wide common = gcd(numerator, denominator);
    numerator /= common;
    denominator /= common;
}

Exact::Wide Exact::power10(int exponent)
{
    Wide result = 1;
    for (int i = 0; i < exponent; ++i)
        result = checkedProduct(result, 10);
    return result;
}

Money Exact::convert(int decimals) const
{
    if (decimals < -20 || decimals > Money::Decimals)
        throw std::out_of_range("decimals to convert to lie outside -20..4");
    const Wide whole = decimals >= 0
                           ? roundedQuotient(checkedProduct(numerator, power10(decimals)), denominator)
                           : roundedQuotient(numerator, checkedProduct(denominator, power10(-decimals)));
    const Wide scaled = checkedProduct(whole, power10(Money::Decimals - decimals));
    if (magnitude(scaled) >= power10(Money::MaxWholeDigits + Money::Decimals))
        throw std::overflow_error("converted amount too large");
    return Money::fromScaled(scaled);
}

Decimal Exact::toDecimal() const
{
    const Wide scaled = roundedQuotient(checkedProduct(numerator, power10(Decimal::Decimals)), denominator);
    if (magnitude(scaled) >= power10(Decimal::MaxWholeDigits + Decimal::Decimals))
        throw std::overflow_error("converted value too large");
    return Decimal::fromScaled(scaled);
}

QString Exact::toText(int decimals) const
{
    if (decimals < 0 || decimals > 30) throw std::out_of_range("decimals of a text lie outside 0..30");
    // A decimal fraction is a whole multiple at enough places: no product larger than the result.
    const Wide scale = power10(decimals);
    const Wide scaled = scale % denominator == 0
                            ? checkedProduct(numerator, scale / denominator)
                            : roundedQuotient(checkedProduct(numerator, scale), denominator);
    Wide rest = magnitude(scaled);
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(rest % 10)));
        rest /= 10;
    } while (rest != 0 || digits.size() <= decimals);
    if (decimals > 0) digits.insert(digits.size() - decimals, u'.');
    return scaled < 0 ? u'-' + digits : digits;
}

QString Exact::toShortText(int decimals) const
{
    QString text = toText(decimals);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    return text;
}

Exact Exact::truncated() const
{
    return Exact(numerator / denominator, 1);
}

Exact operator+(const Exact &a, const Exact &b)
{
    const Exact::Wide common = gcd(a.denominator, b.denominator);
    const Exact::Wide scaleA = b.denominator / common, scaleB = a.denominator / common;
    Exact::Wide sum;
    if (__builtin_add_overflow(checkedProduct(a.numerator, scaleA), checkedProduct(b.numerator, scaleB),
                               &sum))
        throw std::overflow_error("exact sum too large");
    return Exact(sum, checkedProduct(a.denominator, scaleA));
}

Exact operator-(const Exact &a, const Exact &b)
{
    return a + -b;
}

std::strong_ordering operator<=>(const Exact &a, const Exact &b)
{
    return (a - b).numerator <=> 0;
}

Exact operator*(const Exact &a, const Exact &b)
{
    // Cross-cancelling first keeps the parts as small as the value allows.
    const Exact::Wide g1 = gcd(a.numerator, b.denominator), g2 = gcd(b.numerator, a.denominator);
    return Exact(checkedProduct(a.numerator / g1, b.numerator / g2),
                 checkedProduct(a.denominator / g2, b.denominator / g1));
}

Exact operator/(const Exact &a, const Exact &b)
{
    if (b.numerator == 0) throw std::domain_error("division by zero");
    return a * Exact(b.denominator, b.numerator);
}
