#include "text/Unit_Keyboard.h"

#include <QGuiApplication>
#include <QTest>

class tst_Keyboard : public QObject
{
    Q_OBJECT

    QStringList names;
    int locked = 0;
    QList<int> locks;
    bool lockTakes = true;

    // An X keyboard with the given groups, recording the locks asked of it instead of touching the
    // developer's keyboard.
    void useGroups(const QStringList &groupNames, int lockedGroup)
    {
        names = groupNames;
        locked = lockedGroup;
        locks.clear();
        lockTakes = true;
        pSetKeyboardGroups({[this] { return names; }, [this] { return locked; },
                            [this](int group) {
                                locks << group;
                                if (lockTakes) locked = group;
                                return lockTakes;
                            }});
    }

private Q_SLOTS:
    void cleanup() { pSetKeyboardGroups({}); }

    // Under the offscreen platform there is no X display: the layout is kept and reported only.
    void withoutDisplayKeepsTheState()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
        pSetKeyboardGroups({});
        pActivateKeyboardLayout(LayoutEnglish);
        QCOMPARE(fActiveKeyboardLayout(), LayoutEnglish);
        QVERIFY(!fKeyboardLayoutSwitched());
        pActivateKeyboardLayout(LayoutPersian);
        QCOMPARE(fActiveKeyboardLayout(), LayoutPersian);
        QVERIFY(!fKeyboardLayoutSwitched());
    }

    // The group named for the layout is locked, only when another one is; a layout the keyboard has no
    // group for, or one without a name, is only kept.
    void locksTheGroup_data()
    {
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<int>("locked");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QList<int>>("locks");
        QTest::addColumn<bool>("switched");
        const QStringList usIr{"English (US)", "Persian"};
        QTest::newRow("Persian") << usIr << 0 << LayoutPersian << QList<int>{1} << true;
        QTest::newRow("English") << usIr << 1 << LayoutEnglish << QList<int>{0} << true;
        QTest::newRow("already Persian") << usIr << 1 << LayoutPersian << QList<int>{} << true;
        QTest::newRow("Persian first")
            << QStringList{"Persian", "English (US)"} << 1 << LayoutPersian << QList<int>{0} << true;
        QTest::newRow("no Persian group")
            << QStringList{"English (US)"} << 0 << LayoutPersian << QList<int>{} << false;
        QTest::newRow("unknown id") << usIr << 0 << QStringLiteral("00000407") << QList<int>{} << false;
        QTest::newRow("shell text is no layout")
            << usIr << 0 << QStringLiteral("00000409; rm -rf ~") << QList<int>{} << false;
    }
    void locksTheGroup()
    {
        QFETCH(QStringList, groups);
        QFETCH(int, locked);
        QFETCH(QString, layout);
        QFETCH(QList<int>, locks);
        QFETCH(bool, switched);
        useGroups(groups, locked);
        pActivateKeyboardLayout(layout);
        QCOMPARE(fActiveKeyboardLayout(), layout);
        QCOMPARE(fKeyboardLayoutSwitched(), switched);
        QCOMPARE(this->locks, locks);
        // Asked again while its group stays locked, nothing more is done.
        pActivateKeyboardLayout(layout);
        QCOMPARE(this->locks, locks);
    }

    // The user changed the group by hand since: the next activation locks it again.
    void lockedAgainAfterAChangeByHand()
    {
        useGroups({"English (US)", "Persian"}, 0);
        pActivateKeyboardLayout(LayoutPersian);
        locked = 0;
        pActivateKeyboardLayout(LayoutPersian);
        QCOMPARE(locks, (QList<int>{1, 1}));
        QVERIFY(fKeyboardLayoutSwitched());
    }

    // A lock that does not take keeps the state and says so.
    void refusedLockKeepsTheState()
    {
        useGroups({"English (US)", "Persian"}, 0);
        lockTakes = false;
        pActivateKeyboardLayout(LayoutPersian);
        QCOMPARE(fActiveKeyboardLayout(), LayoutPersian);
        QVERIFY(!fKeyboardLayoutSwitched());
    }
};

QTEST_MAIN(tst_Keyboard)
#include "tst_keyboard.moc"
