#include "TestDatabase.h"
#include "data/Unit_Sql.h"

#include <QTest>

// The saves' tables analysed again once grown (Main.SP_AnalyzeGrownTables), whether the rows grew the table
// or filled again the pages emptied rows left: a clearing vacuumed keeps the table's size, and statistics
// that still count the few rows left then send the look-ups of every later save to an index read whole.
namespace {
bool run(const QString &sql)
{
    if (fExecSQL(sql)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

double counted()
{
    return fSqlValue(QStringLiteral("SELECT reltuples FROM pg_class WHERE oid = 'pg_temp.Tmp_Grown'::regclass"))
        .toDouble();
}
} // namespace

class tst_GrownStatistics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestDatabase::pCreate(); }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void analysedOnceGrown_data()
    {
        QTest::addColumn<int>("before");  // rows written, then analysed
        QTest::addColumn<int>("kept");    // of them, the last ones kept before the vacuum
        QTest::addColumn<int>("written"); // rows written after
        QTest::addColumn<bool>("analysed");
        QTest::newRow("empty, then grown") << 0 << 0 << 5000 << true;
        QTest::newRow("cleared, then written again into its pages") << 5000 << 10 << 4000 << true;
        QTest::newRow("cleared, then a few hundred rows") << 5000 << 10 << 500 << false;
        QTest::newRow("grown less than fourfold") << 3000 << 3000 << 3000 << false;
    }
    void analysedOnceGrown()
    {
        QFETCH(int, before);
        QFETCH(int, kept);
        QFETCH(int, written);
        QFETCH(bool, analysed);
        QVERIFY(run(QStringLiteral("DROP TABLE IF EXISTS pg_temp.Tmp_Grown")));
        QVERIFY(run(QStringLiteral("CREATE TEMP TABLE Tmp_Grown (Key integer, Pad text)")));
        QVERIFY(run(QStringLiteral("INSERT INTO pg_temp.Tmp_Grown SELECT g, repeat('x', 40) FROM "
                                   "generate_series(1, %1) g")
                        .arg(before)));
        QVERIFY(run(QStringLiteral("DELETE FROM pg_temp.Tmp_Grown WHERE Key <= %1").arg(before - kept)));
        // The session's counts reach the statistics once it is idle, here before the next statement: the
        // vacuum's count of the rows left must not be moved by counts sent after it.
        QVERIFY(run(QStringLiteral("SELECT pg_stat_force_next_flush()")));
        QVERIFY(run(QStringLiteral("VACUUM ANALYZE pg_temp.Tmp_Grown")));
        QVERIFY(run(QStringLiteral("INSERT INTO pg_temp.Tmp_Grown SELECT g, repeat('x', 40) FROM "
                                   "generate_series(%1, %2) g")
                        .arg(before + 1)
                        .arg(before + written)));
        QVERIFY(run(QStringLiteral("SELECT pg_stat_force_next_flush()")));
        const double seen = counted();
        QVERIFY(run(QStringLiteral("SELECT Main.SP_AnalyzeGrownTables(ARRAY['pg_temp.Tmp_Grown'::regclass])")));
        // Analysed, the rows are counted as they stand; else the count stays the one analysed before.
        QCOMPARE(counted(), analysed ? double(kept + written) : seen);
    }
};

QTEST_MAIN(tst_GrownStatistics)
#include "tst_grownstatistics.moc"
