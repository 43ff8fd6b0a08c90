#include "text/Unit_Numbers.h"

#include "data/Unit_Sql.h"

#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// The words of one language; index 0 of the digit tables is the empty word of a zero digit.
struct NumberWords
{
    QStringList units;
    QStringList teens; // 11-19 at 1-9
    QStringList tens;
    QStringList hundreds;
    QStringList scales; // groups 0-4 of three digits
    QString joiner;
};

const NumberWords &persianWords()
{
    static const NumberWords words{
        {QString(), QStringLiteral("يک"), QStringLiteral("دو"), QStringLiteral("سه"), QStringLiteral("چهار"),
         QStringLiteral("پنج"), QStringLiteral("شش"), QStringLiteral("هفت"), QStringLiteral("هشت"),
         QStringLiteral("نه")},
        {QString(), QStringLiteral("يازده"), QStringLiteral("دوازده"), QStringLiteral("سيزده"),
         QStringLiteral("چهارده"), QStringLiteral("پانزده"), QStringLiteral("شانزده"), QStringLiteral("هفده"),
         QStringLiteral("هجده"), QStringLiteral("نوزده")},
        {QString(), QStringLiteral("ده"), QStringLiteral("بيست"), QStringLiteral("سي"), QStringLiteral("چهل"),
         QStringLiteral("پنجاه"), QStringLiteral("شصت"), QStringLiteral("هفتاد"), QStringLiteral("هشتاد"),
         QStringLiteral("نود")},
        {QString(), QStringLiteral("يکصد"), QStringLiteral("دويست"), QStringLiteral("سيصد"),
         QStringLiteral("چهارصد"), QStringLiteral("پانصد"), QStringLiteral("ششصد"), QStringLiteral("هفتصد"),
         QStringLiteral("هشتصد"), QStringLiteral("نهصد")},
        {QString(), QStringLiteral(" هزار "), QStringLiteral(" ميليون "), QStringLiteral(" ميليارد "),
         QStringLiteral(" تیلیارد ")},
        QStringLiteral(" و ")};
    return words;
}

const NumberWords &englishWords()
{
    // The fourth group says " trillion ": without it 10^12 would be spelled as "One".
    static const NumberWords words{
        {QString(), QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three"),
         QStringLiteral("Four"), QStringLiteral("Five"), QStringLiteral("Six"), QStringLiteral("Seven"),
         QStringLiteral("Eight"), QStringLiteral("Nine")},
        {QString(), QStringLiteral("Eleven"), QStringLiteral("Twelve"), QStringLiteral("Thirteen"),
         QStringLiteral("Fourteen"), QStringLiteral("Fifteen"), QStringLiteral("Sixteen"),
         QStringLiteral("Seventeen"), QStringLiteral("Eighteen"), QStringLiteral("Nineteen")},
        {QString(), QStringLiteral("Ten"), QStringLiteral("twenty"), QStringLiteral("thirty"),
         QStringLiteral("forty"), QStringLiteral("fifty"), QStringLiteral("sixty"), QStringLiteral("seventy"),
         QStringLiteral("eighty"), QStringLiteral("ninety")},
        {QString(), QStringLiteral("Onehundred"), QStringLiteral("Twohundred"),
         QStringLiteral("Threehundred"), QStringLiteral("Fourhundred"), QStringLiteral("Fivehundred"),
         QStringLiteral("Sixhundred"), QStringLiteral("Sevenhundred"), QStringLiteral("Eighthundred"),
         QStringLiteral("Ninehundred")},
        {QString(), QStringLiteral(" thousand "), QStringLiteral(" million "), QStringLiteral(" billion "),
         QStringLiteral(" trillion ")},
        QStringLiteral(" And ")};
    return words;
}

// Groups above the last named one stack their names: the fifth is " thousand " + " trillion ".
QString scaleWord(const NumberWords &words, int group)
{
    const int last = int(words.scales.size()) - 1;
    if (group <= last) return words.scales[group];
    return scaleWord(words, group - last).chopped(1) + words.scales[last];
}

