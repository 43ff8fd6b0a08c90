#include "designer/Unit_Fin_StyleCodes.h"

namespace {
const std::pair<const char *, TLineStyle> LineNames[] = {
    {"LineH", TLineStyle::lsTop},          {"LineV", TLineStyle::lsLeft},
    {"DblLineV", TLineStyle::lsLeftRight}, {"DblLineH", TLineStyle::lsTopBottom},
    {"DblLineBox", TLineStyle::lsDblBox},  {"Box", TLineStyle::lsBox}};

const char *const FontNames[16] = {"",
                                   "Bold",
                                   "Italic",
                                   "BoldItalic",
                                   "UnderLine",
                                   "BoldUnderLine",
                                   "ItalicUnderLine",
                                   "BoldItalicUnderLine",
                                   "StrikeOut",
                                   "BoldStrike",
                                   "ItalicStrike",
                                   "BoldItalicStrike",
                                   "UnderLineStrike",
                                   "BoldStrikeUnderLine",
                                   "ItalicUnderLineStrike",
                                   "BoldItalicUnderLineStrike"};
} // namespace

TLineStyle fLineStyleCode(const QString &name)
{
    for (const auto &[text, style] : LineNames)
        if (name == QLatin1String(text)) return style;
    return TLineStyle::lsTop;
}

QString fLineStyleName(TLineStyle style, const QString &current)
{
    for (const auto &[text, s] : LineNames)
        if (s == style) return QLatin1String(text);
    return current;
}

QString fFontStyleName(int styles)
{
    return styles >= 0 && styles < 16 ? QLatin1String(FontNames[styles]) : QString();
}

int fFontStyleCode(const QString &name)
{
    if (name.isEmpty()) return 0;
    for (int set = 1; set < 16; ++set)
        if (name.compare(QLatin1String(FontNames[set]), Qt::CaseInsensitive) == 0) return set;
    return 0;
}

void pApplyFontStyle(QFont &font, int styles)
{
    font.setBold(styles & fsBold);
    font.setItalic(styles & fsItalic);
    font.setUnderline(styles & fsUnderline);
    font.setStrikeOut(styles & fsStrikeOut);
}

int fFontStyles(const QFont &font)
{
    return (font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) |
           (font.underline() ? fsUnderline : 0) | (font.strikeOut() ? fsStrikeOut : 0);
}
