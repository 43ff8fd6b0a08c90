#include "designer/Unit_Fin_BigFloat.h"

#include <algorithm>

namespace {
constexpr int MaxWholeDigits = 19;
constexpr int MaxDecimals = 18;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

Exact powerOfTen(int exponent)
{
    return Exact(Money::fromText(QString(QString(u'1') + QString(exponent, u'0'))).value());
}
} // namespace

std::optional<TBigFloat> TBigFloat::StrToBigFloat(QStringView text, QString *error)
{
    const auto refuse = [&](const QString &message) -> std::optional<TBigFloat> {
        if (error) *error = message;
        return std::nullopt;
    };
    const bool negative = text.startsWith(u'-');
    QStringView rest = negative || text.startsWith(u'+') ? text.mid(1) : text;
    const qsizetype point = rest.indexOf(u'.');
    QStringView whole = point < 0 ? rest : rest.left(point);
    const QStringView fraction = point < 0 ? QStringView() : rest.mid(point + 1);
    if ((whole.isEmpty() && fraction.isEmpty()) || !std::all_of(whole.begin(), whole.end(), isDigit) ||
        !std::all_of(fraction.begin(), fraction.end(), isDigit))
        return refuse(QStringLiteral("«%1» عدد نیست: فقط رقم، یک ممیز و علامت منفی در آغاز پذیرفته است.")
                          .arg(text.toString()));
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole = whole.mid(1);
    if (whole.size() > MaxWholeDigits || fraction.size() > MaxDecimals)
        return refuse(QStringLiteral("«%1» بیش از %2 رقم صحیح یا %3 رقم اعشار دارد.")
                          .arg(text.toString())
                          .arg(MaxWholeDigits)
                          .arg(MaxDecimals));
    Exact value(Money::fromText(whole.isEmpty() ? QStringView(u"0") : whole).value());
    try {
        if (!fraction.isEmpty())
            value = value + Exact(Money::fromText(fraction).value()) / powerOfTen(int(fraction.size()));
        value.toText(int(fraction.size()));
    } catch (const std::exception &) {
        return refuse(QStringLiteral("«%1» بیش از اندازه بزرگ است.").arg(text.toString()));
    }
    if (negative && value.isZero())
        return refuse(QStringLiteral("«%1» صفر منفی است؛ صفر را بی علامت بنویسید.").arg(text.toString()));
    return fromExact(negative ? -value : value, int(fraction.size()));
}

TBigFloat TBigFloat::CurrToBigFloat(const Money &value)
{
    const QString text = value.toString(); // trailing zeros already dropped
    const qsizetype point = text.indexOf(u'.');
    return fromExact(Exact(value), point < 0 ? 0 : int(text.size() - point - 1));
}

TBigFloat TBigFloat::fromInteger(qint64 value)
{
    return fromExact(Exact(Money::fromText(QString::number(value)).value()), 0);
}

TBigFloat TBigFloat::fromExact(const Exact &value, int decimalCount)
{
    TBigFloat b;
    b.m_value = value;
    b.m_decimals = decimalCount;
    return b;
}

Exact TBigFloat::value() const
{
    return m_value ? *m_value : Exact(Money());
}

QString TBigFloat::BigFloatToStr() const
{
    return m_value ? m_value->toText(m_decimals) : QString();
}

QString TBigFloat::GetBigFloatDecimal() const
{
    if (!m_value || m_decimals == 0) return {};
    const QString text = m_value->toText(m_decimals);
    return text.mid(text.indexOf(u'.'));
}

QList<int> TBigFloat::decimalDigits() const
{
    QList<int> digits;
    for (QChar c : GetBigFloatDecimal().mid(1))
        digits << c.digitValue();
    return digits;
}

QString TBigFloat::integerDigits() const
{
    QString text = m_value ? m_value->toText(m_decimals) : QStringLiteral("0");
    if (text.startsWith(u'-')) text.remove(0, 1);
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? text : text.left(point);
}

void TBigFloatCollection::AddBigFloat(const TBigFloat &value)
{
    m_values << value;
}

bool TBigFloatCollection::AddStrBigFloat(QStringView text, QString *error)
{
    const std::optional<TBigFloat> value = TBigFloat::StrToBigFloat(text, error);
    if (value) m_values << *value;
    return value.has_value();
}

TBigFloat TBigFloatCollection::GetSum() const
{
    std::optional<Exact> sum;
    int decimals = 0;
    for (const TBigFloat &v : m_values) {
        if (!v.hasValue()) continue;
        sum = sum ? *sum + v.value() : v.value();
        decimals = std::max(decimals, v.decimalCount());
    }
    return sum ? TBigFloat::fromExact(*sum, decimals) : TBigFloat();
}

QString fTrimTrailingZeros(const QString &text)
{
    QString result = text;
    while (result.endsWith(u'0'))
        result.chop(1);
    return result;
}