bool isPlainDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The digits of a whole amount (plain digits, or digits with a fraction of zeros) without leading zeros,
// which would take the joiner to the front; nullopt for anything else.
std::optional<QStringView> wholeDigits(QStringView text)
{
    const qsizetype point = text.indexOf(u'.');
    QStringView whole = point < 0 ? text : text.left(point);
    const QStringView fraction = point < 0 ? QStringView() : text.mid(point + 1);
    if (!std::all_of(whole.begin(), whole.end(), isPlainDigit) ||
        !std::all_of(fraction.begin(), fraction.end(), [](QChar c) { return c == u'0'; }))
        return std::nullopt;
    while (whole.startsWith(u'0'))
        whole = whole.mid(1);
    return whole;
}

// Built from the right in groups of three, each piece put in front; a joiner stands between every two
// non-zero parts and a group's scale word comes with its first piece when the group is not zero.
QString spelled(const NumberWords &words, QStringView digits)
{
    QString result;
    bool joinerDue = false;
    int group = 0;
    for (qsizetype end = digits.size(); end > 0; end -= 3, ++group) {
        const QStringView part = digits.mid(std::max<qsizetype>(0, end - 3), std::min<qsizetype>(3, end));
        const bool nonZero = std::any_of(part.begin(), part.end(), [](QChar c) { return c != u'0'; });
        bool scaleDue = true;
        const auto put = [&](const QString &word) {
            if (joinerDue) result.prepend(words.joiner);
            joinerDue = false;
            if (scaleDue && nonZero) {
                result.prepend(scaleWord(words, group));
                scaleDue = false;
            }
            result.prepend(word);
        };
        const qsizetype n = part.size();
        const int last = part[n - 1].digitValue();
        const int lastTwo = n >= 2 ? part[n - 2].digitValue() * 10 + last : last;
        if (n >= 2 && lastTwo >= 11 && lastTwo <= 19) {
            put(words.teens[lastTwo - 10]);
            joinerDue = true;
        } else {
            put(words.units[last]);
            joinerDue = last != 0;
            if (n >= 2) {
                const int ten = part[n - 2].digitValue();
                put(words.tens[ten]);
                joinerDue = ten != 0;
            }
        }
        if (n == 3) {
            const int hundred = part[0].digitValue();
            put(words.hundreds[hundred]);
            joinerDue = hundred != 0;
        }
    }
    return result;
}

QString inWords(const NumberWords &words, const QString &digits, const QString &currencyWord)
{
    const std::optional<QStringView> whole = wholeDigits(digits);
    return whole ? spelled(words, *whole) + currencyWord : QString();
}

// An unsigned plain decimal text: "0", "1234", "0.25"; no leading zeros before a digit, no trailing
// zeros after the point.
QString normalized(QString plain)
{
    if (plain.contains(u'.')) {
        while (plain.endsWith(u'0'))
            plain.chop(1);
        if (plain.endsWith(u'.')) plain.chop(1);
    }
    qsizetype zeros = 0;
    while (zeros + 1 < plain.size() && plain[zeros] == u'0' && plain[zeros + 1] != u'.')
        ++zeros;
    return plain.mid(zeros);
}

// The plain text of |number| in the general form: 15 significant digits, but never an exponent, and a
// whole number that a double holds exactly with all its digits.
QString generalText(double number)
{
    const double magnitude = std::fabs(number);
    if (!std::isfinite(magnitude)) return QString::number(magnitude);
    if (magnitude < 0x1p53 && magnitude == std::trunc(magnitude)) return QString::number(qint64(magnitude));
    const QString scientific = QString::number(magnitude, 'e', 14); // d.dddddddddddddde±xx
    const qsizetype e = scientific.indexOf(u'e');
    const QString mantissa = scientific.left(e).remove(u'.');
    const int exponent = scientific.mid(e + 1).toInt();
    if (exponent < 0) return normalized(QStringLiteral("0.") + QString(-exponent - 1, u'0') + mantissa);
    const QString padded = mantissa.leftJustified(exponent + 1, u'0');
    return normalized(padded.left(exponent + 1) + u'.' + padded.mid(exponent + 1));
}

