#include "text/Money.h"

#include <algorithm>

namespace {
constexpr int maxWholeDigits = 30;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
} // namespace

std::optional<Money> Money::fromText(QStringView text)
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
    if (whole.size() > maxWholeDigits) return std::nullopt;

    Scaled value = 0;
    for (QChar c : whole)
        value = value * 10 + c.digitValue();
    for (int i = 0; i < Decimals; ++i)
        value = value * 10 + (i < fraction.size() ? fraction[i].digitValue() : 0);
    if (fraction.size() > Decimals && fraction[Decimals] >= u'5') ++value;
    return fromScaled(negative ? -value : value);
}

QString Money::toString() const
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
