#pragma once

// Exact decimal numbers of the numeric columns: amounts (Money, numeric(19,4)) and rates and quantities
// (Decimal, numeric(19,8)). The server hands such values over as decimal text (the connections ask for
// high precision); going through a double would lose digits from about 10^15 on.
//
// An amount computed from a rate or a quantity is an Exact (the product or quotient carried without any
// rounding) until convert() rounds it once to the decimals the caller keeps, as the server's round() on
// numeric does. None of these types converts from or to a floating-point number.

#include <QString>
#include <QStringView>
#include <compare>
#include <optional>

class Exact;

template <int Places> class FixedDecimal
{
public:
    // Units of the last decimal place; 128 bits keep sums of any realistic amount exact.
    __extension__ using Scaled = __int128;
    static constexpr int Decimals = Places;
    static constexpr int MaxWholeDigits = 34 - Places;

    constexpr FixedDecimal() = default;

    // A plain decimal text: optional sign, digits, optional "." and fraction ("-1234.5000", ".5").
    // Decimals beyond the last place are rounded half away from zero, as the server stores them.
    // Anything else (blanks, groups, exponents, "NaN", more than MaxWholeDigits whole digits) gives nullopt.
    static std::optional<FixedDecimal> fromText(QStringView text);

    // The plain decimal text without trailing zeros in the fraction: "-1234.5", "0".
    QString toString() const;

    bool isNegative() const { return scaled < 0; }
    bool isZero() const { return scaled == 0; }

    friend FixedDecimal operator+(FixedDecimal a, FixedDecimal b) { return fromScaled(a.scaled + b.scaled); }
    friend FixedDecimal operator-(FixedDecimal a, FixedDecimal b) { return fromScaled(a.scaled - b.scaled); }
    friend FixedDecimal operator-(FixedDecimal a) { return fromScaled(-a.scaled); }
    FixedDecimal &operator+=(FixedDecimal other) { return *this = *this + other; }
    FixedDecimal &operator-=(FixedDecimal other) { return *this = *this - other; }
    friend bool operator==(const FixedDecimal &, const FixedDecimal &) = default;
    friend std::strong_ordering operator<=>(const FixedDecimal &, const FixedDecimal &) = default;

private:
    friend class Exact;

    static constexpr FixedDecimal fromScaled(Scaled value)
    {
        FixedDecimal m;
        m.scaled = value;
        return m;
    }

    Scaled scaled = 0;
};

using Money = FixedDecimal<4>;
using Decimal = FixedDecimal<8>;

// A product or quotient of amounts, rates and quantities, held as an exact fraction. Results too large
// for 128 bits throw std::overflow_error; a division by zero throws std::domain_error.
class Exact
{
public:
    template <int Places>
    Exact(FixedDecimal<Places> value) : Exact(value.scaled, power10(Places)) // reduced, as == needs
    {
    }

    // The value rounded once at 10^-decimals (0 keeps whole rials, -3 rounds to thousands), halves away
    // from zero. decimals lies in -20..Money::Decimals; anything else throws std::out_of_range.
    Money convert(int decimals) const;
    // The value rounded once at Decimal's last place, halves away from zero.
    Decimal toDecimal() const;
    // The whole part, cut toward zero (a division of whole numbers that keeps no fraction).
    Exact truncated() const;
    // The plain decimal text with exactly `decimals` places (0..30), rounded once there, halves away from
    // zero: "-12.50" for two places. A value that rounds to zero has no sign.
    QString toText(int decimals) const;
    // The same without trailing zeros in the fraction: "-12.5", "3".
    QString toShortText(int decimals) const;
    bool isNegative() const { return numerator < 0; }
    bool isZero() const { return numerator == 0; }

    friend Exact operator+(const Exact &a, const Exact &b);
    friend Exact operator-(const Exact &a, const Exact &b);
    friend Exact operator-(const Exact &a) { return Exact(-a.numerator, a.denominator); }
    friend Exact operator*(const Exact &a, const Exact &b);
    friend Exact operator/(const Exact &a, const Exact &b);
    friend bool operator==(const Exact &, const Exact &) = default; // both are kept reduced
    friend std::strong_ordering operator<=>(const Exact &a, const Exact &b);

private:
    __extension__ using Wide = __int128;
    Exact(Wide n, Wide d);
    static Wide power10(int exponent);

    Wide numerator;
    Wide denominator; // always positive
};

Exact operator+(const Exact &a, const Exact &b);
Exact operator-(const Exact &a, const Exact &b);
Exact operator*(const Exact &a, const Exact &b);
Exact operator/(const Exact &a, const Exact &b);
std::strong_ordering operator<=>(const Exact &a, const Exact &b);
