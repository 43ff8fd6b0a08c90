#pragma once

// Quantities of an item in its two units: Each of the main unit equal Equal of the second unit. Every
// figure is exact (Decimal) and rounded once, to six places, where it is stored or shown.

#include "text/Money.h"

struct ItemRatio
{
    Decimal each;
    Decimal equal;
    bool hasSecond = false;
};

struct UnitQuantities
{
    Decimal primary;
    Decimal second;
};

struct QuantityRange
{
    Decimal upper;
    Decimal lower;
    bool contains(Decimal value) const { return lower <= value && value <= upper; }
};

// The decimals quantities in two units keep.
constexpr int QuantityDecimals = 6;

// A quantity entered in the main unit (inMainUnit) or in the second one, in both units: the second unit's
// figure is 0 for an item without one; from the second unit an Equal of 0 takes the quantity times Each.
UnitQuantities fConvertQuantity(Decimal quantity, bool inMainUnit, const ItemRatio &ratio);
// The other unit's exact figure of a quantity, as the two-unit window shows it: main to second only for an
// item with a second unit (else 0); second to main with an Equal of 0 counted as 1.
Decimal fFixedOther(Decimal quantity, bool inMainUnit, const ItemRatio &ratio);
// The allowed range around an exact figure: the figure plus and minus tolerance percent of it.
QuantityRange fToleranceRange(Decimal exact, int tolerancePercent);
// A number typed or stored as text ("1,250", "0.5"); 0 when it is not a number.
Decimal fQuantityFromText(const QString &text);
