#include "forms/Unit_WindowPlaces.h"

#include "data/Unit_Platform.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <algorithm>

namespace {
const char *const PlacedProperty = "WindowPlaced";
const char *const PlacingProperty = "WindowPlacing";

QString fSettingsKey(const QString &key)
{
    return QStringLiteral("WindowPlaces/") + key;
}

// The frame's rectangle lies on one of the screens (a screen taken away since leaves the place unused).
bool fOnAScreen(const QRect &frame)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    return std::any_of(screens.cbegin(), screens.cend(),
                       [&](const QScreen *s) { return s->availableGeometry().contains(frame); });
}

QRect fAvailable(const QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

// The lowest toolbar edge in the upper half of a window, in screen coordinates; the window's top when it
// has none.
int fToolbarBottom(const QWidget *caller)
{
    int bottom = caller->geometry().top();
    const int half = caller->geometry().center().y();
    for (const QToolBar *bar : caller->findChildren<QToolBar *>()) {
        if (!bar->isVisible() || bar->window() != caller) continue;
        const QRect at(bar->mapToGlobal(QPoint(0, 0)), bar->size());
        if (at.top() < half) bottom = std::max(bottom, at.bottom());
    }
    return bottom;
}

class WindowPlaces : public QObject
{
public:
    WindowPlaces(QWidget *mainWindow) : QObject(qApp), mainWindow(mainWindow) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::WindowActivate && watched->isWidgetType()) {
            auto *window = static_cast<QWidget *>(watched);
            if (window->isWindow() && !fModalBox(window)) lastActive = window;
            return false;
        }
        if ((type != QEvent::Show && type != QEvent::Hide && type != QEvent::Resize &&
             type != QEvent::WindowStateChange) ||
            !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (fModalBox(window)) {
            // Every modal window, however it was opened, gets no minimise button before it is mapped; one
            // minimised all the same (a window manager that offers it regardless, and iconifies the whole
            // transient group with it) is given back with its callers, the program never left without a
            // window to answer.
            if (type == QEvent::Show)
                pMakeModalBox(static_cast<QDialog *>(window));
            else if (type == QEvent::WindowStateChange && window->isMinimized())
                QTimer::singleShot(0, window, [window, main = mainWindow] { restore(window, main); });
        }
        if (type == QEvent::WindowStateChange || !placed(window)) return false;
        if (type == QEvent::Show && !window->property(PlacedProperty).toBool()) {
            window->setProperty(PlacedProperty, true);
            place(window);
            // A form that sizes itself as it is shown is placed again at its size, before it is drawn.
            window->setProperty(PlacingProperty, true);
            QTimer::singleShot(0, window, [window] { window->setProperty(PlacingProperty, false); });
        } else if (type == QEvent::Resize && window->property(PlacingProperty).toBool()) {
            place(window);
        } else if (type == QEvent::Hide && window->property(PlacedProperty).toBool() &&
                   !window->isMinimized() && !window->isMaximized()) {
            // The client area's corner, not pos(): a window placed before its frame is known would
            // otherwise creep up by its title bar at every showing.
            UserDefaultsSettings().setValue(fSettingsKey(fWindowPlaceKey(window)),
                                            window->geometry().topLeft());
        }
        return false;
    }

private:
    static bool fModalBox(const QWidget *window)
    {
        return window->isWindow() && window->windowType() == Qt::Dialog && qobject_cast<const QDialog *>(window) &&
               (window->isModal() || window->windowModality() != Qt::NonModal);
    }

    static void restore(QWidget *box, QWidget *mainWindow)
    {
        if (!box->isVisible() || !box->isMinimized()) return;
        for (QWidget *caller = box->parentWidget() ? box->parentWidget()->window() : nullptr; caller;
             caller = caller->parentWidget() ? caller->parentWidget()->window() : nullptr)
            if (caller->isMinimized()) caller->showNormal();
        if (mainWindow && mainWindow->isMinimized()) mainWindow->showNormal();
        box->showNormal();
        box->raise();
        box->activateWindow();
    }

    bool placed(const QWidget *window) const
    {
        if (!window->isWindow() || window == mainWindow || fWindowPlaceKey(window).isEmpty()) return false;
        const Qt::WindowType kind = window->windowType();
        if (kind != Qt::Window && kind != Qt::Dialog) return false;
        // The standard boxes place themselves on their caller.
        return !qobject_cast<const QMessageBox *>(window) && !qobject_cast<const QFileDialog *>(window) &&
               !qobject_cast<const QColorDialog *>(window) && !qobject_cast<const QFontDialog *>(window) &&
               !qobject_cast<const QInputDialog *>(window) && !qobject_cast<const QProgressDialog *>(window);
    }

    void place(QWidget *window) const
    {
        const QSize frame = window->frameGeometry().size().expandedTo(window->size());
        if (const std::optional<QPoint> at = fRememberedWindowPlace(fWindowPlaceKey(window));
            at && fOnAScreen(QRect(*at, frame))) {
            window->setGeometry(QRect(*at, window->size()));
            return;
        }
        const QRect free = fAvailable(window);
        const QWidget *centre = mainWindow && mainWindow->isVisible() ? mainWindow.data() : nullptr;
        QRect target(QPoint(), frame);
        target.moveCenter(centre ? centre->frameGeometry().center() : free.center());
        // A chooser over another form keeps below that form's toolbar.
        const QWidget *caller = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        const bool modal = window->isModal() || window->windowModality() != Qt::NonModal;
        if (modal && caller && caller != mainWindow && caller->isVisible()) {
            const int below = fToolbarBottom(caller) + 4;
            if (target.top() < below && below + frame.height() <= free.bottom()) target.moveTop(below);
        }
        target.moveLeft(
            std::clamp(target.left(), free.left(), std::max(free.left(), free.right() - frame.width())));
        target.moveTop(
            std::clamp(target.top(), free.top(), std::max(free.top(), free.bottom() - frame.height())));
        window->move(target.topLeft());
    }

public:
    QPointer<QWidget> mainWindow;
    // The window the user last worked in, modal boxes aside: a message shown between two boxes, when no
    // window is active, belongs to it, so that closing the message does not bring the main window over it.
    QPointer<QWidget> lastActive;
};

