#pragma once

// The exact decimal numbers of statement amounts: an exact value (the project's Exact) with the count of
// decimal digits it is written with, so 1.50 stays 1.50 beside 1.5, and a sum has the digit count of its
// longest item. A number without a value stands for an element that has none; a sum leaves it out.
//
// Texts are plain decimals only: an optional sign, digits, an optional point and digits ("12", "-3.75",
// ".5", "+3.5"). Refused, with a Persian message: anything else (blanks, a second point as in "1.2.3",
// letters, groups, exponents), a negative zero ("-0", "-0.00"), more than 19 whole digits or 18 decimals.
// A zero never carries a sign, also as a sum (5 + (-5) is 0).

#include "text/Money.h"

#include <QList>
#include <QString>
#include <optional>

class TBigFloat
{
public:
    TBigFloat() = default; // no value

    static std::optional<TBigFloat> StrToBigFloat(QStringView text, QString *error = nullptr);
    // An amount of four decimals with its trailing zeros dropped: 12.5000 has one digit, 7 none.
    static TBigFloat CurrToBigFloat(const Money &value);
    static TBigFloat fromInteger(qint64 value);
    static TBigFloat fromExact(const Exact &value, int decimalCount);

    bool hasValue() const { return m_value.has_value(); }
    bool isNegative() const { return m_value && m_value->isNegative(); }
    int decimalCount() const { return m_decimals; }
    // The value; zero for a number without one.
    Exact value() const;
    // The digits after the point, most significant first, as many as decimalCount.
    QList<int> decimalDigits() const;
    // "-" for a negative value, the whole part, and "." with every digit when there are digits: "2.50".
    // Empty for a number without a value.
    QString BigFloatToStr() const;
    // "." and every digit ("." and "50" for 2.50); empty without digits.
    QString GetBigFloatDecimal() const;
    // The magnitude's whole part in digits ("1234" for -1234.5).
    QString integerDigits() const;

private:
    std::optional<Exact> m_value;
    int m_decimals = 0;
};

// A list of numbers summed exactly; numbers without a value are kept out. The sum has the greatest digit
// count of its values and no value when none of them had one. A sum beyond the exact range throws
// std::overflow_error.
class TBigFloatCollection
{
public:
    void AddBigFloat(const TBigFloat &value);
    // Appends the number of the text; false (with the message) when the text is refused.
    bool AddStrBigFloat(QStringView text, QString *error = nullptr);
    TBigFloat GetSum() const;
    const QList<TBigFloat> &BigFloatList() const { return m_values; }

private:
    QList<TBigFloat> m_values;
};

// The text without its trailing "0" characters: 0.500 gives 0.5, 12.0 gives "12.", .000 gives ".".
QString fTrimTrailingZeros(const QString &text);
