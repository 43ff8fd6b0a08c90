#include "TestDatabase.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"

#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>

class tst_Sql : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A client zone other than the server's, so that a shifted timestamp shows.
        qputenv("TZ", "Asia/Tehran");
        TestDatabase::pCreate();
        QVERIFY(fExecSQL(QStringLiteral("CREATE TABLE dbo.Tbl_T (RecNo integer PRIMARY KEY, Company integer, "
                                        "Name varchar(100), Amount numeric(19,4))")));
        QVERIFY(fExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_T VALUES (1, 1, 'الف', 12345678901234.5678), "
                                        "(2, 1, NULL, 0), (3, 2, 'ب', 1)")));
        // Tables that refer to a person, for fValueInUse.
        QVERIFY(fExecSQL(
            QStringLiteral("CREATE TABLE dbo.Tbl_Use (RecNo integer, Company integer, RNPerson integer); "
                           "CREATE TABLE dbo.Tbl_UseTemp (Company integer, RNPerson integer); "
                           "CREATE TABLE dbo.Tbl_UseAmount (Company integer, RNPersonAmount numeric(19,4)); "
                           "CREATE TABLE dbo.Tbl_UseCode (Company integer, RNPersonCode varchar(10)); "
                           "INSERT INTO dbo.Tbl_Use VALUES (1, 1, 7), (2, 2, 8); "
                           "INSERT INTO dbo.Tbl_UseTemp VALUES (1, 9); "
                           "INSERT INTO dbo.Tbl_UseAmount VALUES (1, 70), (1, 12.5), (2, 42); "
                           "INSERT INTO dbo.Tbl_UseCode VALUES (1, '0042'), (1, 'A-1'), (2, 'A-2')")));
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void masterIsChosenInAnyCase_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("expected");
        QTest::newRow("master") << "master"
                                << "postgres";
        QTest::newRow("MASTER") << "MASTER"
                                << "postgres";
        QTest::newRow("Master") << "Master"
                                << "postgres";
        QTest::newRow("report goes to main") << "report" << TestDatabase::fName();
        QTest::newRow("empty goes to main") << "" << TestDatabase::fName();
    }
    void masterIsChosenInAnyCase()
    {
        QFETCH(QString, database);
        QFETCH(QString, expected);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT current_database()"), {}, database), expected);
        QVERIFY(fExecSQL(QStringLiteral("SELECT 1"), {}, database));
    }

    void missingMasterConnectionFails()
    {
        pRemoveConnection(Connection::Master);
        QVERIFY(!fExecSQL(QStringLiteral("SELECT 1"), {}, QStringLiteral("master")));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT 1"), {}, QStringLiteral("master")), QStringLiteral("0"));
        QVERIFY(fSqlIsEmpty(QStringLiteral("SELECT 1"), {}, QStringLiteral("master")));
        ConnectionTarget t = fConnectionTarget(Connection::Main);
        t.DataBaseName = QStringLiteral("postgres");
        QVERIFY(fOpenConnection(Connection::Master, t).isEmpty());
    }

    void failureValues_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("execOk");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<int>("count");
        QTest::newRow("row") << "SELECT Name FROM dbo.Tbl_T WHERE RecNo = 1" << true << "الف" << false << 1;
        QTest::newRow("no row") << "SELECT Name FROM dbo.Tbl_T WHERE RecNo = 99" << true << "" << true << 0;
        QTest::newRow("null") << "SELECT Name FROM dbo.Tbl_T WHERE RecNo = 2" << true << "" << false << 1;
        QTest::newRow("money exact") << "SELECT Amount FROM dbo.Tbl_T WHERE RecNo = 1" << true
                                     << "12345678901234.5678" << false << 1;
        QTest::newRow("no result set")
            << "UPDATE dbo.Tbl_T SET Company = Company WHERE RecNo = 3" << true << "0" << true << 0;
        QTest::newRow("error") << "SELECT * FROM dbo.Tbl_Missing" << false << "0" << true << 0;
    }
    void failureValues()
    {
        QFETCH(QString, sql);
        QFETCH(bool, execOk);
        QFETCH(QString, value);
        QFETCH(bool, empty);
        QFETCH(int, count);
        QCOMPARE(fExecSQL(sql), execOk);
        QCOMPARE(fSqlValue(sql), value);
        QCOMPARE(fSqlIsEmpty(sql), empty);
        QCOMPARE(fSqlRecordCount(sql), count);
    }

    // A typed value is data, whatever it looks like and whatever the server's string settings.
    void boundAndQuotedValuesAreStoredVerbatim_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("conforming");
        const QList<std::pair<const char *, QString>> texts{
            {"injection", "x'); drop table t;--"},
            {"quotes", "O'Neil \"the\" \\ back"},
            {"backslash before a quote", "x\\'; DELETE FROM dbo.Tbl_T; --"},
            {"backslash at the end", "x\\"},
            {"colon names", ":name ?  $1"},
            {"persian", "کاربر یک\u200cصد"}};
        for (const auto &[name, text] : texts) {
            QTest::addRow("%s", name) << text << true;
            QTest::addRow("%s, standard_conforming_strings off", name) << text << false;
        }
    }
    void boundAndQuotedValuesAreStoredVerbatim()
    {
        QFETCH(QString, text);
        QFETCH(bool, conforming);
        // Set on the database, as a server set that way gives it to every connection from its start.
        const auto conformingStrings = [](bool on) {
            const bool altered =
                fExecSQL(QStringLiteral("ALTER DATABASE %1 ").arg(fQuotedIdent(TestDatabase::fName())) +
                         (on ? QStringLiteral("RESET standard_conforming_strings")
                             : QStringLiteral("SET standard_conforming_strings = off")));
            const ConnectionTarget target = fConnectionTarget(Connection::Main);
            pRemoveConnection(Connection::Main);
            return altered && fOpenConnection(Connection::Main, target).isEmpty();
        };
        QVERIFY(conformingStrings(conforming));
        const auto restore = qScopeGuard([&] {
            fExecSQL(QStringLiteral("DELETE FROM dbo.Tbl_T WHERE RecNo = 100"));
            conformingStrings(true);
        });
        QCOMPARE(fSqlValue(QStringLiteral("SHOW standard_conforming_strings")),
                 conforming ? QStringLiteral("on") : QStringLiteral("off"));
        QVERIFY2(fExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_T (RecNo, Company, Name) VALUES (100, 9, ?)"),
                          {text}),
                 qPrintable(fLastSqlError()));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT Name FROM dbo.Tbl_T WHERE RecNo = 100")), text);
        QVERIFY(fExecSQL(QStringLiteral("UPDATE dbo.Tbl_T SET Name = ") + fQuoted(text + u'!') +
                         QStringLiteral(" WHERE RecNo = 100")));
        QCOMPARE(
            fSqlValue(QStringLiteral("SELECT Name FROM dbo.Tbl_T WHERE Name = ?"), {QString(text + u'!')}),
            QString(text + u'!'));
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM dbo.Tbl_T WHERE RecNo = 100")));
        QVERIFY(!fSqlIsEmpty(QStringLiteral("SELECT 1 FROM dbo.Tbl_T")));
    }

    // Inside a transaction a failed statement undoes only itself; the work before and after it commits.
    void failedStatementInTransactionLeavesTheRest()
    {
        QSqlDatabase db = QSqlDatabase::database(Connection::Main);
        QVERIFY(db.transaction());
        QVERIFY(fExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_T (RecNo, Company) VALUES (200, 1)")));
        QVERIFY(!fExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_T (RecNo, Company) VALUES (200, 1)")));
        QCOMPARE(fTransactionState(db), TransactionState::Open);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM dbo.Tbl_T WHERE RecNo = 200")),
                 QStringLiteral("1"));
        QVERIFY(fExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_T (RecNo, Company) VALUES (201, 1)")));
        QVERIFY(db.commit());
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM dbo.Tbl_T WHERE RecNo IN (200, 201)")),
                 QStringLiteral("2"));
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM dbo.Tbl_T WHERE RecNo IN (200, 201)")));
    }

    // A save that must succeed or fail whole: a failed statement ends the transaction, and its commit fails.
    void wholeTransactionFailsAsOne()
    {
        QSqlDatabase db = QSqlDatabase::database(Connection::Main);
        QVERIFY(db.transaction());
        {
            WholeTransaction whole;
            QVERIFY(fExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_T (RecNo, Company) VALUES (210, 1)")));
            QVERIFY(!fExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_T (RecNo, Company) VALUES (210, 1)")));
            QCOMPARE(fTransactionState(db), TransactionState::Failed);
        }
        QVERIFY(!db.commit());
        QVERIFY(fSqlIsEmpty(QStringLiteral("SELECT 1 FROM dbo.Tbl_T WHERE RecNo = 210")));
    }

    // Values become parameters wherever a "?" stands outside quotes, names and comments.
    void placeholdersOutsideQuotesOnly()
    {
        QVERIFY2(fExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_T (RecNo, Company, Name) VALUES (?, ?, "
                                         "'?' || $$?$$ || ? /* ? */) -- ?"),
                          {220, 1, QStringLiteral("x")}),
                 qPrintable(fLastSqlError()));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT Name FROM dbo.Tbl_T WHERE RecNo = 220")),
                 QStringLiteral("??x"));
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM dbo.Tbl_T WHERE RecNo = ?"), {220}));
    }

    // Bytes go to the server as they are (binary), also a file of several megabytes, and come back the same.
    void bytesRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray every(256, 0);
        for (int i = 0; i < 256; ++i)
            every[i] = char(i);
        QTest::newRow("every byte") << every;
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("6 MB") << every.repeated(6 * 4096);
    }
    void bytesRoundTrip()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(fExecSQL(QStringLiteral("CREATE TEMP TABLE Tbl_Bytes (Data bytea)")));
        QVERIFY2(fExecSQL(QStringLiteral("INSERT INTO Tbl_Bytes VALUES (?)"), {bytes}),
                 qPrintable(fLastSqlError()));
        QSqlQuery back = fOpenQuery(QStringLiteral("SELECT Data, length(Data) FROM Tbl_Bytes"));
        QVERIFY(back.next());
        QCOMPARE(back.value(1).toInt(), bytes.size());
        QCOMPARE(back.value(0).toByteArray(), bytes);
        QVERIFY(fExecSQL(QStringLiteral("DROP TABLE Tbl_Bytes")));
    }

    // Lines of a document in as few statements as the server takes; values as typed; a row of the wrong
    // width is refused before anything is sent.
    void insertRows()
    {
        QList<QVariantList> rows;
        for (int i = 0; i < 30000; ++i)
            rows << QVariantList{1000 + i, 7,
                                 i % 2 ? QVariant() : QVariant(QStringLiteral("ردیف '%1'").arg(i)),
                                 QStringLiteral("%1.25").arg(i)};
        const QStringList columns{"RecNo", "Company", "Name", "Amount"};
        pInsertRows(QStringLiteral("dbo.Tbl_T"), columns, rows);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) || ' ' || count(Name) || ' ' || sum(Amount) "
                                          "FROM dbo.Tbl_T WHERE Company = 7")),
                 QStringLiteral("30000 15000 449992500.0000"));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT Name FROM dbo.Tbl_T WHERE RecNo = 1002")),
                 QStringLiteral("ردیف '2'"));
        QVERIFY_THROWS_EXCEPTION(SqlError, pInsertRows(QStringLiteral("dbo.Tbl_T"), columns, {{1, 7}}));
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM dbo.Tbl_T WHERE Company = 7")));
    }

    void localTimesAreStoredAsTyped()
    {
        const QDateTime typed(QDate(2024, 3, 20), QTime(10, 0));
        QVERIFY(fExecSQL(QStringLiteral("CREATE TABLE dbo.Tbl_Time (At timestamp(3))")));
        QVERIFY(fExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_Time VALUES (?)"), {typed}));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT to_char(At, 'YYYY-MM-DD HH24:MI') FROM dbo.Tbl_Time")),
                 QStringLiteral("2024-03-20 10:00"));
        QSqlQuery back = fOpenQuery(QStringLiteral("SELECT At FROM dbo.Tbl_Time"));
        QVERIFY(back.next());
        QCOMPARE(back.value(0).toDateTime(), typed);
    }

    // A failure in a later statement of a longer text is a failure, and undoes the text.
    void failureFurtherDownAScriptIsReported()
    {
        QVERIFY(!fExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_T (RecNo, Company) VALUES (400, 1); "
                                         "INSERT INTO dbo.Tbl_Missing VALUES (1)")));
        QVERIFY(fLastSqlError().contains(QLatin1String("tbl_missing")));
        QVERIFY(fSqlIsEmpty(QStringLiteral("SELECT 1 FROM dbo.Tbl_T WHERE RecNo = 400")));
        QVERIFY(
            fExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_T (RecNo, Company, Name) VALUES (401, 1, 'a;b'); "
                                    "DELETE FROM dbo.Tbl_T WHERE RecNo = 401 AND Name = 'a;b'")));
        QVERIFY(fSqlIsEmpty(QStringLiteral("SELECT 1 FROM dbo.Tbl_T WHERE RecNo = 401")));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT ';' -- a; b\n")), QStringLiteral(";"));
    }

    void pExecSQLThrowsWithTheServersText()
    {
        QVERIFY_THROWS_EXCEPTION(SqlError, pExecSQL(QStringLiteral("SELECT * FROM dbo.Tbl_Missing")));
        QVERIFY(fLastSqlError().contains(QLatin1String("tbl_missing")));
    }

    void catalogueHelpers_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("schema");
        QTest::addColumn<bool>("exists");
        QTest::newRow("table only") << "Tbl_T"
                                    << ""
                                    << "" << true;
        QTest::newRow("column any case") << "TBL_T"
                                         << "NAME"
                                         << "" << true;
        QTest::newRow("with schema") << "Tbl_T"
                                     << "Name"
                                     << "dbo" << true;
        QTest::newRow("other schema") << "Tbl_T"
                                      << "Name"
                                      << "Main" << false;
        QTest::newRow("no column") << "Tbl_T"
                                   << "Nope"
                                   << "" << false;
        QTest::newRow("quote in name") << "Tbl_T' OR '1'='1"
                                       << ""
                                       << "" << false;
    }
    void catalogueHelpers()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, schema);
        QFETCH(bool, exists);
        QCOMPARE(fColumnExists(table, column, schema), exists);
    }

    void tempTables()
    {
        QVERIFY(!fTempTableExists(QStringLiteral("##Tbl_Scratch")));
        QVERIFY(fExecSQL(QStringLiteral("CREATE TEMP TABLE Tbl_Scratch (UserID integer, Qty numeric)")));
        QVERIFY(fTempTableExists(QStringLiteral("##Tbl_Scratch")));
        QVERIFY(fTempColumnExists(QStringLiteral("Tbl_Scratch"), QStringLiteral("QTY")));
        QVERIFY(!fTempColumnExists(QStringLiteral("Tbl_Scratch"), QStringLiteral("Other")));
        QVERIFY(!fTempTableExists(QStringLiteral("Tbl_T"))); // an ordinary table is not a scratch table
    }

    void serverHelpers()
    {
        QCOMPARE(fPrimaryColumnName(QString(), QStringLiteral("dbo.Tbl_T")), QStringLiteral("recno"));
        QCOMPARE(fIdentCurrent(QString()), QString());
        QVERIFY(fExecSQL(QStringLiteral(
            "CREATE TABLE dbo.Tbl_Ident (Id integer GENERATED BY DEFAULT AS IDENTITY, X int)")));
        QVERIFY(fExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_Ident (X) VALUES (1), (2), (3)")));
        QCOMPARE(fIdentCurrent(QStringLiteral("dbo.Tbl_Ident")), QStringLiteral("3"));

        // Persian yeh and kaf are stored as the Arabic letters.
        QVERIFY(fExecSQL(QStringLiteral("INSERT INTO dbo.Tbl_T (RecNo, Company, Name) VALUES (300, 1, ?)"),
                         {QStringLiteral("یک کتاب")}));
        pConvertField(QStringLiteral("dbo.Tbl_T"), QStringLiteral("Name"), QStringLiteral("RecNo"), 300);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT Name FROM dbo.Tbl_T WHERE RecNo = 300")),
                 QStringLiteral("يك كتاب"));
    }

    // A trigger switched off stays off only inside the caller's transaction.
    void triggerSwitchIsLocalToTheTransaction()
    {
        const QString isOff = QStringLiteral("SELECT Main.Fun_TriggerIsOff('Tr_X')::int");
        QSqlDatabase db = QSqlDatabase::database(Connection::Main);
        QVERIFY(db.transaction());
        pTriggerOnOff(QStringLiteral("dbo.Tr_X"), QStringLiteral("dbo.Tbl_T"), QStringLiteral("OFF"));
        QCOMPARE(fSqlValue(isOff), QStringLiteral("1"));
        QSqlQuery other(QSqlDatabase::database(Connection::Tunnel));
        QVERIFY(other.exec(isOff) && other.next());
        QCOMPARE(other.value(0).toInt(), 0);
        pTriggerOnOff(QStringLiteral("Tr_X"), QStringLiteral("dbo.Tbl_T"), QStringLiteral("ON"));
        QCOMPARE(fSqlValue(isOff), QStringLiteral("0"));
        pTriggerOnOff(QStringLiteral("Tr_X"), QStringLiteral("dbo.Tbl_T"), QStringLiteral("OFF"));
        QVERIFY(db.commit());
        QCOMPARE(fSqlValue(isOff), QStringLiteral("0"));
        // A setting any role may set is no switch.
        QVERIFY(db.transaction());
        QCOMPARE(fSqlValue(QStringLiteral("SELECT set_config('tarvanel.trigger_off.tr_x', 'on', true)")),
                 QStringLiteral("on"));
        QCOMPARE(fSqlValue(isOff), QStringLiteral("0"));
        QVERIFY(db.rollback());
    }

    // Each column compares in its own type: numbers as numbers whatever their width or scale, codes kept
    // as text as text. A check that cannot be made refuses (answers in use).
    void valueInUse_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("columnText");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<bool>("inUse");
        const QString person = QStringLiteral("Tbl_Person");
        const QString column = QStringLiteral("RNPerson");
        QTest::newRow("integer") << person << column << QVariant(7) << QString() << true;
        QTest::newRow("another company's row") << person << column << QVariant(8) << QString() << false;
        QTest::newRow("scratch tables do not count") << person << column << QVariant(9) << QString() << false;
        QTest::newRow("no such column") << person << "NoSuchColumn" << QVariant(7) << QString() << false;
        QTest::newRow("the table itself") << "Tbl_Use" << column << QVariant(7) << QString() << false;
        QTest::newRow("condition") << person << column << QVariant(7) << "Company <> 1" << false;
        QTest::newRow("numeric holding 7") << person << column << QVariant(70) << QString() << true;
        QTest::newRow("numeric as text") << person << column << QVariant("70") << QString() << true;
        QTest::newRow("numeric with a fraction")
            << person << column << QVariant("12.50") << QString() << true;
        QTest::newRow("text code") << person << column << QVariant("0042") << QString() << true;
        QTest::newRow("text code is not a number") << person << column << QVariant(42) << QString() << false;
        QTest::newRow("letters skip numeric columns")
            << person << column << QVariant("A-1") << QString() << true;
        QTest::newRow("unknown code") << person << column << QVariant("A-2") << QString() << false;
        QTest::newRow("check fails") << person << column << QVariant(1) << "NoSuchColumn > 1" << true;
    }
    void valueInUse()
    {
        QFETCH(QString, table);
        QFETCH(QString, columnText);
        QFETCH(QVariant, value);
        QFETCH(QString, condition);
        QFETCH(bool, inUse);
        QCOMPARE(fValueInUse(table, columnText, QString(), QString(), QString(), value, condition), inUse);
    }

    void fixedTexts()
    {
        QCOMPARE(fSelectOne(), QStringLiteral("Select 1"));
        QCOMPARE(fSqlValue(fReadUncommitted() + QStringLiteral("SELECT 5")), QStringLiteral("5"));
    }
};

QTEST_MAIN(tst_Sql)
#include "tst_sql.moc"
