#include "TestDatabase.h"
#include "UserRoles.h"

#include <QTest>

using namespace UserRoles;

// The receiving schedule's rule, "every n days / n weeks" between two times of the day.
class tst_Schedules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestDatabase::pCreate(); }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void open_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("every");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("at");
        QTest::addColumn<bool>("open");
        // From Wednesday 2025-01-01.
        QTest::newRow("daily, inside") << 1 << 1 << "08:00"
                                       << "17:00"
                                       << "2025-01-05 09:30" << true;
        QTest::newRow("daily, at the end") << 1 << 1 << "08:00"
                                           << "17:00"
                                           << "2025-01-05 17:00" << false;
        QTest::newRow("daily, at the start") << 1 << 1 << "08:00"
                                             << "17:00"
                                             << "2025-01-05 08:00" << true;
        QTest::newRow("every 3 days, on the third") << 1 << 3 << "08:00"
                                                    << "17:00"
                                                    << "2025-01-04 10:00" << true;
        QTest::newRow("every 3 days, between") << 1 << 3 << "08:00"
                                               << "17:00"
                                               << "2025-01-05 10:00" << false;
        QTest::newRow("weekly, a week on") << 2 << 1 << "08:00"
                                           << "17:00"
                                           << "2025-01-08 10:00" << true;
        QTest::newRow("weekly, another day") << 2 << 1 << "08:00"
                                             << "17:00"
                                             << "2025-01-09 10:00" << false;
        QTest::newRow("every 2 weeks, one week on") << 2 << 2 << "08:00"
                                                    << "17:00"
                                                    << "2025-01-08 10:00" << false;
        QTest::newRow("every 2 weeks, two weeks on") << 2 << 2 << "08:00"
                                                     << "17:00"
                                                     << "2025-01-15 10:00" << true;
        QTest::newRow("past midnight, after it") << 1 << 2 << "22:00"
                                                 << "02:00"
                                                 << "2025-01-04 01:00" << true;
        QTest::newRow("past midnight, the day after") << 1 << 2 << "22:00"
                                                      << "02:00"
                                                      << "2025-01-05 01:00" << false;
        QTest::newRow("before the start date") << 1 << 1 << "00:00"
                                               << "23:59"
                                               << "2024-12-31 10:00" << false;
        QTest::newRow("no schedule") << 0 << 1 << "00:00"
                                     << "23:59"
                                     << "2025-01-05 10:00" << false;
    }
    void open()
    {
        QFETCH(int, kind);
        QFETCH(int, every);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, at);
        QFETCH(bool, open);
        QCOMPARE(fValue(QStringLiteral("SELECT Rep.Fun_ScheduleOpen(?, ?, '2025-01-01', ?::time, ?::time, "
                                       "?::timestamp)"),
                        {kind, every, from, to, at}),
                 open ? QStringLiteral("true") : QStringLiteral("false"));
    }
};

QTEST_MAIN(tst_Schedules)
#include "tst_schedules.moc"
