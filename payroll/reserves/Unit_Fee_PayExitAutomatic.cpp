#include "reserves/Unit_Fee_PayExitAutomatic.h"

#include "decrees/Unit_Fee_FiatRounding.h"

namespace FeePayExitAutomatic {

QString fCheck(const Parameters &p)
{
    const Money limit = *Money::fromText(QStringLiteral("10000"));
    const Money one = *Money::fromText(QStringLiteral("1"));
    if (p.payable.isNegative() || limit < p.payable) return QStringLiteral("تعداد روزهای حکم معتبر نیست.");
    if (!(p.payable < one) && !p.itemsChosen) return QStringLiteral("آیتمهای حکم را انتخاب کنید.");
    // A share of the decree needs the days or hours it is for: no division by an empty base.
    if (!(p.payable < one) && !(Money() < p.base))
        return QStringLiteral("مبنای روز/ساعت محاسبه را وارد کنید.");
    if (limit < p.base) return QStringLiteral("مبنای روز/ساعت محاسبه معتبر نیست.");
    if (!p.maximum.isZero() && p.maximum < p.minimum)
        return QStringLiteral("مبلغ حداقل نمی تواند بزرگتر از حداکثر باشد");
    return {};
}

std::optional<Money> fAmount(const Parameters &p, const Money &itemsSum, const Money &tideTotal)
{
    if (!fCheck(p).isEmpty()) return std::nullopt;
    const Money one = *Money::fromText(QStringLiteral("1"));
    Exact total = Exact(p.fixed);
    if (!(p.payable < one)) total = total + Exact(itemsSum) * Exact(p.payable) / Exact(p.base);
    if (Money() < p.countDays) {
        Money days = tideTotal;
        if (Money() < p.maxDays && p.maxDays < tideTotal) days = p.maxDays;
        total = total * Exact(days) / Exact(p.countDays);
    }
    if (Money() < p.minimum && Exact(p.minimum) > total) total = Exact(p.minimum);
    if (Money() < p.maximum && Exact(p.maximum) < total) total = Exact(p.maximum);
    return fRoundHalfEven(total);
}

} // namespace FeePayExitAutomatic
