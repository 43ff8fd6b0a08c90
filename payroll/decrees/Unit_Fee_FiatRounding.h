#pragma once

// The decrees' figures: an amount computed by a formula is kept whole, halves to the even neighbour (the
// decree amounts' rule); a group formula's result is kept whole, halves away from zero (the server's
// round of the old program). Amounts are shown with "," groups and typed with or without them.

#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QString>
#include <optional>

inline Money fRoundHalfEven(const Exact &value)
{
    return fRoundTo(0, value.convert(Money::Decimals));
}

inline Money fRoundHalfAway(const Exact &value)
{
    return value.convert(0);
}

// A typed amount: "" is 0; nullopt when the text is not a number.
inline std::optional<Money> fDecreeAmount(const QString &text)
{
    const QString plain = QString(text).remove(u',').trimmed();
    if (plain.isEmpty()) return Money();
    return Money::fromText(plain);
}

// A stored amount's text as the decree shows it.
inline QString fDecreeAmountText(const QString &stored)
{
    return fFormatNumber(Money::fromText(stored).value_or(Money()));
}