enum class Ties
{
    ToEven,
    AwayFromZero
};

// An unsigned plain decimal text rounded at 10^digit, exactly; "inf" and "nan" pass unchanged.
QString roundedPlain(const QString &plain, int digit, Ties ties)
{
    if (plain.isEmpty() || !(plain[0] == u'.' || isPlainDigit(plain[0]))) return plain;
    const qsizetype point = plain.indexOf(u'.');
    // Padding on both sides gives at least one kept digit and one digit after the rounding place.
    const QString whole = QString(std::max(digit, 0) + 1, u'0') + (point < 0 ? plain : plain.left(point));
    const QString fraction =
        (point < 0 ? QString() : plain.mid(point + 1)) + QString(std::max(-digit, 0) + 1, u'0');
    const QString digits = whole + fraction;
    const qsizetype kept = whole.size() - digit;
    QString result = digits.left(kept);
    const QChar next = digits[kept];
    const bool restNonZero =
        std::any_of(digits.begin() + kept + 1, digits.end(), [](QChar c) { return c != u'0'; });
    const bool lastOdd = result.back().digitValue() % 2 == 1;
    if (next > u'5' || (next == u'5' && (ties == Ties::AwayFromZero || restNonZero || lastOdd))) {
        qsizetype i = result.size() - 1;
        for (; result[i] == u'9'; --i)
            result[i] = u'0';
        result[i] = QChar(result[i].unicode() + 1);
    }
    if (digit >= 0) return normalized(result + QString(digit, u'0'));
    return normalized(result.left(result.size() + digit) + u'.' + result.right(-digit));
}

QString signedText(const QString &plain, bool negative)
{
    return negative && plain != u'0' ? u'-' + plain : plain;
}

// A plain decimal text with its sign; nullopt for anything else.
std::optional<std::pair<QString, bool>> plainNumber(const QString &text)
{
    const bool negative = text.startsWith(u'-');
    const QStringView unsignedText = QStringView(text).mid(negative || text.startsWith(u'+') ? 1 : 0);
    const qsizetype point = unsignedText.indexOf(u'.');
    const QStringView whole = point < 0 ? unsignedText : unsignedText.left(point);
    const QStringView fraction = point < 0 ? QStringView() : unsignedText.mid(point + 1);
    const auto digitsOnly = [](QStringView s) { return std::all_of(s.begin(), s.end(), isPlainDigit); };
    if ((whole.isEmpty() && fraction.isEmpty()) || !digitsOnly(whole) || !digitsOnly(fraction))
        return std::nullopt;
    return std::pair{normalized(unsignedText.toString()), negative};
}

QString grouped(const QString &wholeDigits)
{
    QString result = wholeDigits;
    for (qsizetype i = result.size() - 3; i > 0; i -= 3)
        result.insert(i, u',');
    return result;
}

// The shared form of fFormatNumber: groups, "" for a whole part of 0, the minus sign at the end.
QString amountText(const QString &plain, bool negative)
{
    const qsizetype point = plain.indexOf(u'.');
    const QString whole = point < 0 ? plain : plain.left(point);
    const QString rest = point < 0 ? QString() : plain.mid(point);
    return (whole == u'0' ? QString() : grouped(whole)) + rest + (negative ? QStringLiteral("-") : QString());
}

QString thousandsText(const QString &plain, bool negative)
{
    const QString whole = roundedPlain(plain, 0, Ties::AwayFromZero);
    if (whole == u'0') return QString();
    return (negative ? QStringLiteral("-") : QString()) + grouped(whole);
}

QString unsignedMoney(const Money &amount)
{
    const QString text = amount.toString();
    return amount.isNegative() ? text.mid(1) : text;
}

} // namespace

QString fNumToWords(const QString &digits, const QString &currency)
{
    QString currencyWord;
    if (currency == u"Rial")
        currencyWord = QStringLiteral(" ريال ");
    else if (currency == u"Toman")
        currencyWord = QStringLiteral(" تومان ");
    return inWords(persianWords(), digits, currencyWord);
}

