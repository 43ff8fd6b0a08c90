#include "TestDatabase.h"
#include "TestMain.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/ScriptedResponder.h"

#include <QApplication>
#include <QProcess>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <functional>
#include <iostream>
#include <latch>
#include <optional>
#include <thread>

namespace {
const QString RangeMessage = QStringLiteral("سریال بزرگتر از سریال پایان است.");
const QString SaverSwitch = QStringLiteral("--saver");

QSqlDatabase mainDb()
{
    return QSqlDatabase::database(Connection::Main, false);
}

TransactionState mainState()
{
    return fTransactionState(mainDb());
}

QString counterOf(const QString &table)
{
    return fSqlValue(
        QStringLiteral("SELECT MaxPK FROM Main.Tbl_GeneratePK WHERE Company = 1 AND SchemaName = "
                       "'dbo' AND TableName = lower(?)"),
        {table});
}

// A saver of its own process: takes the next code of dbo.Tbl_Code inside a transaction, writes it,
// commits and prints it.
int runSaver(const QString &database)
{
    ConnectionTarget target;
    target.ServerName = qEnvironmentVariable("PGHOST");
    target.UserName = QStringLiteral("postgres");
    target.DataBaseName = database;
    if (!fOpenConnection(Connection::Main, target).isEmpty()) return 2;
    pCreateQuery(Session.SharedQuery);
    try {
        pBeginTrans(true, QStringLiteral("dbo"), {});
        const qint64 value =
            fNextFieldValue(QStringLiteral("dbo.Tbl_Code"), QStringLiteral("Code"), {}, false);
        pExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_Code (RecNo, Company, Code) VALUES (?, 1, ?)"),
                 {value, QString::number(value)});
        pCommitTrans(true);
        std::cout << value;
    } catch (const SqlError &e) {
        std::cerr << e.what();
        return 1;
    }
    Session.SharedQuery.reset();
    return 0;
}
} // namespace

