#include "text/Unit_Keyboard.h"

#include <QTest>

namespace {
struct Call
{
    QString program;
    QStringList arguments;
};
} // namespace

class tst_Keyboard : public QObject
{
    Q_OBJECT

    QList<Call> calls;
    bool runnerSucceeds = true;

    // Records what would have run instead of touching the developer's layout.
    void useRecorder()
    {
        calls.clear();
        runnerSucceeds = true;
        pSetKeyboardRunner([this](const QString &program, const QStringList &arguments) {
            calls.append({program, arguments});
            return runnerSucceeds;
        });
    }

private Q_SLOTS:
    void cleanup() { pSetKeyboardRunner({}); }

    // Under the offscreen platform there is no X display: the layout is kept and reported only.
    void withoutDisplayKeepsTheState()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
        pSetKeyboardRunner({});
        pActivateKeyboardLayout(LayoutEnglish);
        QCOMPARE(fActiveKeyboardLayout(), LayoutEnglish);
        QVERIFY(!fKeyboardLayoutSwitched());
        pActivateKeyboardLayout(LayoutPersian);
        QCOMPARE(fActiveKeyboardLayout(), LayoutPersian);
        QVERIFY(!fKeyboardLayoutSwitched());
    }

    // The asked layout becomes the first X group, the other stays one group switch away; a layout without
    // an X name is only kept.
    void switchesTheXLayout_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("arguments"); // empty: setxkbmap is not run
        QTest::newRow("Persian") << LayoutPersian << QStringList{"-layout", "ir,us"};
        QTest::newRow("English") << LayoutEnglish << QStringList{"-layout", "us,ir"};
        QTest::newRow("unknown id") << QStringLiteral("00000407") << QStringList{};
        QTest::newRow("shell text is no layout") << QStringLiteral("00000409; rm -rf ~") << QStringList{};
    }
    void switchesTheXLayout()
    {
        QFETCH(QString, layout);
        QFETCH(QStringList, arguments);
        useRecorder();
        pActivateKeyboardLayout(layout);
        QCOMPARE(fActiveKeyboardLayout(), layout);
        QCOMPARE(fKeyboardLayoutSwitched(), !arguments.isEmpty());
        QCOMPARE(calls.size(), arguments.isEmpty() ? 0 : 1);
        if (arguments.isEmpty()) return;
        QCOMPARE(calls[0].program, QStringLiteral("setxkbmap"));
        QCOMPARE(calls[0].arguments, arguments);

        // Asked again, it is switched again: the user may have changed the group by hand.
        pActivateKeyboardLayout(layout);
        QCOMPARE(calls.size(), 2);
    }

    // A failed switch keeps the state, and the program is not started again in this run.
    void failureFallsBackToTheState()
    {
        useRecorder();
        runnerSucceeds = false;
        pActivateKeyboardLayout(LayoutPersian);
        QCOMPARE(fActiveKeyboardLayout(), LayoutPersian);
        QVERIFY(!fKeyboardLayoutSwitched());
        runnerSucceeds = true;
        pActivateKeyboardLayout(LayoutEnglish);
        QCOMPARE(fActiveKeyboardLayout(), LayoutEnglish);
        QVERIFY(!fKeyboardLayoutSwitched());
        QCOMPARE(calls.size(), 1);
    }
};

QTEST_MAIN(tst_Keyboard)
#include "tst_keyboard.moc"
