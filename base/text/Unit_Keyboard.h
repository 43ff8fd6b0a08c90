#pragma once

// Keyboard layouts and the letter forms of typed text.
//
// Layouts are named by their Windows identifiers. There is no portable way to switch the desktop's layout,
// so the service keeps the layout last asked for and reports it; the user's own layout switch still works.

#include <QString>

inline const QString LayoutPersian = QStringLiteral("00000429");
inline const QString LayoutEnglish = QStringLiteral("00000409");

// Makes layout the active keyboard layout of the program.
void pActivateKeyboardLayout(const QString &layout);
// The layout last activated; empty before the first.
QString fActiveKeyboardLayout();

// Typed text in the letter forms the database keeps: the Persian yeh (U+06CC) and the alef maksura
// (U+0649) become the Arabic yeh (U+064A), the Persian kaf (U+06A9) the Arabic kaf (U+0643).
QString fNormalizePersian(QString text);
// Persian (U+06F0-06F9) and Arabic-Indic (U+0660-0669) digits as 0-9: a Persian layout types them on the
// number row, while numbers and dates are kept in Latin digits.
QString fLatinDigits(QString text);
