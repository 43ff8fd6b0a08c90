#pragma once

// The text codes under which elements and pages keep their line styles and font styles.

#include <QFont>
#include <QString>

enum class TLineStyle
{
    lsTop,
    lsBottom,
    lsLeft,
    lsRight,
    lsLeftRight,
    lsTopBottom,
    lsTopLeft,
    lsTopRight,
    lsBottomLeft,
    lsBottomRight,
    lsTopLeftBottomRight,
    lsTopRightBottomLeft,
    lsDblBox,
    lsBox,
    lsNone
};

// The style of a stored line style name, compared exactly; an empty or unknown name reads as "LineH".
TLineStyle fLineStyleCode(const QString &name);
// The name of one of the six stored styles; any other style leaves `current` as it is.
QString fLineStyleName(TLineStyle style, const QString &current = {});

// Font styles as a set: bold 1, italic 2, underline 4, strike-out 8.
enum FontStyleBit
{
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8
};
// The stored name of a set (0 is the empty name). Every set has a name of its own, so a style reads back
// as it was written: all four styles are "BoldItalicUnderLineStrike", bold, italic and strike-out alone
// "BoldItalicStrike".
QString fFontStyleName(int styles);
// The set of a name, compared without regard to case; an empty or unknown name is the empty set.
int fFontStyleCode(const QString &name);
// The set applied to a font, and read from one.
void pApplyFontStyle(QFont &font, int styles);
int fFontStyles(const QFont &font);
