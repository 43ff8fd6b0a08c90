#include "text/Unit_Keyboard.h"

#include <algorithm>

#include <QGuiApplication>
#include <QRegularExpression>
// Xlib's macros clash with Qt's names: this unit is kept out of the unity batches.
#include <X11/XKBlib.h>

namespace {
QString activeLayout;
KeyboardGroups groups;
bool lastSwitched = false;

Display *fDisplay()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

QStringList fXkbGroupNames()
{
    Display *display = fDisplay();
    if (!display) return {};
    QStringList names;
    XkbDescPtr keyboard = XkbAllocKeyboard();
    if (!keyboard) return {};
    if (XkbGetControls(display, XkbGroupsWrapMask, keyboard) == Success &&
        XkbGetNames(display, XkbGroupNamesMask, keyboard) == Success)
        for (int i = 0; i < keyboard->ctrls->num_groups; ++i) {
            char *name =
                keyboard->names->groups[i] ? XGetAtomName(display, keyboard->names->groups[i]) : nullptr;
            names << QString::fromUtf8(name);
            if (name) XFree(name);
        }
    XkbFreeKeyboard(keyboard, 0, True);
    return names;
}

int fXkbLockedGroup()
{
    Display *display = fDisplay();
    XkbStateRec state;
    if (!display || XkbGetState(display, XkbUseCoreKbd, &state) != Success) return -1;
    return state.locked_group;
}

bool fXkbLockGroup(int group)
{
    Display *display = fDisplay();
    if (!display || !XkbLockGroup(display, XkbUseCoreKbd, static_cast<unsigned>(group))) return false;
    XFlush(display);
    return true;
}

// The X group names a layout goes by (XKB's own names of the "ir" and "us" layouts among them).
QRegularExpression fGroupName(const QString &layout)
{
    if (layout == LayoutPersian)
        return QRegularExpression(QStringLiteral("persian|farsi|iran"),
                                  QRegularExpression::CaseInsensitiveOption);
    if (layout == LayoutEnglish)
        return QRegularExpression(QStringLiteral("english"), QRegularExpression::CaseInsensitiveOption);
    return {};
}
} // namespace

void pActivateKeyboardLayout(const QString &layout)
{
    activeLayout = layout;
    lastSwitched = false;
    const QRegularExpression wanted = fGroupName(layout);
    if (wanted.pattern().isEmpty()) return;
    const QStringList names = groups.names ? groups.names() : fXkbGroupNames();
    int group = -1;
    for (int i = 0; i < names.size() && group < 0; ++i)
        if (wanted.match(names[i]).hasMatch()) group = i;
    if (group < 0) return;
    // Locked only when another group is: a lock changes nothing the user is typing.
    const int locked = groups.locked ? groups.locked() : fXkbLockedGroup();
    lastSwitched = locked == group || (groups.lock ? groups.lock(group) : fXkbLockGroup(group));
}

QString fActiveKeyboardLayout()
{
    return activeLayout;
}

bool fKeyboardLayoutSwitched()
{
    return lastSwitched;
}

void pSetKeyboardGroups(KeyboardGroups vGroups)
{
    groups = std::move(vGroups);
    lastSwitched = false;
}

QString fNormalizePersian(QString text)
{
    // A text without the Persian forms is given back shared, without a copy: searches fold every row.
    const auto persian = [](QChar c) { return c == u'\u06CC' || c == u'\u0649' || c == u'\u06A9'; };
    const qsizetype first = std::find_if(text.cbegin(), text.cend(), persian) - text.cbegin();
    if (first == text.size()) return text;
    for (QString::iterator c = text.begin() + first; c != text.end(); ++c) {
        if (*c == u'\u06CC' || *c == u'\u0649')
            *c = u'\u064A';
        else if (*c == u'\u06A9')
            *c = u'\u0643';
    }
    return text;
}

QString fSqlPersianForms()
{
    return QStringLiteral("U&'\\06CC\\0649\\06A9', U&'\\064A\\064A\\0643'");
}

QString fLatinDigits(QString text)
{
    for (QChar &c : text) {
        if (c >= u'\u06F0' && c <= u'\u06F9')
            c = QChar(u'0' + (c.unicode() - 0x06F0));
        else if (c >= u'\u0660' && c <= u'\u0669')
            c = QChar(u'0' + (c.unicode() - 0x0660));
    }
    return text;
}
