#pragma once

// Keyboard layouts and the letter forms of typed text.
//
// Layouts are named by their Windows identifiers. On an X display with setxkbmap the service makes the
// asked layout the first group of the X keyboard (Persian "ir,us", English "us,ir"), so the other stays a
// group switch away; without one (another platform, no setxkbmap, or setxkbmap failed) it only keeps the
// layout last asked for and reports it, and the user switches by hand.

#include <QString>
#include <QStringList>
#include <functional>

inline const QString LayoutPersian = QStringLiteral("00000429");
inline const QString LayoutEnglish = QStringLiteral("00000409");

// Makes layout the active keyboard layout of the program.
void pActivateKeyboardLayout(const QString &layout);
// The layout last activated; empty before the first.
QString fActiveKeyboardLayout();
// True when the last activation switched the X keyboard, false when it only kept the state.
bool fKeyboardLayoutSwitched();

// Runs program with arguments; true when it ended well.
using KeyboardRunner = std::function<bool(const QString &program, const QStringList &arguments)>;
// The runner that switches the X layout, instead of setxkbmap on the X display (tests); an empty runner
// goes back to that one.
void pSetKeyboardRunner(KeyboardRunner runner);

// Typed text in the letter forms the database keeps: the Persian yeh (U+06CC) and the alef maksura
// (U+0649) become the Arabic yeh (U+064A), the Persian kaf (U+06A9) the Arabic kaf (U+0643).
QString fNormalizePersian(QString text);
// Persian (U+06F0-06F9) and Arabic-Indic (U+0660-0669) digits as 0-9: a Persian layout types them on the
// number row, while numbers and dates are kept in Latin digits.
QString fLatinDigits(QString text);
