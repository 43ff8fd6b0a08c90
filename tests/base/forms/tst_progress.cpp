#include "TestDatabase.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Progress.h"

#include <QKeyEvent>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

class tst_Progress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestDatabase::pCreate(); }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void window()
    {
        TForm_Progress form;
        QCOMPARE(form.windowTitle(), QStringLiteral("   لطفا منتظر بمانید ..."));
        QVERIFY(!(form.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(form.size(), QSize(771, 45));
        form.show();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&form, &escape);
        QVERIFY(form.isVisible());
        form.close();
        QVERIFY(!form.isVisible());
    }

    // The bar starts at 0 and reaches its end, the number of rows, as they arrive.
    void rowsMoveTheBar()
    {
        TForm_Progress form;
        form.show();
        QList<int> positions;
        connect(form.ADO_Progress, &ProgressQuery::fetchProgress, this,
                [&] { positions << form.ProgressBar->value(); });
        QVERIFY(form.ADO_Progress->exec(QStringLiteral("SELECT g, 'ردیف ' || g FROM generate_series(1, ?) g"),
                                        {500}));
        QCOMPARE(form.ADO_Progress->rows().size(), size_t(500));
        QCOMPARE(form.ADO_Progress->rows().back().value(1).toString(), QStringLiteral("ردیف 500"));
        QCOMPARE(form.ProgressBar->maximum(), 500);
        QCOMPARE(form.ProgressBar->value(), 500);
        QVERIFY(positions.size() > 10);
        QCOMPARE(positions.first(), 0);
        QVERIFY(std::is_sorted(positions.begin(), positions.end()));
    }

    void statementOnItsOwnConnection()
    {
        ProgressQuery query;
        QVERIFY(query.exec(QStringLiteral("SELECT pg_backend_pid(), ?::text"),
                           {QStringLiteral("x'); DROP TABLE t;--")}));
        QVERIFY(query.rows().at(0).value(0).toInt() !=
                fSqlValue(QStringLiteral("SELECT pg_backend_pid()")).toInt());
        QCOMPARE(query.rows().at(0).value(1).toString(), QStringLiteral("x'); DROP TABLE t;--"));
        QCOMPARE(query.fieldNames().size(), 2);
    }

    void failureIsReported()
    {
        ProgressQuery query;
        QSignalSpy finished(&query, &ProgressQuery::finished);
        QVERIFY(!query.exec(QStringLiteral("SELECT 1 / 0")));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QVERIFY(query.lastError().contains(QStringLiteral("division by zero")));
        QVERIFY(query.rows().empty());
    }

    // The window's thread stays free while the server works, and the caller can stop the statement.
    void cancelAndStayResponsive()
    {
        ProgressQuery query;
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
        timer.start(10);
        QVERIFY(query.start(QStringLiteral("SELECT pg_sleep(60)")));
        QVERIFY(!query.start(QStringLiteral("SELECT 1")));
        QTRY_VERIFY_WITH_TIMEOUT(
            !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE wait_event = 'PgSleep'"
                                       " AND datname = current_database()")),
            10000);
        QTRY_VERIFY(ticks > 3);
        query.cancel();
        QTRY_VERIFY_WITH_TIMEOUT(!query.isRunning(), 10000);
        QVERIFY(!query.succeeded());
        QVERIFY(query.cancelled());
        QVERIFY(query.lastError().contains(QStringLiteral("cancel")));
        // The same query runs the next statement.
        QVERIFY(query.exec(QStringLiteral("SELECT 1")));
        QVERIFY(!query.cancelled());
    }
};

QTEST_MAIN(tst_Progress)
#include "tst_progress.moc"
