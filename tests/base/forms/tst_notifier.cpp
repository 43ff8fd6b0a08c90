#include "forms/ScriptedResponder.h"
#include "forms/Unit_Notifier.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTest>
#include <memory>

namespace {
QList<QFrame *> visibleNotices()
{
    QList<QFrame *> notices;
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == QStringLiteral("BalloonNotice") && w->isVisible())
            notices << static_cast<QFrame *>(w);
    return notices;
}

QString labelText(const QFrame *notice, const char *name)
{
    return notice->findChild<QLabel *>(QLatin1String(name))->text();
}
} // namespace

class tst_Notifier : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        window = std::make_unique<QWidget>();
        window->setGeometry(100, 100, 640, 480);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup()
    {
        for (QFrame *notice : visibleNotices())
            notice->close();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Inside the window, in its lower corner at the end of the line: a notice never covers another
    // window, and it goes after a short while.
    void noticeStandsInTheActiveWindowWithoutTakingTheFocus()
    {
        pShowBalloon(QStringLiteral("توجه"), QStringLiteral("اطلاعات ثبت شد."), BalloonFlags::bfInfo);
        const QList<QFrame *> notices = visibleNotices();
        QCOMPARE(notices.size(), 1);
        QPointer<QFrame> notice = notices[0];
        QCOMPARE(labelText(notice, "Title"), QStringLiteral("توجه"));
        QCOMPARE(labelText(notice, "Text"), QStringLiteral("اطلاعات ثبت شد."));
        QCOMPARE(notice->layoutDirection(), Qt::RightToLeft);
        QVERIFY(!notice->isWindow());
        QCOMPARE(notice->parentWidget(), window.get());
        QVERIFY(window->rect().contains(notice->geometry()));
        QVERIFY(notice->geometry().top() > window->height() / 2);
        QVERIFY(notice->geometry().left() < window->width() / 2);
        QCOMPARE(QApplication::activeWindow(), window.get());
        QVERIFY(BalloonDisplayMsecs <= 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!notice || !notice->isVisible(), BalloonDisplayMsecs + 2000);
    }

    // A window smaller than the notice keeps it inside.
    void noticeInASmallWindow()
    {
        window->setGeometry(100, 100, 160, 60);
        pShowBalloon(QStringLiteral("توجه"), QStringLiteral("اطلاعات ثبت شد."), BalloonFlags::bfInfo);
        const QList<QFrame *> notices = visibleNotices();
        QCOMPARE(notices.size(), 1);
        QVERIFY(window->rect().contains(notices[0]->geometry()));
    }

    void newerNoticeReplacesTheOlder()
    {
        pShowBalloon(QStringLiteral("توجه"), QStringLiteral("اول"), BalloonFlags::bfInfo);
        pShowBalloon(QStringLiteral("خطا"), QStringLiteral("دوم"), BalloonFlags::bfError);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<QFrame *> notices = visibleNotices();
        QCOMPARE(notices.size(), 1);
        QCOMPARE(labelText(notices[0], "Text"), QStringLiteral("دوم"));
    }

    void clickClosesTheNotice()
    {
        pShowBalloon(QStringLiteral("توجه"), QStringLiteral("متن"), BalloonFlags::bfInfo);
        QPointer<QFrame> notice = visibleNotices().value(0);
        QVERIFY(notice);
        QTest::mouseClick(notice, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!notice);
    }

    void noticeWhenTheDesktopHasNoTray()
    {
        if (QSystemTrayIcon::isSystemTrayAvailable()) QSKIP("this desktop has a tray");
        QSystemTrayIcon trayIcon(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon));
        pSetBalloonTrayIcon(&trayIcon);
        pShowBalloon(QStringLiteral("توجه"), QStringLiteral("متن"), BalloonFlags::bfInfo);
        QCOMPARE(visibleNotices().size(), 1);
    }

    void noticeWithoutAnActiveWindowStandsOnTheScreen()
    {
        window.reset();
        pShowBalloon(QStringLiteral("توجه"), QStringLiteral("متن"), BalloonFlags::bfInfo);
        const QList<QFrame *> notices = visibleNotices();
        QCOMPARE(notices.size(), 1);
        QVERIFY(!notices[0]->parentWidget());
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(notices[0]->geometry()));
    }

    void scriptedResponderRecordsInsteadOfShowing()
    {
        ScriptedResponder::start();
        pShowBalloon(QStringLiteral("خطا"), QStringLiteral("متن"), BalloonFlags::bfError);
        const QList<ShownDialog> shown = ScriptedResponder::shown();
        ScriptedResponder::stop();
        QVERIFY(visibleNotices().isEmpty());
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, QStringLiteral("Balloon"));
        QCOMPARE(shown[0].caption, QStringLiteral("خطا"));
        QCOMPARE(shown[0].text, QStringLiteral("متن"));
        QCOMPARE(shown[0].detail, QStringLiteral("Error"));
    }

private:
    std::unique_ptr<QWidget> window;
};

QTEST_MAIN(tst_Notifier)
#include "tst_notifier.moc"
