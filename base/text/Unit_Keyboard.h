#pragma once

// Keyboard layouts and the letter forms of typed text.
//
// Layouts are named by their Windows identifiers. On an X display the service locks the X keyboard group
// whose name is the asked layout's (Persian or English), through XKB and only when another group is
// locked, so nothing runs on a focus change and keys typed meanwhile are not lost. Without an X display,
// or when the keyboard has no group for the layout, it only keeps the layout last asked for and reports
// it, and the user switches by hand.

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

// The X keyboard's groups as the service reads and locks them: the groups' names in order (none without
// an X keyboard), the locked group, and a lock that says whether it took. Tests set their own; empty
// functions go back to the display's XKB.
struct KeyboardGroups
{
    std::function<QStringList()> names;
    std::function<int()> locked;
    std::function<bool(int group)> lock;
};
void pSetKeyboardGroups(KeyboardGroups groups);

// Typed text in the letter forms the database keeps: the Persian yeh (U+06CC) and the alef maksura
// (U+0649) become the Arabic yeh (U+064A), the Persian kaf (U+06A9) the Arabic kaf (U+0643).
QString fNormalizePersian(QString text);
// The two lists of SQL's translate(column, ...) that fold a column as fNormalizePersian folds text.
QString fSqlPersianForms();
// Persian (U+06F0-06F9) and Arabic-Indic (U+0660-0669) digits as 0-9: a Persian layout types them on the
// number row, while numbers and dates are kept in Latin digits.
QString fLatinDigits(QString text);
