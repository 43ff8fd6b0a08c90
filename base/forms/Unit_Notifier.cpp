#include "forms/Unit_Notifier.h"

#include "forms/ScriptedResponder.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QPointer<QSystemTrayIcon> balloonTrayIcon;

struct BalloonIcon
{
    const char *name;
    QStyle::StandardPixmap picture;
};

// By the flag's number; bfNone has no icon.
const BalloonIcon balloonIcons[] = {{"", QStyle::SP_CustomBase},
                                    {"Information", QStyle::SP_MessageBoxInformation},
                                    {"Warning", QStyle::SP_MessageBoxWarning},
                                    {"Error", QStyle::SP_MessageBoxCritical}};

const BalloonIcon &iconOf(BalloonFlags flags)
{
    return balloonIcons[static_cast<int>(flags)];
}

QPoint fScreenPlace(const QSize &size)
{
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    return {free.left() + 12, free.bottom() - size.height() - 12};
}

// A small notice inside the window it stands on (in its lower corner at the end of the line, the left in a
// right-to-left window), so it never covers another window; it closes itself after the display time or on
// a click and never takes the focus from the form being worked in. Without a window to stand on it is a
// tool-tip window in the screen's corner.
class BalloonNotice : public QFrame
{
public:
    BalloonNotice(const QString &title, const QString &text, BalloonFlags flags, QWidget *anchor)
        : QFrame(anchor, anchor ? Qt::Widget : Qt::ToolTip | Qt::FramelessWindowHint)
    {
        setObjectName(QStringLiteral("BalloonNotice"));
        setAttribute(Qt::WA_DeleteOnClose);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
        setLayoutDirection(Qt::RightToLeft);
        setFrameShape(QFrame::Box);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::ToolTipBase);

        auto *icon = new QLabel(this);
        if (flags != BalloonFlags::bfNone)
            icon->setPixmap(style()->standardIcon(iconOf(flags).picture).pixmap(24, 24));

        auto *titleLabel = new QLabel(title, this);
        titleLabel->setObjectName(QStringLiteral("Title"));
        titleLabel->setTextFormat(Qt::PlainText);
        QFont bold = titleLabel->font();
        bold.setBold(true);
        titleLabel->setFont(bold);

        auto *textLabel = new QLabel(text, this);
        textLabel->setObjectName(QStringLiteral("Text"));
        textLabel->setTextFormat(Qt::PlainText);
        textLabel->setWordWrap(true);
        // One line where it fits: a wrapping label alone would take the narrowest width it can.
        const int widest = anchor ? std::clamp(anchor->width() - 60, 80, 360) : 360;
        textLabel->setMaximumWidth(widest);
        textLabel->setMinimumWidth(std::min(widest, textLabel->fontMetrics().horizontalAdvance(text) + 4));

        auto *texts = new QVBoxLayout;
        texts->addWidget(titleLabel);
        texts->addWidget(textLabel);
        auto *layout = new QHBoxLayout(this);
        layout->addWidget(icon, 0, Qt::AlignTop);
        layout->addLayout(texts, 1);

        adjustSize();
        if (anchor) {
            resize(std::min(width(), anchor->width()), std::min(height(), anchor->height()));
            move(std::min(12, anchor->width() - width()), std::max(0, anchor->height() - height() - 12));
            raise();
        } else {
            move(fScreenPlace(size()));
        }
        QTimer::singleShot(BalloonDisplayMsecs, this, &QWidget::close);
    }

protected:
    void mousePressEvent(QMouseEvent *) override { close(); }
};

QPointer<BalloonNotice> currentNotice;
} // namespace

void pSetBalloonTrayIcon(QSystemTrayIcon *trayIcon)
{
    balloonTrayIcon = trayIcon;
}

void pShowBalloon(const QString &title, const QString &text, BalloonFlags flags)
{
    if (ScriptedResponder::active()) {
        ScriptedResponder::note(
            {QStringLiteral("Balloon"), title, text, QString::fromLatin1(iconOf(flags).name), {}, {}});
        return;
    }
    if (balloonTrayIcon && QSystemTrayIcon::isSystemTrayAvailable()) {
        balloonTrayIcon->setVisible(true);
        balloonTrayIcon->showMessage(title, text, static_cast<QSystemTrayIcon::MessageIcon>(flags),
                                     BalloonDisplayMsecs);
        return;
    }
    if (currentNotice) currentNotice->close();
    currentNotice = new BalloonNotice(title, text, flags, QApplication::activeWindow());
    currentNotice->show();
}
