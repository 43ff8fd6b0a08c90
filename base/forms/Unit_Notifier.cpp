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

QPoint fBalloonPlace(const QWidget *anchor, const QSize &size)
{
    // At the end of the line (left, in a right-to-left window), just below the window when the screen has
    // room, else just above it: a notice over the window would hide its toolbars or its fields.
    const QScreen *screen = anchor && anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
    const QRect free = screen->availableGeometry();
    if (!anchor) return {free.left() + 12, free.bottom() - size.height() - 12};
    const QRect window = anchor->frameGeometry();
    const int left = std::max(free.left(), window.left());
    if (window.bottom() + size.height() + 4 <= free.bottom()) return {left, window.bottom() + 4};
    if (window.top() - size.height() - 4 >= free.top()) return {left, window.top() - size.height() - 4};
    // A window that fills the screen: its lower corner, over the lines rather than the toolbars above them.
    return {left + 12, window.bottom() - size.height() - 12};
}

// A frameless tool-tip window: it never takes the focus from the form being worked in, closes itself after
// the display time or on a click, and goes with the window it stands on.
class BalloonNotice : public QFrame
{
public:
    BalloonNotice(const QString &title, const QString &text, BalloonFlags flags, QWidget *anchor)
        : QFrame(anchor, Qt::ToolTip | Qt::FramelessWindowHint)
    {
        setObjectName(QStringLiteral("BalloonNotice"));
        setAttribute(Qt::WA_DeleteOnClose);
        setAttribute(Qt::WA_ShowWithoutActivating);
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
        textLabel->setMaximumWidth(360);

        auto *texts = new QVBoxLayout;
        texts->addWidget(titleLabel);
        texts->addWidget(textLabel);
        auto *layout = new QHBoxLayout(this);
        layout->addWidget(icon, 0, Qt::AlignTop);
        layout->addLayout(texts, 1);

        adjustSize();
        move(fBalloonPlace(anchor, size()));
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
