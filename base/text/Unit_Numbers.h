#pragma once

// Amounts in words, number formatting, reading typed numbers and the rounding rules of the modules.
// The decimal separator is always "." and the group separator ",", whatever the system's locale says.
// Double overloads serve float columns; Money overloads serve money columns and keep every digit.

#include "text/Money.h"

#include <QString>
#include <QtGlobal>

class QVariant;

// Persian words of a whole amount given as plain digits ("1234"; a fraction of zeros, as the server writes
// money, is allowed). currency "Rial" appends " ريال ", "Toman" " تومان ", anything else nothing.
// Zero or an empty text give the currency word alone; a text that is not a whole amount gives "".
QString fNumToWords(const QString &digits, const QString &currency);
// The same for an amount that may carry a leading minus sign, as a print's total does: «منفی » before the
// words of what follows the sign ("" where those are "").
QString fSignedNumToWords(const QString &digits, const QString &currency);
// The same in English words; only "Toman" appends a currency word (" Toman ").
QString fNumToWordsEN(const QString &digits, const QString &currency);

// "," groups, the fraction as it is, a minus sign at the end, and "" for zero: -1234.5 gives "1,234.5-".
// Doubles are written with 15 significant digits (whole numbers below 2^53 with all of theirs).
QString fFormatNumber(double number);
QString fFormatNumber(const Money &amount);
QString fFormatInt64(qint64 number);
// "," groups of the amount rounded to a whole number (halves away from zero), a leading minus sign,
// and "" for zero.
QString fFormatThousands(double number);
QString fFormatThousands(const Money &amount);

// A number without groups, as it is edited: "-1234.5", "0.25"; a numeric column's exact text loses the
// trailing zeros of its fraction.
QString fPlainNumber(const QVariant &value);

// A typed number: "," groups are dropped; 0 (or a zero amount) when the text is not a number.
double fStrToNumber(const QString &text);
Money fStrToMoney(const QString &text);
// The text with "." as decimal separator; the program writes and reads numbers with "." only, so the
// text comes back as it is.
QString fLocalDecimal(const QString &text);

// The number rounded at 10^digit (digit -2 keeps two decimals, 3 rounds to thousands), ties to the even
// neighbour. The rounding is done on the decimal digits, so 2.675 rounds to 2.68 at -2 although its
// double lies just below. fRoundText reads its text as a number (0 when it is not one) and writes the
// result in the general form; plain decimal texts keep all their digits.
QString fRoundText(const QString &number, int digit);
double fRoundTo(int digit, double number);
Money fRoundTo(int digit, const Money &amount);
// The whole part plus the whole part of twice the fraction: halves away from zero (-2.5 gives -3).
qint64 fRoundHalf(double number);
// The database server's rounding of the number to digits decimals (numeric rounding: halves away from
// zero). When the server cannot answer, the same rounding is done here.
double fServerRound(double number, int digits);
