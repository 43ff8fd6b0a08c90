#include "items/Unit_Clr_Quantity.h"

namespace {
const Decimal One = *Decimal::fromText(u"1");
const Decimal Hundred = *Decimal::fromText(u"100");

// Rounded once at six places, halves away from zero: the amount routine rounds at four places, so the
// value goes in a hundred times larger and its digits come back two places further right.
Decimal fRounded(const Exact &value)
{
    QString text = (value * Hundred).convert(4).toString();
    const bool negative = text.startsWith(u'-');
    if (negative) text.remove(0, 1);
    const qsizetype point = text.indexOf(u'.');
    QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    QString digits = whole + fraction.leftJustified(4, u'0');
    digits = digits.rightJustified(QuantityDecimals + 1, u'0');
    const QString shifted =
        digits.left(digits.size() - QuantityDecimals) + u'.' + digits.right(QuantityDecimals);
    return *Decimal::fromText(negative ? u'-' + shifted : shifted);
}
} // namespace

UnitQuantities fConvertQuantity(Decimal quantity, bool inMainUnit, const ItemRatio &ratio)
{
    if (inMainUnit) {
        const Decimal second = ratio.hasSecond && !ratio.each.isZero()
                                   ? fRounded(Exact(quantity) * ratio.equal / ratio.each)
                                   : Decimal();
        return {fRounded(Exact(quantity)), second};
    }
    const Decimal primary = ratio.equal.isZero() ? fRounded(Exact(quantity) * ratio.each)
                                                 : fRounded(Exact(quantity) * ratio.each / ratio.equal);
    return {primary, fRounded(Exact(quantity))};
}

Decimal fFixedOther(Decimal quantity, bool inMainUnit, const ItemRatio &ratio)
{
    if (inMainUnit)
        return ratio.hasSecond && !ratio.each.isZero() ? fRounded(Exact(quantity) * ratio.equal / ratio.each)
                                                       : Decimal();
    return fRounded(Exact(quantity) * ratio.each / (ratio.equal.isZero() ? One : ratio.equal));
}

QuantityRange fToleranceRange(Decimal exact, int tolerancePercent)
{
    // x ± x·t/100 as x·(100 ± t)/100, each bound rounded once.
    auto bound = [&](int percent) {
        return fRounded(Exact(exact) * *Decimal::fromText(QString::number(percent)) / Hundred);
    };
    return {bound(100 + tolerancePercent), bound(100 - tolerancePercent)};
}

Decimal fQuantityFromText(const QString &text)
{
    QString plain = text;
    plain.remove(u',').remove(u'٬');
    return Decimal::fromText(plain.trimmed()).value_or(Decimal());
}