QPointer<WindowPlaces> installed;
} // namespace

void pInstallWindowPlaces(QWidget *mainWindow)
{
    if (installed) {
        qApp->removeEventFilter(installed);
        delete installed;
    }
    installed = new WindowPlaces(mainWindow);
    qApp->installEventFilter(installed);
}

QString fWindowPlaceKey(const QWidget *window)
{
    return window->objectName();
}

std::optional<QPoint> fRememberedWindowPlace(const QString &key)
{
    const QVariant at = UserDefaultsSettings().value(fSettingsKey(key));
    if (!at.isValid() || !at.canConvert<QPoint>()) return std::nullopt;
    return at.toPoint();
}

void pCentreOnCaller(QWidget *box)
{
    const auto usable = [box](QWidget *window) {
        window = window ? window->window() : nullptr;
        return window && window != box && window->isVisible() && !window->isMinimized() ? window : nullptr;
    };
    QWidget *caller = usable(QApplication::activeModalWidget());
    if (!caller) caller = usable(QApplication::activeWindow());
    if (!caller && installed) caller = usable(installed->lastActive);
    if (!caller && installed) caller = usable(installed->mainWindow);
    const QRect free = fAvailable(caller ? caller : box);
    QRect target(QPoint(), box->frameGeometry().size().expandedTo(box->size()));
    target.moveCenter(caller ? caller->frameGeometry().center() : free.center());
    target.moveLeft(
        std::clamp(target.left(), free.left(), std::max(free.left(), free.right() - target.width())));
    target.moveTop(
        std::clamp(target.top(), free.top(), std::max(free.top(), free.bottom() - target.height())));
    box->move(target.topLeft());
    if (!caller) return;
    box->winId();
    if (box->windowHandle() && caller->windowHandle())
        box->windowHandle()->setTransientParent(caller->windowHandle());
}

void pMakeChildWindow(QWidget *form)
{
    if (form->isVisible() || form->windowType() == Qt::Window) return;
    // A dialog is the transient of the main window, and the window manager minimises the two together.
    form->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
}

void pMakeModalBox(QDialog *form)
{
    const Qt::WindowFlags flags = form->windowFlags();
    if (form->windowType() != Qt::Dialog || (flags & (Qt::CustomizeWindowHint | Qt::FramelessWindowHint)))
        return;
    // A form may still be maximised; the standard boxes keep their fixed size.
    const bool standard = qobject_cast<const QMessageBox *>(form) || qobject_cast<const QFileDialog *>(form) ||
                          qobject_cast<const QColorDialog *>(form) || qobject_cast<const QFontDialog *>(form) ||
                          qobject_cast<const QInputDialog *>(form) || qobject_cast<const QProgressDialog *>(form);
    Qt::WindowFlags box = (flags | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint) &
                          ~Qt::WindowMinimizeButtonHint;
    if (!standard) box |= Qt::WindowMaximizeButtonHint;
    if (!form->testAttribute(Qt::WA_WState_Created)) {
        form->setWindowFlags(box);
        return;
    }
    // Created already (it is being shown): setWindowFlags would hide it again, so the flags go straight to
    // its native window, which is not mapped yet.
    form->overrideWindowFlags(box);
    if (QWindow *native = form->windowHandle()) native->setFlags(box);
}
