#include "text/Unit_Text.h"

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
