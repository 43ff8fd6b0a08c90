#include "text/Unit_Text.h"

#include <QHash>
#include <algorithm>

QString fVarToStrDef(const QVariant &value, const QString &defaultText)
{
    if (value.isNull()) return defaultText;
    const QString text = value.toString();
    return text.isEmpty() ? defaultText : text;
}

QString fBoolToStr(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString fBoolToStr2(bool value)
{
    return fBoolToStr(value);
}

QString fRemoveSpaces(const QString &text)
{
    return QString(text).remove(u' ');
}

QString fRemoveChar(const QString &text, const QString &character)
{
    return QString(text).remove(character);
}

QString fRemoveWhiteSpace(const QString &text)
{
    // Blanks and control characters are everything up to U+0020.
    const auto blankOrControl = [](QChar c) { return c.unicode() <= 0x20; };
    const auto first = std::find_if_not(text.begin(), text.end(), blankOrControl);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blankOrControl).base();
    QString result = first < last ? QString(first, last - first) : QString();
    result.removeIf(
        [](QChar c) { return c == u'\t' || c == u' ' || c == u'\0' || c == u'\n' || c == u'\r'; });
    return result;
}

QString fPadText(const QString &text, const QString &pad, int side, int length)
{
    if (text.size() >= length) return text;
    const QString padding = pad.repeated(length - text.size());
    return side == 2 ? padding + text : text + padding;
}

QString fLtr(const QString &text)
{
    return QChar(0x2066) + text + QChar(0x2069);
}

namespace {
// Windows-1256 from 0x80 on.
constexpr char16_t Cp1256High[128] = {
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0679, 0x2039, 0x0152,
    0x0686, 0x0698, 0x0688, 0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x06A9, 0x2122,
    0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA, 0x00A0, 0x060C, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x061B, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x061F, 0x06C1,
    0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627, 0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D,
    0x062E, 0x062F, 0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x00D7, 0x0637, 0x0638, 0x0639,
    0x063A, 0x0640, 0x0641, 0x0642, 0x0643, 0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0649, 0x064A, 0x00EE, 0x00EF, 0x064B, 0x064C, 0x064D, 0x064E, 0x00F4,
    0x064F, 0x0650, 0x00F7, 0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2};
} // namespace

QByteArray fToWindows1256(const QString &text)
{
    static const QHash<char16_t, char> reverse = [] {
        QHash<char16_t, char> map;
        for (int i = 0; i < 128; ++i)
            if (Cp1256High[i]) map.insert(Cp1256High[i], char(0x80 + i));
        return map;
    }();
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        char16_t u = ch.unicode();
        if (u == 0x06CC) u = 0x064A; // Persian yeh as the code page's yeh
        if (u < 0x80)
            out += char(u);
        else
            out += reverse.value(u, '?');
    }
    return out;
}

QString fFromWindows1256(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        const auto c = static_cast<unsigned char>(b);
        out += c == 0xED ? QChar(0x06CC) : c < 0x80 ? QChar(c) : QChar(Cp1256High[c - 0x80]);
    }
    return out;
}