QString fSignedNumToWords(const QString &digits, const QString &currency)
{
    if (!digits.startsWith(u'-')) return fNumToWords(digits, currency);
    const QString words = fNumToWords(digits.mid(1), currency);
    return words.isEmpty() ? words : QStringLiteral("منفی ") + words;
}

QString fNumToWordsEN(const QString &digits, const QString &currency)
{
    return inWords(englishWords(), digits, currency == u"Toman" ? QStringLiteral(" Toman ") : QString());
}

QString fFormatNumber(double number)
{
    return amountText(generalText(number), number < 0);
}

QString fFormatNumber(const Money &amount)
{
    return amountText(unsignedMoney(amount), amount.isNegative());
}

QString fFormatInt64(qint64 number)
{
    const quint64 magnitude = number < 0 ? 0 - quint64(number) : quint64(number);
    return amountText(QString::number(magnitude), number < 0);
}

QString fFormatThousands(double number)
{
    return thousandsText(generalText(number), number < 0);
}

QString fFormatThousands(const Money &amount)
{
    return thousandsText(unsignedMoney(amount), amount.isNegative());
}

double fStrToNumber(const QString &text)
{
    bool ok = false;
    const double number = fLocalDecimal(QString(text).remove(u',')).toDouble(&ok);
    return ok && std::isfinite(number) ? number : 0;
}

Money fStrToMoney(const QString &text)
{
    return Money::fromText(fLocalDecimal(QString(text).remove(u',')).trimmed()).value_or(Money());
}

QString fLocalDecimal(const QString &text)
{
    return text;
}

QString fRoundText(const QString &number, int digit)
{
    Q_ASSERT(digit >= -20 && digit <= 20);
    std::optional<std::pair<QString, bool>> plain = plainNumber(number);
    if (!plain) {
        bool ok = false;
        const double value = number.toDouble(&ok);
        ok = ok && std::isfinite(value);
        plain = std::pair{generalText(ok ? value : 0), ok && value < 0};
    }
    return signedText(roundedPlain(plain->first, digit, Ties::ToEven), plain->second);
}

double fRoundTo(int digit, double number)
{
    Q_ASSERT(digit >= -20 && digit <= 20);
    return signedText(roundedPlain(generalText(number), digit, Ties::ToEven), number < 0).toDouble();
}

Money fRoundTo(int digit, const Money &amount)
{
    Q_ASSERT(digit >= -20 && digit <= 20);
    // Throws rather than wraps when the rounded amount outgrows Money.
    return Money::fromText(
               signedText(roundedPlain(unsignedMoney(amount), digit, Ties::ToEven), amount.isNegative()))
        .value();
}

qint64 fRoundHalf(double number)
{
    const double whole = std::trunc(number);
    return qint64(whole) + qint64(std::trunc(2 * (number - whole)));
}

double fServerRound(double number, int digits)
{
    const QString text = signedText(generalText(number), number < 0);
    try {
        QSqlQuery query = fOpenQuery(QStringLiteral("SELECT round(CAST(? AS numeric), ?)"), {text, digits});
        bool ok = false;
        const double rounded = query.next() ? query.value(0).toString().toDouble(&ok) : 0;
        if (ok) return rounded;
    } catch (const SqlError &) {
    }
    // The server did not answer with a number: its rounding, done here.
    return signedText(roundedPlain(generalText(number), -digits, Ties::AwayFromZero), number < 0).toDouble();
}

QString fPlainNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        QString text = fFormatNumber(value.toDouble()).remove(u',');
        const bool negative = text.endsWith(u'-');
        if (negative) text.chop(1);
        if (text.isEmpty() || text.startsWith(u'.')) text.prepend(u'0');
        return negative ? u'-' + text : text;
    }
    case QMetaType::QString: { // exact decimal text of a numeric column
        QString text = value.toString();
        if (text.contains(u'.')) {
            while (text.endsWith(u'0'))
                text.chop(1);
            if (text.endsWith(u'.')) text.chop(1);
        }
        return text;
    }
    default:
        return value.toString();
    }
}
