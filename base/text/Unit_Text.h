#pragma once

// Small text routines shared by every module.

#include <QByteArray>
#include <QString>
#include <QVariant>

// A left-to-right piece (a path, a server name) isolated so that it reads as typed inside a Persian line.
QString fLtr(const QString &text);
// The variant's text, or defaultText when it is null or an empty text.
QString fVarToStrDef(const QVariant &value, const QString &defaultText);
// "1" for true, "0" for false (both names are in use).
QString fBoolToStr(bool value);
QString fBoolToStr2(bool value);
// The text without blanks.
QString fRemoveSpaces(const QString &text);
// The text without any occurrence of character (a one-character text).
QString fRemoveChar(const QString &text, const QString &character);
// The text without leading and trailing blanks and control characters, then without any tab, blank, NUL,
// line feed or carriage return inside.
QString fRemoveWhiteSpace(const QString &text);
// A text shorter than length gets pad added (length - its length) times, in front when side is 2 and at
// the end otherwise; a longer text comes back unchanged. fPadText("7", "0", 2, 2) gives "07".
QString fPadText(const QString &text, const QString &pad, int side, int length);
// The text in Windows-1256, Persian yeh written as Arabic yeh (0xED) and keheh as 0x98; a character the
// code page lacks becomes "?".
QByteArray fToWindows1256(const QString &text);
// Windows-1256 read back, its yeh as the Persian one.
QString fFromWindows1256(const QByteArray &bytes);
