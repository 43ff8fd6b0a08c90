#pragma once

// An exact amount of a money column (numeric(19,4)). The server hands such values over as decimal text
// (the connections ask for high precision); going through a double would lose digits from about 10^15 on.

#include <QString>
#include <QStringView>
#include <compare>
#include <optional>

class Money
{
public:
    // Ten-thousandths, so the four decimals of the columns are whole; 128 bits keep sums of any realistic
    // amount (up to about 10^34) exact.
    __extension__ using Scaled = __int128;
    static constexpr int Decimals = 4;

    constexpr Money() = default;

    // A plain decimal text: optional sign, digits, optional "." and fraction ("-1234.5000", ".5").
    // Decimals beyond the fourth are rounded half away from zero, as the server stores them.
    // Anything else (blanks, groups, exponents, "NaN", more than 30 whole digits) gives nullopt.
    static std::optional<Money> fromText(QStringView text);

    // The plain decimal text without trailing zeros in the fraction: "-1234.5", "0".
    QString toString() const;

    bool isNegative() const { return scaled < 0; }
    bool isZero() const { return scaled == 0; }

    friend Money operator+(Money a, Money b) { return fromScaled(a.scaled + b.scaled); }
    friend Money operator-(Money a, Money b) { return fromScaled(a.scaled - b.scaled); }
    friend Money operator-(Money a) { return fromScaled(-a.scaled); }
    Money &operator+=(Money other) { return *this = *this + other; }
    Money &operator-=(Money other) { return *this = *this - other; }
    friend bool operator==(const Money &, const Money &) = default;
    friend std::strong_ordering operator<=>(const Money &, const Money &) = default;

private:
    static constexpr Money fromScaled(Scaled value)
    {
        Money m;
        m.scaled = value;
        return m;
    }

    Scaled scaled = 0;
};