class tst_Transactions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        for (const char *table : {"Tbl_Key", "Tbl_Busy", "Tbl_Plain"})
            QVERIFY(fExecSQL(QStringLiteral("CREATE TABLE dbo.%1 (RecNo integer, Company integer, "
                                            "PRIMARY KEY (Company, RecNo))")
                                 .arg(QLatin1String(table))));
        // Codes kept as text, without a unique index, so that only the routine keeps two savers apart.
        QVERIFY(fExecSQL(QStringLiteral(
            "CREATE TABLE dbo.Tbl_Code (RecNo integer, Company integer, Code varchar(20), Kind integer)")));
        for (const char *publisher : {"5", "6", "7"})
            QVERIFY(
                fExecSQL(QStringLiteral("CREATE TABLE Rep.Tbl_LogData_12_1_%1 (RecNo integer PRIMARY KEY, "
                                        "RefRecNo integer, ServerCode smallint NOT NULL, PublisherCode "
                                        "smallint NOT NULL, SchemaName varchar(10) NOT NULL, TableName "
                                        "varchar(100) NOT NULL, CreateDate timestamp(3) NOT NULL, "
                                        "IndexTrg smallint NOT NULL, RunScript text NOT NULL)")
                             .arg(QLatin1String(publisher))));
        QVERIFY(fExecSQL(QStringLiteral("INSERT INTO Main.Tbl_DicTable VALUES (1, 'dbo', "
                                        "'Tbl_Main_DefineUser'), (2, 'Clr', 'Tbl_Other'), "
                                        "(3, 'dbo', 'Tbl_Unpublished')")));
        QVERIFY(fExecSQL(
            QStringLiteral("INSERT INTO Rep.Tbl_DefinePublisher VALUES (1, 1, 5), (2, 1, 6), (3, 1, 7)")));
        QVERIFY(
            fExecSQL(QStringLiteral("INSERT INTO Rep.Tbl_TablePublisher VALUES (1, 1, 1, 1), (2, 1, 2, 1), "
                                    "(3, 1, 3, 2)")));
    }
    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }
    void init()
    {
        Session.CompanyCode = 1;
        ScriptedResponder::clear();
    }
    void cleanup()
    {
        if (mainState() != TransactionState::None) mainDb().rollback();
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM Rep.Tbl_DefineServer")));
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM dbo.Tbl_Plain")));
    }

    void keyTakenInRolledBackTransactionStaysUsed()
    {
        pBeginTrans(true, QStringLiteral("dbo"), QStringLiteral("Tbl_Key"));
        const int key = fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Key"));
        pExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_Key VALUES (?, 1)"), {key});
        pRollbackTrans(true);
        QCOMPARE(mainState(), TransactionState::None);
        QVERIFY(fSqlIsEmpty(QStringLiteral("SELECT 1 FROM dbo.Tbl_Key WHERE RecNo = ?"), {key}));
        QVERIFY(fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Key")) > key);
    }

    // The commit lets go of its locks before the disk holds it, but the caller hears of it only after: by
    // then the server's log is flushed past the commit.
    void commitIsOnDiskWhenReported_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("transaction scope") << "scope";
        QTest::newRow("CommitTrans") << "CommitTrans";
        QTest::newRow("one statement sent with its commit") << "one statement";
    }
    void commitIsOnDiskWhenReported()
    {
        QFETCH(QString, how);
        QVERIFY(fExecSQL(QStringLiteral("SET synchronous_commit = on")));
        QString written;
        if (how == QLatin1String("one statement")) {
            const PgResult r = fExecCommitted(
                mainDb(),
                QStringLiteral(
                    "WITH i AS (INSERT INTO dbo.Tbl_Plain (RecNo, Company) VALUES (?, 1) RETURNING 1) "
                    "SELECT pg_current_wal_insert_lsn()::text FROM i"),
                {1});
            QVERIFY2(r.ok(), qPrintable(r.error()));
            written = r.text(0, 0);
        } else {
            std::optional<TransactionScope> transaction;
            if (how == QLatin1String("scope"))
                transaction.emplace();
            else
                pBeginTrans(true, {}, {});
            pExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_Plain (RecNo, Company) VALUES (1, 1)"));
            written = fSqlValue(QStringLiteral("SELECT pg_current_wal_insert_lsn()::text"));
            if (transaction)
                transaction->commit();
            else
                pCommitTrans(true);
        }
        const QString flushed = fSqlValue(QStringLiteral("SELECT pg_current_wal_flush_lsn()::text"));
        QVERIFY(fExecSQL(QStringLiteral("RESET synchronous_commit")));
        QCOMPARE(mainState(), TransactionState::None);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM dbo.Tbl_Plain")), QStringLiteral("1"));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT ?::pg_lsn > ?::pg_lsn"), {flushed, written}),
                 QStringLiteral("true"));
    }

    // Keys written by other means (imports, rows received from another server) are never handed out again.
    void firstKeyIsAboveTheCompanysKeys_data()
    {
        QTest::addColumn<QString>("companyType");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("firstKey");
        QTest::newRow("empty table") << "integer"
                                     << "" << 1;
        QTest::newRow("largest key") << "integer"
                                     << "(5, 1), (40, 1)" << 41;
        QTest::newRow("other company ignored") << "integer"
                                               << "(9000, 2), (3, 1)" << 4;
        QTest::newRow("company kept as text") << "varchar(10)"
                                              << "(9000, '2'), (12, '1')" << 13;
    }
    void firstKeyIsAboveTheCompanysKeys()
    {
        QFETCH(QString, companyType);
        QFETCH(QString, rows);
        QFETCH(int, firstKey);
        QVERIFY(fExecSQL(
            QStringLiteral("CREATE TABLE dbo.Tbl_First (RecNo integer, Company %1)").arg(companyType)));
        if (!rows.isEmpty()) QVERIFY(fExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_First VALUES ") + rows));
        QCOMPARE(fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_First")), firstKey);
        QCOMPARE(fGeneratePK(QStringLiteral("DBO"), QStringLiteral("tbl_first")), firstKey + 1);
        QVERIFY(fExecSQL(QStringLiteral("DROP TABLE dbo.Tbl_First")));
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM Main.Tbl_GeneratePK WHERE TableName = 'tbl_first'")));
    }

    void keyOfAMissingTableIsAnError_data()
    {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QString>("table");
        QTest::newRow("missing") << "dbo"
                                 << "Tbl_Missing";
        QTest::newRow("injection") << "dbo"
                                   << "Tbl_Key; DROP TABLE dbo.Tbl_Key";
        QTest::newRow("no RecNo") << "Main"
                                  << "Tbl_GeneratePK";
    }
    void keyOfAMissingTableIsAnError()
    {
        QFETCH(QString, schema);
        QFETCH(QString, table);
        QVERIFY_THROWS_EXCEPTION(SqlError, fGeneratePK(schema, table));
        QVERIFY(fColumnExists(QStringLiteral("Tbl_Key")));
    }

    // Several users at once, each on a connection of its own, from a table without a counter yet.
    void concurrentCallersNeverShareAKey()
    {
        pCheckKeysFromClients(6, 40, 1, [](const QSqlDatabase &db, int, int) {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("SELECT Main.SP_GeneratePK(1, 'dbo', 'Tbl_Busy')")) || !q.next())
                throw SqlError(q.lastError().text());
            return QList<int>{q.value(0).toInt()};
        });
    }

    // Eight clients take blocks of keys at once, from a table whose keys were written without the counter:
    // no key is handed out twice, and none lies at or below the table's largest.
    void blocksFromManyClientsNeverOverlap()
    {
        QVERIFY(fExecSQL(QStringLiteral("CREATE TABLE dbo.Tbl_Blocks (RecNo integer, Company integer)")));
        QVERIFY(fExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_Blocks VALUES (3, 1), (700, 1), (90000, 2)")));
        pCheckKeysFromClients(8, 30, 701, [](const QSqlDatabase &db, int client, int call) {
            const int count = 1 + (client + call) % 5;
            const int first = fTakeKeys(db, 1, QStringLiteral("dbo"), QStringLiteral("Tbl_Blocks"), count);
            QList<int> keys;
            for (int k = 0; k < count; ++k)
                keys << first + k;
            return keys;
        });
        QVERIFY(fExecSQL(QStringLiteral("DROP TABLE dbo.Tbl_Blocks")));
    }

    // Keys served from sessions' blocks, some taken in transactions that roll back, beside keys taken
    // from the counter itself: no key that reached a committed write is handed out again, also of a block
    // given back by a rollback, nor one at or below the table's largest.
    void keysFromSessionBlocksNeverOverlap()
    {
        QVERIFY(fExecSQL(QStringLiteral("CREATE TABLE dbo.Tbl_Blocked (RecNo integer, Company integer)")));
        QVERIFY(fExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_Blocked VALUES (1200, 1)")));
        pCheckKeysFromClients(
            8, 40, 1201,
            [](const QSqlDatabase &db, int client, int call) {
                const int count = 1 + (client * 7 + call) % 600;
                if (client == 0) {
                    const int first =
                        fTakeKeys(db, 1, QStringLiteral("dbo"), QStringLiteral("Tbl_Blocked"), count);
                    QList<int> keys;
                    for (int k = 0; k < count; ++k)
                        keys << first + k;
                    return keys;
                }
                return fTakenKeys(
                    db, QStringLiteral("SELECT Main.Fun_TakeKeysByBlock(1, 'dbo', 'Tbl_Blocked', %1)").arg(count),
                    count, call % 3 == 1);
            },
            false);
        QVERIFY(fExecSQL(QStringLiteral("DROP TABLE dbo.Tbl_Blocked")));
    }

    // Keys of two tables taken at once (the voucher save's header and lines) beside the second table's
    // taken alone, from a block or from the counter, some in transactions that roll back: none of the
    // second table's keys that reached a commit is handed out twice, nor one at or below its largest.
    void keysOfTwoTablesAtOnceNeverOverlap()
    {
        QVERIFY(fExecSQL(QStringLiteral("CREATE TABLE dbo.Tbl_BlockedHead (RecNo integer, Company integer); "
                                        "CREATE TABLE dbo.Tbl_BlockedLines (RecNo integer, Company integer)")));
        QVERIFY(fExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_BlockedLines VALUES (500, 1)")));
        pCheckKeysFromClients(
            8, 40, 501,
            [](const QSqlDatabase &db, int client, int call) {
                const int count = 1 + (client * 7 + call) % 600;
                if (client == 0)
                    return fKeysFrom(
                        fTakeKeys(db, 1, QStringLiteral("dbo"), QStringLiteral("Tbl_BlockedLines"), count), count);
                const QString take =
                    client == 1 ? QStringLiteral("SELECT Main.Fun_TakeKeysByBlock(1, 'dbo', 'Tbl_BlockedLines', %1)")
                                : QStringLiteral("SELECT (Main.Fun_TakeKeyBlocks(1, 'dbo', ARRAY['Tbl_BlockedHead', "
                                                 "'Tbl_BlockedLines'], ARRAY[1, %1]))[2]");
                return fTakenKeys(db, take.arg(count), count, call % 3 == 1);
            },
            false);
        QVERIFY(fExecSQL(QStringLiteral("DROP TABLE dbo.Tbl_BlockedHead, dbo.Tbl_BlockedLines")));
    }

    // A replicated database takes its keys inside this server's range, above the keys already there, and
    // refuses a block that would pass the range's end; the replication's own log tables take no range.
    void keysStayInsideTheServerRange()
    {
        QVERIFY(fExecSQL(QStringLiteral("CREATE TABLE dbo.Tbl_Ranged (RecNo integer, Company integer)")));
        QVERIFY(fExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_Ranged VALUES (10, 1), (5003, 1), (9000, 1)")));
        QVERIFY(fExecSQL(
            QStringLiteral("INSERT INTO Main.Tbl_GeneratePK VALUES (1, 'dbo', 'tbl_ranged', 9000)")));
        QVERIFY(
            fExecSQL(QStringLiteral("INSERT INTO Rep.Tbl_DefineServer VALUES (1, 1, 12, 1, 1, 5001, 5010)")));
        pBeginTrans(true, QStringLiteral("dbo"), QStringLiteral("Tbl_Ranged"));
        pRollbackTrans(true);
        QCOMPARE(fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Ranged"), 4), 5004);
        QVERIFY_THROWS_EXCEPTION(SqlError,
                                 fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Ranged"), 4));
        QCOMPARE(fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Ranged"), 3), 5008);
        QVERIFY_THROWS_EXCEPTION(SqlError, fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Ranged")));
        QVERIFY(fExecSQL(QStringLiteral("UPDATE Rep.Tbl_DefineServer SET Active = 0")));
        QCOMPARE(fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Ranged")), 5011);
        pBeginTrans(true, QStringLiteral("dbo"), QStringLiteral("Tbl_Ranged"));
        pRollbackTrans(true);
        QCOMPARE(fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Ranged")), 9001);
        QVERIFY(fExecSQL(QStringLiteral("DROP TABLE dbo.Tbl_Ranged")));
    }

    // The counter ends at or above the largest key, and never goes back.
    void beginRepairsTheCounter_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("counterBefore"); // -1: none yet
        QTest::addColumn<QString>("counterAfter");
        QTest::newRow("no counter") << "Tbl_Plain" << -1 << "40";
        QTest::newRow("counter behind") << "Tbl_Plain" << 10 << "40";
        QTest::newRow("counter ahead") << "Tbl_Plain" << 90 << "90";
        QTest::newRow("no table: no repair") << "" << -1 << "";
    }
    void beginRepairsTheCounter()
    {
        QFETCH(QString, table);
        QFETCH(int, counterBefore);
        QFETCH(QString, counterAfter);
        QVERIFY(fExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_Plain VALUES (7, 1), (40, 1), (500, 2)")));
        if (counterBefore >= 0)
            QVERIFY(
                fExecSQL(QStringLiteral("INSERT INTO Main.Tbl_GeneratePK VALUES (1, 'dbo', 'tbl_plain', ?)"),
                         {counterBefore}));
        pBeginTrans(true, QStringLiteral("dbo"), table);
        QCOMPARE(mainState(), TransactionState::Open);
        pRollbackTrans(true);
        QCOMPARE(counterOf(QStringLiteral("Tbl_Plain")), counterAfter);
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM dbo.Tbl_Plain")));
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM Main.Tbl_GeneratePK WHERE TableName = 'tbl_plain'")));
    }

    void inactiveCallsLeaveTheTransactionAlone()
    {
        pBeginTrans(false, QStringLiteral("dbo"), QStringLiteral("Tbl_Plain"));
        QCOMPARE(mainState(), TransactionState::None);
        QCOMPARE(counterOf(QStringLiteral("Tbl_Plain")), QString());

        pBeginTrans(true, QStringLiteral("dbo"), {});
        pExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_Plain VALUES (1, 1)"));
        pRollbackTrans(false);
        pCommitTrans(false);
        QCOMPARE(mainState(), TransactionState::Open);
        pCommitTrans(true);
        QCOMPARE(mainState(), TransactionState::None);
        QVERIFY(!fSqlIsEmpty(QStringLiteral("SELECT 1 FROM dbo.Tbl_Plain WHERE RecNo = 1")));
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM dbo.Tbl_Plain")));
    }

    // One transaction at a time, and a commit never reports work as kept that was not.
    void misuseReachesTheCaller()
    {
        pBeginTrans(true, QStringLiteral("dbo"), {});
        QVERIFY_THROWS_EXCEPTION(SqlError, pBeginTrans(true, QStringLiteral("dbo"), {}));
        QCOMPARE(mainState(), TransactionState::Open);
        pRollbackTrans(true);

        QVERIFY_THROWS_EXCEPTION(SqlError, pCommitTrans(true));

        pBeginTrans(true, QStringLiteral("dbo"), {});
        pExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_Plain VALUES (2, 1)"));
        QSqlQuery raw(mainDb());
        QVERIFY(!raw.exec(QStringLiteral("SELECT 1/0")));
        QCOMPARE(mainState(), TransactionState::Failed);
        QVERIFY_THROWS_EXCEPTION(SqlError, pCommitTrans(true));
        QCOMPARE(mainState(), TransactionState::None);
        QVERIFY(fSqlIsEmpty(QStringLiteral("SELECT 1 FROM dbo.Tbl_Plain")));
        QVERIFY(ScriptedResponder::shown().isEmpty());

        // The caller's handler rolls back what the server has already ended: it learns why.
        pRollbackTrans(true);
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        const ShownDialog shown = ScriptedResponder::shown().first();
        QCOMPARE(shown.kind, QStringLiteral("MessageDlg"));
        QCOMPARE(shown.buttons, QStringList{"OK"});
        QVERIFY2(shown.text.contains(QLatin1String("Could not commit transaction")), qPrintable(shown.text));
        QVERIFY(shown.text.endsWith(QLatin1String(" Count : 1")));
    }

    void rollbackWithoutTransactionOrErrorShowsNothing()
    {
        pReopenMain();
        pRollbackTrans(true);
        QVERIFY(ScriptedResponder::shown().isEmpty());
    }

    // Two scopes, each kept or not: an inner rollback keeps the outer work, an outer rollback drops the
    // inner work even when the inner scope committed.
    void nestedScopes_data()
    {
        QTest::addColumn<bool>("innerCommits");
        QTest::addColumn<bool>("outerCommits");
        QTest::addColumn<QString>("kept");
        QTest::newRow("both commit") << true << true << "1,2,3";
        QTest::newRow("inner rolls back") << false << true << "1,3";
        QTest::newRow("outer rolls back") << true << false << "";
        QTest::newRow("neither commits") << false << false << "";
    }
    void nestedScopes()
    {
        QFETCH(bool, innerCommits);
        QFETCH(bool, outerCommits);
        QFETCH(QString, kept);
        {
            TransactionScope outer;
            QCOMPARE(mainState(), TransactionState::Open);
            pInsertPlain(1);
            {
                TransactionScope inner;
                pInsertPlain(2);
                if (innerCommits) inner.commit();
            }
            QCOMPARE(mainState(), TransactionState::Open);
            pInsertPlain(3);
            if (outerCommits) outer.commit();
        }
        QCOMPARE(mainState(), TransactionState::None);
        QCOMPARE(fPlainRows(), kept);
    }

    // Three levels: the middle one rolls back what the innermost had committed into it.
    void middleScopeTakesTheInnermostWithIt()
    {
        TransactionScope outer;
        pInsertPlain(1);
        {
            TransactionScope middle;
            pInsertPlain(2);
            TransactionScope inner;
            pInsertPlain(3);
            inner.commit();
        }
        pInsertPlain(4);
        outer.commit();
        QCOMPARE(fPlainRows(), QStringLiteral("1,4"));
    }

    // An exception leaves each scope it passes without commit: caught between them, the outer work goes on.
    void exceptionsUndoTheScopesTheyLeave()
    {
        const auto posting = [this] {
            TransactionScope scope;
            pInsertPlain(2);
            pExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_Plain VALUES (1, 1)")); // a duplicate key
            scope.commit();
        };
        {
            TransactionScope save;
            pInsertPlain(1);
            QVERIFY_THROWS_EXCEPTION(SqlError, posting());
            QCOMPARE(mainState(), TransactionState::Open);
            pInsertPlain(3);
            save.commit();
        }
        QCOMPARE(fPlainRows(), QStringLiteral("1,3"));
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM dbo.Tbl_Plain")));

        const auto save = [&] {
            TransactionScope scope;
            pInsertPlain(1);
            posting();
            scope.commit();
        };
        QVERIFY_THROWS_EXCEPTION(SqlError, save());
        QCOMPARE(mainState(), TransactionState::None);
        QCOMPARE(fPlainRows(), QString());
    }

    // A statement that aborts the transaction inside a scope: the scope cannot commit, and leaving it
    // brings the enclosing transaction back to work. A scope is never begun on an aborted transaction.
    void abortedWorkStaysInsideItsScope()
    {
        TransactionScope outer;
        pInsertPlain(1);
        {
            TransactionScope inner;
            pInsertPlain(2);
            QSqlQuery raw(mainDb());
            QVERIFY(!raw.exec(QStringLiteral("SELECT 1/0")));
            QCOMPARE(mainState(), TransactionState::Failed);
            QVERIFY_THROWS_EXCEPTION(SqlError, TransactionScope());
            QVERIFY_THROWS_EXCEPTION(SqlError, inner.commit());
        }
        QCOMPARE(mainState(), TransactionState::Open);
        outer.commit();
        QCOMPARE(fPlainRows(), QStringLiteral("1"));
    }

    // One statement run as a unit of its own: on its own, committed with it or, failing (the statement
    // itself or a check deferred to the commit), leaving nothing and no transaction; inside an open
    // transaction, kept or undone with it, and a failure undoes the statement only.
    void oneStatementCommitted_data()
    {
        QTest::addColumn<bool>("inside");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("error"); // part of the failure's text; empty: it succeeds
        const QString written = QStringLiteral("INSERT INTO dbo.Tbl_Plain (RecNo, Company) VALUES (2, 1)");
        const QString failing = QStringLiteral("WITH i AS (INSERT INTO dbo.Tbl_Plain (RecNo, Company) VALUES "
                                               "(2, 1) RETURNING 1) SELECT 1/0 FROM i");
        const QString failingAtCommit =
            QStringLiteral("WITH i AS (INSERT INTO dbo.Tbl_Plain (RecNo, Company) VALUES (2, 1) RETURNING 1) "
                           "INSERT INTO dbo.Tbl_Deferred SELECT 1 FROM i UNION ALL SELECT 1");
        for (const bool inside : {false, true}) {
            const char *where = inside ? "in a transaction: " : "alone: ";
            QTest::addRow("%swritten", where) << inside << written << "";
            QTest::addRow("%sthe statement fails", where) << inside << failing << "division by zero";
            if (!inside)
                QTest::addRow("%sthe commit's check fails", where)
                    << inside << failingAtCommit << "duplicate key";
        }
    }
    void oneStatementCommitted()
    {
        QFETCH(bool, inside);
        QFETCH(QString, sql);
        QFETCH(QString, error);
        QVERIFY(fExecSQL(QStringLiteral("CREATE TABLE IF NOT EXISTS dbo.Tbl_Deferred (RecNo integer, "
                                        "UNIQUE (RecNo) DEFERRABLE INITIALLY DEFERRED)")));
        std::optional<TransactionScope> outer;
        if (inside) {
            outer.emplace();
            pInsertPlain(1);
        }
        const PgResult r = fExecCommitted(mainDb(), sql, {});
        QCOMPARE(r.ok(), error.isEmpty());
        QVERIFY2(r.error().contains(error), qPrintable(r.error()));
        QCOMPARE(mainState(), inside ? TransactionState::Open : TransactionState::None);
        QString kept = error.isEmpty() ? QStringLiteral("2") : QString();
        if (inside) {
            QCOMPARE(fPlainRows(), error.isEmpty() ? QStringLiteral("1,2") : QStringLiteral("1"));
            outer.reset(); // not committed: the statement goes with the transaction
            kept.clear();
        }
        QCOMPARE(fPlainRows(), kept);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM dbo.Tbl_Deferred")), QStringLiteral("0"));
    }

    // A statement libpq will not send (more values than the protocol carries) fails, and leaves the
    // connection out of pipeline mode and without a transaction begun for it.
    void oneStatementNotSent()
    {
        for (const bool inside : {false, true}) {
            std::optional<TransactionScope> outer;
            if (inside) outer.emplace();
            const PgResult r = fExecCommitted(mainDb(), QStringLiteral("SELECT 1"), QVariantList(65536));
            QVERIFY(!r.ok());
            QCOMPARE(mainState(), inside ? TransactionState::Open : TransactionState::None);
            QCOMPARE(fSqlValue(QStringLiteral("SELECT 1")), QStringLiteral("1"));
        }
    }

    // A statement failed under a savepoint leaves no savepoint behind in the transaction, whichever way
    // it was sent.
    void failedStatementLeavesNoSavepoint_data()
    {
        QTest::addColumn<QString>("savepoint");
        QTest::addColumn<std::function<bool()>>("failing");
        QTest::newRow("pipeline") << "probe" << std::function<bool()>([] {
            return fExecParamsUnderSavepoint(mainDb(), QStringLiteral("probe"), QStringLiteral("SELECT 1/0"),
                                             {})
                .ok();
        });
        QTest::newRow("command with values") << "tarvanel_statement" << std::function<bool()>([] {
            return fRunCommand(mainDb(), QStringLiteral("SELECT 1/?::integer"), {0});
        });
        QTest::newRow("command text")
            << "tarvanel_statement"
            << std::function<bool()>([] { return fRunCommand(mainDb(), QStringLiteral("SELECT 1/0")); });
        QTest::newRow("statement") << "tarvanel_statement" << std::function<bool()>([] {
            QSqlQuery q(mainDb());
            return fRunStatement(q, mainDb(), QStringLiteral("SELECT 1/0"), {});
        });
    }
    void failedStatementLeavesNoSavepoint()
    {
        QFETCH(QString, savepoint);
        QFETCH(std::function<bool()>, failing);
        TransactionScope outer;
        QVERIFY(!failing());
        QCOMPARE(fSqlValue(QStringLiteral("SELECT 1")), QStringLiteral("1"));
        QVERIFY(!fExecText(mainDb(), QStringLiteral("RELEASE SAVEPOINT ") + savepoint).ok());
    }

    // A posting runs inside the save that pBeginTrans opened, and goes with the save's commit or rollback.
    void scopeJoinsTheSavesTransaction_data()
    {
        QTest::addColumn<bool>("saveCommits");
        QTest::addColumn<QString>("kept");
        QTest::newRow("save commits") << true << "1,2";
        QTest::newRow("save rolls back") << false << "";
    }
    void scopeJoinsTheSavesTransaction()
    {
        QFETCH(bool, saveCommits);
        QFETCH(QString, kept);
        pBeginTrans(true, QStringLiteral("dbo"), {});
        pInsertPlain(1);
        {
            TransactionScope posting;
            pInsertPlain(2);
            posting.commit();
            QVERIFY_THROWS_EXCEPTION(SqlError, posting.commit());
        }
        QCOMPARE(mainState(), TransactionState::Open);
        QVERIFY_THROWS_EXCEPTION(SqlError, pBeginTrans(true, QStringLiteral("dbo"), {}));
        if (saveCommits)
            pCommitTrans(true);
        else
            pRollbackTrans(true);
        QCOMPARE(mainState(), TransactionState::None);
        QCOMPARE(fPlainRows(), kept);
        QVERIFY(ScriptedResponder::shown().isEmpty());
    }

    void nextFieldValue_data()
    {
        QTest::addColumn<QString>("rows");  // RecNo, Company, Code, Kind
        QTest::addColumn<QString>("range"); // Company, Active, LowID, HighID of this server, or none
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<bool>("useRange");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("empty table") << ""
                                     << ""
                                     << "Code"
                                     << "" << true << qint64(1);
        QTest::newRow("codes by value") << "(1, 1, '7', 1), (2, 1, '12', 1), (3, 2, '99', 1)"
                                        << ""
                                        << "Code"
                                        << "" << false << qint64(13);
        QTest::newRow("null and blank are 0") << "(1, 1, NULL, 1), (2, 1, '', 1)"
                                              << ""
                                              << "Code"
                                              << "" << false << qint64(1);
        QTest::newRow("condition") << "(1, 1, '7', 1), (2, 1, '12', 2)"
                                   << ""
                                   << "Code"
                                   << " And Kind = 1" << false << qint64(8);
        QTest::newRow("range, empty") << ""
                                      << "1, 1, 5001, 6000"
                                      << "RecNo"
                                      << "" << true << qint64(5001);
        QTest::newRow("range limits the maximum") << "(10, 1, '', 1), (5005, 1, '', 1), (7000, 1, '', 1)"
                                                  << "1, 1, 5001, 6000"
                                                  << "RecNo"
                                                  << "" << true << qint64(5006);
        QTest::newRow("range end allowed") << "(5999, 1, '', 1)"
                                           << "1, 1, 5001, 6000"
                                           << "RecNo"
                                           << "" << true << qint64(6000);
        QTest::newRow("range not asked") << "(5005, 1, '', 1), (7000, 1, '', 1)"
                                         << "1, 1, 5001, 6000"
                                         << "RecNo"
                                         << "" << false << qint64(7001);
        QTest::newRow("range switched off") << "(7000, 1, '', 1)"
                                            << "1, 0, 5001, 6000"
                                            << "RecNo"
                                            << "" << true << qint64(7001);
        QTest::newRow("range of another company") << "(7000, 1, '', 1)"
                                                  << "2, 1, 5001, 6000"
                                                  << "RecNo"
                                                  << "" << true << qint64(7001);
        QTest::newRow("other field: range rows, no clamp") << "(10, 1, '900', 1), (5002, 1, '3', 1)"
                                                           << "1, 1, 5001, 6000"
                                                           << "Code"
                                                           << "" << true << qint64(4);
        QTest::newRow("lower-case recno: no clamp") << ""
                                                    << "1, 1, 5001, 6000"
                                                    << "recno"
                                                    << "" << true << qint64(1);
    }
    void nextFieldValue()
    {
        QFETCH(QString, rows);
        QFETCH(QString, range);
        QFETCH(QString, field);
        QFETCH(QString, condition);
        QFETCH(bool, useRange);
        QFETCH(qint64, expected);
        pFill(rows, range);
        QCOMPARE(fNextFieldValue(QStringLiteral("dbo.Tbl_Code"), field, condition, useRange), expected);
        QVERIFY(ScriptedResponder::shown().isEmpty());
    }

    void valueAboveTheRangeStopsTheAction()
    {
        pFill(QStringLiteral("(6000, 1, '', 1)"), QStringLiteral("1, 1, 5001, 6000"));
        QVERIFY_THROWS_EXCEPTION(ActionAborted, fNextFieldValue(QStringLiteral("dbo.Tbl_Code"),
                                                                QStringLiteral("RecNo"), {}, true));
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        QCOMPARE(ScriptedResponder::shown().first().text, RangeMessage);
        QCOMPARE(ScriptedResponder::shown().first().caption, QStringLiteral("خطا"));
    }

    // A second saver, in a process of its own, waits for this transaction and then takes the next value.
    void concurrentSaversNeverShareAValue()
    {
        pFill({}, {});
        pBeginTrans(true, QStringLiteral("dbo"), {});
        const qint64 mine =
            fNextFieldValue(QStringLiteral("dbo.Tbl_Code"), QStringLiteral("Code"), {}, false);
        pExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_Code (RecNo, Company, Code) VALUES (?, 1, ?)"),
                 {mine, QString::number(mine)});
        QProcess other;
        other.start(QCoreApplication::applicationFilePath(),
                    TestMain::fSelfArguments({SaverSwitch, TestDatabase::fName()}));
        QVERIFY(other.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(other.state() == QProcess::NotRunning || fSomeoneWaitsForALock(), 20000);
        pCommitTrans(true);
        QVERIFY(other.state() == QProcess::NotRunning || other.waitForFinished(20000));
        QVERIFY2(other.exitCode() == 0, other.readAllStandardError().constData());
        QCOMPARE(mine, qint64(1));
        QCOMPARE(other.readAllStandardOutput().toLongLong(), qint64(2));
    }

    void logRowPerPublisher()
    {
        const QString script = QStringLiteral("CREATE USER [ts_1_12]; -- it's 'quoted' ; کاربر");
        QVERIFY(
            fExecSQL(QStringLiteral("INSERT INTO Rep.Tbl_DefineServer VALUES (1, 1, 12, 1, 1, 5001, 6000)")));
        QVERIFY(fExecSQL(QStringLiteral("INSERT INTO Rep.Tbl_LogData_12_1_6 VALUES (7, 0, 12, 6, 'dbo', "
                                        "'Tbl_Main_DefineUser', localtimestamp, 1, 'older')")));
        pBeginTrans(true, QStringLiteral("dbo"), {});
        pAddLogData(QStringLiteral("Tbl_Main_DefineUser"), QStringLiteral("dbo"), script, 3);
        pCommitTrans(true);

        QSqlQuery rows = fOpenQuery(QStringLiteral(
            "SELECT PublisherCode, RecNo, RefRecNo, ServerCode, SchemaName, TableName, IndexTrg, RunScript, "
            "abs(extract(epoch FROM localtimestamp - CreateDate)) < 60 FROM Rep.Tbl_LogData_12_1_5 "
            "UNION ALL SELECT PublisherCode, RecNo, RefRecNo, ServerCode, SchemaName, TableName, IndexTrg, "
            "RunScript, abs(extract(epoch FROM localtimestamp - CreateDate)) < 60 FROM "
            "Rep.Tbl_LogData_12_1_6 "
            "WHERE RecNo <> 7 ORDER BY 1"));
        const QList<QVariantList> expected{
            {5, 1, 0, 12, "dbo", "Tbl_Main_DefineUser", 3, script, true},
            {6, 8, 0, 12, "dbo", "Tbl_Main_DefineUser", 3, script, true},
        };
        for (const QVariantList &row : expected) {
            QVERIFY(rows.next());
            for (int i = 0; i < row.size(); ++i)
                QCOMPARE(rows.value(i).toString(), row.at(i).toString());
        }
        QVERIFY(!rows.next());
        QCOMPARE(fLogRowCount(QStringLiteral("7")), 0);
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM Rep.Tbl_LogData_12_1_5")));
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM Rep.Tbl_LogData_12_1_6")));
    }

    void noPublishersWritesNothing_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QString>("table");
        QTest::newRow("not in the dictionary") << 1 << "dbo"
                                               << "Tbl_Unknown";
        QTest::newRow("without publishers") << 1 << "dbo"
                                            << "Tbl_Unpublished";
        QTest::newRow("publishers of another company") << 2 << "dbo"
                                                       << "Tbl_Main_DefineUser";
    }
    void noPublishersWritesNothing()
    {
        QFETCH(int, company);
        QFETCH(QString, schema);
        QFETCH(QString, table);
        Session.CompanyCode = company;
        pAddLogData(table, schema, QStringLiteral("DROP TABLE x"), 3);
        for (const char *publisher : {"5", "6", "7"})
            QCOMPARE(fLogRowCount(QLatin1String(publisher)), 0);
    }

    // A script the other servers must run is never lost without the caller knowing.
    void logFailureReachesTheCaller_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::newRow("this server not defined") << "";
        QTest::newRow("log table missing")
            << "INSERT INTO Rep.Tbl_DefineServer VALUES (1, 1, 13, 1, 1, 0, 0)";
    }
    void logFailureReachesTheCaller()
    {
        QFETCH(QString, setup);
        if (!setup.isEmpty()) QVERIFY(fExecSQL(setup));
        pBeginTrans(true, QStringLiteral("dbo"), {});
        QVERIFY_THROWS_EXCEPTION(
            SqlError, pAddLogData(QStringLiteral("Tbl_Main_DefineUser"), QStringLiteral("dbo"), "x", 1));
        pRollbackTrans(true);
        QVERIFY(ScriptedResponder::shown().isEmpty());
    }

    void logRowGoesWithTheCallersRollback()
    {
        QVERIFY(fExecSQL(QStringLiteral("INSERT INTO Rep.Tbl_DefineServer VALUES (1, 1, 12, 1, 1, 0, 0)")));
        pBeginTrans(true, QStringLiteral("dbo"), {});
        pAddLogData(QStringLiteral("Tbl_Other"), QStringLiteral("Clr"), QStringLiteral("x"), 1);
        QCOMPARE(fLogRowCount(QStringLiteral("7")), 1);
        pRollbackTrans(true);
        QCOMPARE(fLogRowCount(QStringLiteral("7")), 0);
    }

    void serverCode_data()
    {
        QTest::addColumn<QString>("servers"); // RecNo, Company, ServerCode, Active, Self, LowID, HighID
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << ""
                              << "";
        QTest::newRow("this server") << "(1, 1, 3, 0, 0, 0, 0), (2, 1, 12, 0, 1, 0, 0)"
                                     << "12";
        QTest::newRow("only other servers") << "(1, 1, 3, 1, 0, 0, 0)"
                                            << "";
        QTest::newRow("another company's") << "(1, 2, 3, 1, 1, 0, 0)"
                                           << "";
    }
    void serverCode()
    {
        QFETCH(QString, servers);
        QFETCH(QString, expected);
        if (!servers.isEmpty())
            QVERIFY(fExecSQL(QStringLiteral("INSERT INTO Rep.Tbl_DefineServer VALUES ") + servers));
        QCOMPARE(fServerCode(), expected);
    }

    void transferRoles_data()
    {
        QTest::addColumn<QString>("rows"); // RecNo, Company, IsMaster
        QTest::addColumn<bool>("master");
        QTest::addColumn<bool>("branch");
        QTest::newRow("none") << "" << false << false;
        QTest::newRow("master") << "(1, 1, 1)" << true << false;
        QTest::newRow("branch") << "(1, 1, 0)" << false << true;
        QTest::newRow("both") << "(1, 1, 1), (2, 1, 0)" << true << true;
        QTest::newRow("another company's") << "(1, 2, 1), (2, 2, 0)" << false << false;
        QTest::newRow("failing query") << "missing" << false << false;
    }
    void transferRoles()
    {
        QFETCH(QString, rows);
        QFETCH(bool, master);
        QFETCH(bool, branch);
        pBeginTrans(true, QStringLiteral("dbo"), {});
        if (rows == QLatin1String("missing"))
            QVERIFY(fExecSQL(QStringLiteral("DROP TABLE Clr.Tbl_TransferData")));
        else if (!rows.isEmpty())
            QVERIFY(fExecSQL(QStringLiteral("INSERT INTO Clr.Tbl_TransferData VALUES ") + rows));
        QCOMPARE(fTransferMaster(), master);
        QCOMPARE(fTransferBranch(), branch);
        pRollbackTrans(true);
    }

    // The server ends the session: Qt forgets the connection's errors with it, so nothing is shown.
    void rollbackAfterTheConnectionWasLost()
    {
        pBeginTrans(true, QStringLiteral("dbo"), {});
        QSqlQuery tunnel(QSqlDatabase::database(Connection::Tunnel, false));
        QVERIFY(tunnel.exec(QStringLiteral("SELECT pg_terminate_backend(%1)")
                                .arg(fSqlValue(QStringLiteral("SELECT pg_backend_pid()")).toInt())));
        QVERIFY(!fExecSQL(QStringLiteral("SELECT 1")));
        QCOMPARE(mainState(), TransactionState::Broken);
        pRollbackTrans(true);
        QVERIFY(ScriptedResponder::shown().isEmpty());
        pReopenMain();
    }

private:
    // The count keys from the first that the statement select gives, taken in a transaction rolled back
    // after it (none kept) when rolledBack.
    static QList<int> fTakenKeys(const QSqlDatabase &db, const QString &select, int count, bool rolledBack)
    {
        const PgResult r = fExecText(db, (rolledBack ? QStringLiteral("BEGIN; ") : QString()) + select);
        if (!r.ok()) throw SqlError(r.error());
        if (rolledBack) {
            if (!fExecText(db, QStringLiteral("ROLLBACK")).ok()) throw SqlError(QStringLiteral("rollback"));
            return QList<int>{};
        }
        return fKeysFrom(r.text(0, 0).toInt(), count);
    }
    static QList<int> fKeysFrom(int first, int count)
    {
        QList<int> keys;
        for (int k = 0; k < count; ++k)
            keys << first + k;
        return keys;
    }

    // Clients, each a thread with a connection of its own, call take (which throws SqlError) calls times
    // at once; the keys they get are all different and run from firstKey, without a gap when gapFree.
    void pCheckKeysFromClients(int clients, int calls, int firstKey,
                               const std::function<QList<int>(const QSqlDatabase &, int, int)> &take,
                               bool gapFree = true)
    {
        const ConnectionTarget target = fConnectionTarget(Connection::Tunnel);
        std::latch ready(clients);
        std::vector<QList<int>> keys(clients);
        std::vector<QString> errors(clients);
        std::vector<std::thread> threads;
        for (int i = 0; i < clients; ++i)
            threads.emplace_back([&, i] {
                const QString name = QStringLiteral("Client%1").arg(i);
                errors[i] = fOpenConnection(name, target);
                ready.arrive_and_wait();
                try {
                    for (int call = 0; call < calls && errors[i].isEmpty(); ++call)
                        keys[i] << take(QSqlDatabase::database(name, false), i, call);
                } catch (const SqlError &e) {
                    errors[i] = e.text;
                }
                pRemoveConnection(name);
            });
        for (std::thread &t : threads)
            t.join();
        QSet<int> all;
        int handedOut = 0;
        for (int i = 0; i < clients; ++i) {
            QVERIFY2(errors[i].isEmpty(), qPrintable(errors[i]));
            handedOut += keys[i].size();
            for (int key : keys[i])
                all << key;
        }
        QCOMPARE(all.size(), handedOut);
        QCOMPARE(*std::min_element(all.begin(), all.end()), firstKey);
        if (gapFree) QCOMPARE(*std::max_element(all.begin(), all.end()), firstKey + handedOut - 1);
    }

    void pInsertPlain(int recNo)
    {
        pExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_Plain VALUES (?, 1)"), {recNo});
    }
    QString fPlainRows()
    {
        return fSqlValue(QStringLiteral("SELECT coalesce(string_agg(RecNo::text, ',' ORDER BY RecNo), '') "
                                        "FROM dbo.Tbl_Plain"));
    }
    // A new connection, which has recorded no error yet.
    void pReopenMain()
    {
        Session.SharedQuery.reset();
        pRemoveConnection(Connection::Main);
        QVERIFY(fOpenConnection(Connection::Main, fConnectionTarget(Connection::Tunnel)).isEmpty());
        pCreateQuery(Session.SharedQuery);
    }
    bool fSomeoneWaitsForALock()
    {
        QSqlQuery q(QSqlDatabase::database(Connection::Tunnel, false));
        return q.exec(TestDatabase::LocksAwaited) && q.next() && q.value(0).toInt() > 0;
    }
    int fLogRowCount(const QString &publisher)
    {
        return fSqlValue(QStringLiteral("SELECT count(*) FROM Rep.Tbl_LogData_12_1_") + publisher).toInt();
    }
    void pFill(const QString &codes, const QString &range)
    {
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM dbo.Tbl_Code")));
        if (!codes.isEmpty()) QVERIFY(fExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_Code VALUES ") + codes));
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM Rep.Tbl_DefineServer")));
        if (!range.isEmpty())
            QVERIFY(
                fExecSQL(QStringLiteral("INSERT INTO Rep.Tbl_DefineServer (RecNo, Company, Active, LowID, "
                                        "HighID, ServerCode, Self) VALUES (1, %1, 1, 1)")
                             .arg(range)));
    }
};

namespace {
// Started with the saver switch, the program is the second saver the test runs beside itself.
int transactionsMain(int argc, char *argv[])
{
    if (argc == 3 && SaverSwitch == QLatin1String(argv[1])) {
        QCoreApplication app(argc, argv);
        return runSaver(QString::fromLocal8Bit(argv[2]));
    }
    QApplication app(argc, argv);
    tst_Transactions tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
} // namespace

TARVANEL_TEST_OWN_MAIN(tst_Transactions, transactionsMain)

#include "tst_transactions.moc"
