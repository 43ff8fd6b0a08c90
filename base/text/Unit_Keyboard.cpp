#include "text/Unit_Keyboard.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

namespace {
QString activeLayout;
KeyboardRunner runner;
// False once switching is known not to work in this run.
bool canSwitch = true;
bool lastSwitched = false;

// setxkbmap on the X display, when there is one and the program is installed.
bool fRunSetxkbmap(const QString &program, const QStringList &arguments)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) return false;
    QProcess process;
    process.start(path, arguments);
    return process.waitForFinished(3000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

QStringList fXkbLayouts(const QString &layout)
{
    if (layout == LayoutPersian) return {QStringLiteral("-layout"), QStringLiteral("ir,us")};
    if (layout == LayoutEnglish) return {QStringLiteral("-layout"), QStringLiteral("us,ir")};
    return {};
}
} // namespace

void pActivateKeyboardLayout(const QString &layout)
{
    activeLayout = layout;
    lastSwitched = false;
    const QStringList arguments = fXkbLayouts(layout);
    // Switched every time, as the user may have changed the group by hand since.
    if (!canSwitch || arguments.isEmpty()) return;
    lastSwitched = runner ? runner(QStringLiteral("setxkbmap"), arguments)
                          : fRunSetxkbmap(QStringLiteral("setxkbmap"), arguments);
    // No display, no program, or it refused: only the state is kept from now on.
    if (!lastSwitched) canSwitch = false;
}

QString fActiveKeyboardLayout()
{
    return activeLayout;
}

bool fKeyboardLayoutSwitched()
{
    return lastSwitched;
}

void pSetKeyboardRunner(KeyboardRunner vRunner)
{
    runner = std::move(vRunner);
    canSwitch = true;
    lastSwitched = false;
}

QString fNormalizePersian(QString text)
{
    for (QChar &c : text) {
        if (c == u'\u06CC' || c == u'\u0649')
            c = u'\u064A';
        else if (c == u'\u06A9')
            c = u'\u0643';
    }
    return text;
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
