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
        // The lower corner at the end of the line: left, in a right-to-left window.
        const QRect area = anchor ? QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size())
                                  : QGuiApplication::primaryScreen()->availableGeometry();
        const int margin = 12;
        move(area.left() + margin, area.bottom() - height() - margin);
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
