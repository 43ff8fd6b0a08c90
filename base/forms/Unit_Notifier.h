#pragma once

// Balloon notifications: through the main window's tray icon where the desktop has a tray, otherwise as a
// small self-closing notice inside the active window.

#include <QString>

class QSystemTrayIcon;

// The tray's balloon icons, numbered as the tray numbers them.
enum class BalloonFlags
{
    bfNone = 0,
    bfInfo = 1,
    bfWarning = 2,
    bfError = 3
};

// How long a balloon and the notice stay: long enough to read "اطلاعات ثبت شد.", short enough not to stand
// in the way of the next step.
constexpr int BalloonDisplayMsecs = 3000;

// The main window hands over its tray icon; balloons go through it while it lives.
void pSetBalloonTrayIcon(QSystemTrayIcon *trayIcon);

// Shows one balloon and leaves the tray icon visible; a newer notice replaces an older one. Under the
// scripted responder nothing is shown: the balloon is recorded with kind "Balloon", the title as caption
// and its icon as detail ("Information", "Warning", "Error", or empty).
void pShowBalloon(const QString &title, const QString &text, BalloonFlags flags);
