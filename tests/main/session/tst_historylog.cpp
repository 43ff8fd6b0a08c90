#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_ControlUsers.h"
#include "session/Unit_Main_HistoryLog.h"
#include "session/Unit_Main_PrintSetup.h"
#include "session/Unit_Main_UserActivity.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTest>
#include <utility>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");

QString today()
{
    return fGregorianToSolar(QDate::currentDate());
}
} // namespace

class tst_HistoryLog : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    // A line a row and record: an insert statement's record names each of its rows.
    QString history()
    {
        return fValue(
            QStringLiteral("SELECT string_agg(action_type || ':' || table_name || ':' || TableId, ' ' "
                           "ORDER BY id_no, ordinal) FROM Main.Fun_HistoryEntries(NULL, NULL)"));
    }

    // Every version of the rows of table the history window lists, in its order: "action user row-xml",
    // the time of each apart.
    struct Version
    {
        QString line;
        QString when;
    };
    static QList<Version> windowVersions(const QString &table, const QString &ours = QString())
    {
        TForm_Main_HistoryLog form;
        form.vFilter = {today(), today(), {1, 2, 3}};
        form.pOpen();
        DataSet &rows = *form.ADO_HistoryLog;
        QList<Version> versions;
        for (rows.first(); !rows.eof(); rows.next()) {
            if (rows.asString(QStringLiteral("tableName")) != table) continue;
            if (!ours.isEmpty() &&
                !rows.asString(QStringLiteral("xml_value")).contains(QRegularExpression(ours)))
                continue;
            versions << Version{rows.asString(QStringLiteral("action_type")) + u' ' +
                                    rows.asString(QStringLiteral("sql_user")) + u' ' +
                                    rows.asString(QStringLiteral("xml_value")),
                                rows.value(QStringLiteral("fulldatetime"))
                                    .toDateTime()
                                    .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))};
        }
        return versions;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        // Tables kept by the history as the watched ones are, one keyed by a single column, one without a
        // key (rows then recorded whole).
        QVERIFY(fRun(QStringLiteral(
            "CREATE TABLE dbo.Tbl_Test_HistorySingle (Code integer PRIMARY KEY, Company integer, "
            "Name varchar(50), Amount numeric(19,4), Note text); "
            "CREATE TABLE dbo.Tbl_Test_HistoryLoose (Company integer, Code integer, Name varchar(50), "
            "Amount numeric(19,4), Note text); "
            "CREATE TABLE dbo.Tbl_Test_HistoryVoucher (Company integer, RecNo integer, Name varchar(50), "
            "Amount numeric(19,4), PRIMARY KEY (Company, RecNo)); "
            "CREATE TABLE dbo.Tbl_Test_HistoryLine (Company integer, DRecNo integer, RefRecNo integer, "
            "Amount numeric(19,4), Des text, PRIMARY KEY (Company, DRecNo)); "
            "CREATE TABLE dbo.Tbl_Test_HistoryNumbered (Company integer, DRecNo integer, RecNo integer, "
            "PRIMARY KEY (Company, DRecNo)); "
            "DO $$ DECLARE t text; BEGIN FOREACH t IN ARRAY ARRAY['Voucher', 'Line', 'Numbered'] LOOP "
            "EXECUTE format('CREATE TRIGGER h_i AFTER INSERT ON dbo.Tbl_Test_History%s REFERENCING NEW TABLE AS "
            "Main_History_New FOR EACH STATEMENT EXECUTE FUNCTION Main.Trg_Main_HistoryLogMaker(%L, %L)', t, "
            "'company', CASE t WHEN 'Voucher' THEN 'recno' ELSE 'drecno' END); END LOOP; END $$; "
            "GRANT SELECT, INSERT, UPDATE, DELETE ON dbo.Tbl_Test_HistorySingle, dbo.Tbl_Test_HistoryLoose "
            "TO tarvanel_user; "
            "DO $$ DECLARE t text; BEGIN FOREACH t IN ARRAY ARRAY['dbo.Tbl_Test_HistorySingle', "
            "'dbo.Tbl_Test_HistoryLoose'] LOOP "
            "EXECUTE format('CREATE TRIGGER h_i AFTER INSERT ON %s REFERENCING NEW TABLE AS Main_History_New "
            "FOR EACH STATEMENT EXECUTE FUNCTION Main.Trg_Main_HistoryLogMaker()', t); "
            "EXECUTE format('CREATE TRIGGER h_u AFTER UPDATE ON %s REFERENCING OLD TABLE AS Main_History_Old "
            "NEW TABLE AS Main_History_New FOR EACH STATEMENT EXECUTE FUNCTION "
            "Main.Trg_Main_HistoryLogMaker()', t); "
            "EXECUTE format('CREATE TRIGGER h_d AFTER DELETE ON %s REFERENCING OLD TABLE AS Main_History_Old "
            "FOR EACH STATEMENT EXECUTE FUNCTION Main.Trg_Main_HistoryLogMaker()', t); END LOOP; END $$")));
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.FiscalYearStart = QStringLiteral("1300/01/01");
        Session.FiscalYearEnd = QStringLiteral("1500/12/29");
        Session.TodaySolar = today();
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        QVERIFY(
            fRun(QStringLiteral("TRUNCATE Tbl_Main_HistoryLog, Tbl_Main_ControlUsers, Tbl_Acc_DefinePersona, "
                                "Tbl_Test_HistorySingle, Tbl_Test_HistoryLoose, Tbl_Test_HistoryVoucher, "
                                "Tbl_Test_HistoryLine, Tbl_Test_HistoryNumbered, "
                                "Tbl_Main_DefineUser, Tbl_Main_DefineAccessUser, Rpt.Tbl_CatalogTables, "
                                "Rpt.Tbl_CatalogColumns, Rpt.Tbl_CatalogColumnItems")));
        dm = std::make_unique<TDM_Main>();
    }
    void cleanup()
    {
        dm.reset();
        pRestoreInstallation();
        pDropRoles();
        ScriptedResponder::stop();
    }

    // The server records every change of a watched table under the role that made it; the role itself
    // cannot write or change the history.
    void triggerRecordsChanges()
    {
        pAddUser(5, QStringLiteral("مریم"), Password, {416, 417, 418});
        QVERIFY(
            fRun(QStringLiteral("GRANT INSERT, UPDATE, DELETE ON Tbl_Acc_DefinePersona TO tarvanel_user")));
        QCOMPARE(fConnectAs(1, 5, Password), QString());
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, NamePersona) VALUES (1, 40, ?)"),
                 {QStringLiteral("A & <B>")});
        pExecSQL(QStringLiteral("UPDATE Tbl_Acc_DefinePersona SET FamilyPersona = 'x' WHERE RecNo = 40"));
        pExecSQL(QStringLiteral("DELETE FROM Tbl_Acc_DefinePersona WHERE RecNo = 40"));
        QVERIFY(
            !fExecSQL(QStringLiteral("INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name) "
                                     "VALUES (1, 'x', 'y')")));
        QVERIFY(!fExecSQL(QStringLiteral("DELETE FROM Tbl_Main_HistoryLog")));
        QCOMPARE(history(), QStringLiteral("1:dbo.tbl_acc_definepersona:40 2:dbo.tbl_acc_definepersona:40 "
                                           "3:dbo.tbl_acc_definepersona:40"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_HistoryLog WHERE sql_user = ?"),
                        {fRoleName(1, 5)}),
                 QStringLiteral("3"));
        // The insert names its row and copies nothing of it; the change keeps the one column it changed as
        // it was (a null), the delete the whole row without its null columns.
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(row_keys::text || ' ' || CASE action_type WHEN 3 THEN (row_value ->> "
                     "'namepersona') || (SELECT count(*) FROM jsonb_each(row_value) c WHERE c.value = "
                     "'null') ELSE coalesce(row_value::text, '-') END, ' | ' ORDER BY id_no) FROM "
                     "Tbl_Main_HistoryLog")),
                 QStringLiteral("[{\"recno\": 40, \"company\": 1}] - | [{\"recno\": 40, \"company\": 1}] "
                                "[{\"familypersona\": null}] | [{\"recno\": 40, \"company\": 1}] A & <B>0"));
        // Null columns come back as nil elements in the table's column order.
        QVERIFY(
            fValue(QStringLiteral("SELECT Main.Fun_HistoryXml(table_name, row_value) FROM "
                                  "Main.Fun_HistoryVersions(NULL, NULL, '{1,2,3}') ORDER BY id_no LIMIT 1"))
                .contains(QStringLiteral("<recno>40</recno><codepersona xsi:nil=\"true\" />"
                                         "<namepersona>A &amp; &lt;B&gt;</namepersona><familypersona "
                                         "xsi:nil=\"true\" />")));
    }

    // A user's role can neither write the history nor keep its own statements out of it, whatever it sets
    // in its session first: each attack is refused or changes nothing, and the role's change that follows
    // is recorded in full beside what was there.
    void historyUnwritable_data()
    {
        QTest::addColumn<QString>("attack");
        QTest::addColumn<bool>("refused");
        QTest::newRow("insert") << QStringLiteral(
                                       "INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name, "
                                       "TableCompanyId) VALUES (1, 'x', 'y', 1)")
                                << true;
        QTest::newRow("update") << QStringLiteral("UPDATE Tbl_Main_HistoryLog SET row_value = '{}', "
                                                  "row_keys = NULL, sql_user = 'x'")
                                << true;
        QTest::newRow("delete") << QStringLiteral("DELETE FROM Tbl_Main_HistoryLog") << true;
        QTest::newRow("truncate") << QStringLiteral("TRUNCATE Tbl_Main_HistoryLog") << true;
        QTest::newRow("triggers off")
            << QStringLiteral("ALTER TABLE Tbl_Acc_DefinePersona DISABLE TRIGGER USER") << true;
        QTest::newRow("replication role") << QStringLiteral("SET session_replication_role = replica") << true;
        QTest::newRow("rule switch") << QStringLiteral("SELECT Main.SP_SwitchRule('Main.History', true)")
                                     << true;
        // Settings a role may make: they decide nothing.
        QTest::newRow("own setting") << QStringLiteral("SELECT set_config('tarvanel.history', 'off', false)")
                                     << false;
        QTest::newRow("own history first")
            << QStringLiteral("CREATE TEMP TABLE Tbl_Main_HistoryLog (LIKE dbo.Tbl_Main_HistoryLog); "
                              "SET search_path = pg_temp, dbo, Main, public")
            << false;
    }
    void historyUnwritable()
    {
        QFETCH(QString, attack);
        QFETCH(bool, refused);
        pAddUser(5, QStringLiteral("مریم"), Password, {416, 417, 418});
        QVERIFY(
            fRun(QStringLiteral("GRANT INSERT, UPDATE, DELETE ON Tbl_Acc_DefinePersona TO tarvanel_user")));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, NamePersona) "
                                    "VALUES (1, 40, 'a'), (1, 41, 'b')")));
        const QString kept =
            QStringLiteral("SELECT string_agg(id_no || ':' || action_type || ':' || "
                           "coalesce(row_keys::text, '') || ':' || coalesce(row_value::text, "
                           "'') || ':' || sql_user, ' ' ORDER BY id_no) FROM "
                           "Tbl_Main_HistoryLog");
        const QString before = fValue(kept);
        QCOMPARE(fConnectAs(1, 5, Password), QString());
        const PgResult tried = fExecText(QSqlDatabase::database(Connection::Main), attack);
        QVERIFY2(tried.ok() == !refused, qPrintable(tried.error()));
        if (refused)
            QVERIFY2(tried.error().contains(QRegularExpression(QStringLiteral("denied|must be owner"))),
                     qPrintable(tried.error()));
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE dbo.Tbl_Acc_DefinePersona SET NamePersona = 'c' "
                                             "WHERE RecNo = 40")),
                 QString());
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM dbo.Tbl_Acc_DefinePersona WHERE RecNo = 41")),
                 QString());
        pRestoreInstallation();
        QVERIFY(fValue(kept).startsWith(before + u' '));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(action_type || ':' || TableId || ':' || "
                                       "(row_value ->> 'namepersona'), ' ' ORDER BY id_no) FROM "
                                       "Main.Fun_HistoryVersions(NULL, NULL, '{2,3}') WHERE sql_user = ?"),
                        {fRoleName(1, 5)}),
                 QStringLiteral("2:40:c 3:41:b"));
    }

    // A statement of many rows records each of them, in order; one that changes no row records nothing.
    void statementOfManyRows()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, NamePersona) "
                                    "VALUES (1, 41, 'a'), (1, 42, 'b')")));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Acc_DefinePersona SET FamilyPersona = 'y' WHERE RecNo > 40")));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_DefinePersona SET FamilyPersona = 'z' WHERE RecNo < 0")));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Acc_DefinePersona WHERE RecNo > 40")));
        QCOMPARE(history(), QStringLiteral("1:dbo.tbl_acc_definepersona:41 1:dbo.tbl_acc_definepersona:42 "
                                           "2:dbo.tbl_acc_definepersona:41 2:dbo.tbl_acc_definepersona:42 "
                                           "3:dbo.tbl_acc_definepersona:41 3:dbo.tbl_acc_definepersona:42"));
    }
    // An insert or change statement's rows cost it one record, whatever their number: an insert's holds their
    // keys, in the order written, a change's their before-images too; a deleted row is a record of its own.
    // Each row is a version of its own.
    void statementIsOneRecord()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, NamePersona) "
                                    "SELECT 1, g, 'n' || g FROM generate_series(1, 500) g; "
                                    "UPDATE Tbl_Acc_DefinePersona SET FamilyPersona = 'f' || RecNo "
                                    "WHERE RecNo % 2 = 0; "
                                    "DELETE FROM Tbl_Acc_DefinePersona WHERE RecNo > 400")));
        // action: records, rows named, before-images
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(a, ' ' ORDER BY m) FROM (SELECT min(id_no) AS m, action_type || ':' || "
                "count(*) || ':' || sum(jsonb_array_length(row_keys)) || ':' || "
                "sum(CASE jsonb_typeof(row_value) WHEN 'array' THEN jsonb_array_length(row_value) "
                "WHEN 'object' THEN 1 ELSE 0 END) AS a FROM Tbl_Main_HistoryLog "
                "GROUP BY action_type) x")),
            QStringLiteral("1:1:500:0 2:1:250:250 3:100:100:100"));
        QCOMPARE(fValue(QStringLiteral("SELECT (SELECT string_agg((k ->> 'recno'), ',' ORDER BY n) FROM "
                                       "jsonb_array_elements(row_keys) WITH ORDINALITY x(k, n) WHERE n <= 3) "
                                       "FROM Tbl_Main_HistoryLog WHERE action_type = 1")),
                 QStringLiteral("1,2,3"));
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT count(*) FILTER (WHERE action_type = 1 AND row_value ->> 'namepersona' = 'n' || "
                "TableId AND row_value ->> 'familypersona' IS NULL) || ' ' || "
                "count(*) FILTER (WHERE action_type = 2 AND row_value ->> 'familypersona' = 'f' || TableId) "
                "|| ' ' || count(*) FILTER (WHERE action_type = 3 AND row_value ->> 'namepersona' = 'n' || "
                "TableId) FROM Main.Fun_HistoryVersions(NULL, NULL, '{1,2,3}')")),
            QStringLiteral("500 250 100"));
    }

    // Every version of a row inserted with another in one statement, changed twice (once with the other)
    // and deleted, as the history window shows them to a user of the company: each row's own insert, every
    // version with the values it had, in order, with the role and moment of its statement. The other row
    // stays live and its inserted version is made again through its change.
    void versionsOfARow_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("later");
        QTest::addColumn<QString>("ours");
        // Each case for statements of those rows alone and with 40 more rows of the company beside them
        // (keys from 1001): a few rows and many are recorded by different means.
        const auto rows = [](const char *name, const QString &table, const QString &x, const QString &y,
                             const QStringList &statements, const QString &later, const QString &ours) {
            for (int more : {0, 40}) {
                QStringList filled = statements;
                for (QString &statement : filled)
                    statement = statement.arg(more);
                QTest::newRow(qPrintable(QString::fromLatin1(name) + (more ? u" among many" : u"")))
                    << table << x << y << filled << later << ours;
            }
        };
        rows("key of company and number", QStringLiteral("dbo.tbl_acc_definepersona"),
             QStringLiteral("RecNo = 40"), QStringLiteral("RecNo = 41"),
             {QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, NamePersona, FamilyPersona) "
                             "SELECT * FROM (VALUES (1, 40, 'a', 'b'), (1, 41, 'c', NULL)) v UNION ALL "
                             "SELECT 1, 1000 + g, 'p', NULL FROM generate_series(1, %1) g"),
              QStringLiteral("UPDATE Tbl_Acc_DefinePersona SET NamePersona = NamePersona || '1', "
                             "FamilyPersona = 'f' WHERE RecNo IN (40, 41) OR RecNo > 1000 + 0 * %1"),
              QStringLiteral("UPDATE Tbl_Acc_DefinePersona SET FamilyPersona = NULL, CodePersona = '7' "
                             "WHERE RecNo = 40 OR RecNo > 1000 + 0 * %1"),
              QStringLiteral("DELETE FROM Tbl_Acc_DefinePersona WHERE RecNo = 40 OR RecNo > 1000 + 0 * %1")},
             QStringLiteral("UPDATE Tbl_Acc_DefinePersona SET NamePersona = 'later' WHERE RecNo = 41"),
             QStringLiteral("<recno>4[01]</recno>"));
        const QStringList single{
            QStringLiteral("INSERT INTO Tbl_Test_HistorySingle (Code, Company, Name, Amount) SELECT * FROM "
                           "(VALUES (40, 1, 'a', 1.5), (41, 1, 'c', NULL)) v UNION ALL "
                           "SELECT 1000 + g, 1, 'p', 1 FROM generate_series(1, %1) g"),
            QStringLiteral("UPDATE Tbl_Test_HistorySingle SET Name = Name || '1', Amount = 2, Note = 'n' "
                           "WHERE Code IN (40, 41) OR Code > 1000 + 0 * %1"),
            QStringLiteral("UPDATE Tbl_Test_HistorySingle SET Amount = NULL, Name = 'z' "
                           "WHERE Code = 40 OR Code > 1000 + 0 * %1"),
            QStringLiteral(
                "DELETE FROM Tbl_Test_HistorySingle WHERE Code IN (40, 50) OR Code > 1000 + 0 * %1")};
        const QString later = QStringLiteral("UPDATE %1 SET Note = 'later' WHERE Code = 41");
        const QString ours = QStringLiteral("<code>(40|41|50)</code>");
        rows("key of one column", QStringLiteral("dbo.tbl_test_historysingle"),
             QStringLiteral("Code IN (40, 50)"), QStringLiteral("Code = 41"), single,
             later.arg(QStringLiteral("Tbl_Test_HistorySingle")), ours);
        QStringList moved = single;
        moved[2] =
            QStringLiteral("UPDATE Tbl_Test_HistorySingle SET Code = CASE Code WHEN 40 THEN 50 ELSE Code "
                           "END, Name = 'z' WHERE Code = 40 OR Code > 1000 + 0 * %1");
        rows("change moving the key", QStringLiteral("dbo.tbl_test_historysingle"),
             QStringLiteral("Code IN (40, 50)"), QStringLiteral("Code = 41"), moved,
             later.arg(QStringLiteral("Tbl_Test_HistorySingle")), ours);
        QStringList loose = single;
        for (QString &statement : loose)
            statement.replace(QStringLiteral("HistorySingle"), QStringLiteral("HistoryLoose"));
        rows("no key: rows whole", QStringLiteral("dbo.tbl_test_historyloose"),
             QStringLiteral("Code IN (40, 50)"), QStringLiteral("Code = 41"), loose,
             later.arg(QStringLiteral("Tbl_Test_HistoryLoose")), ours);
    }
    void versionsOfARow()
    {
        QFETCH(QString, table);
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(QStringList, statements);
        QFETCH(QString, later);
        QFETCH(QString, ours);
        pAddUser(5, QStringLiteral("مریم"), Password, {416, 417, 418});
        pAddUser(6, QStringLiteral("علی"), Password, {416, 417, 418});
        QVERIFY(
            fRun(QStringLiteral("GRANT INSERT, UPDATE, DELETE ON Tbl_Acc_DefinePersona TO tarvanel_user")));
        // What each statement wrote, row by row as the history window shows a row.
        const auto image = [&](const QString &condition) {
            return fValue(
                QStringLiteral("SELECT Main.Fun_HistoryXml(?, jsonb_strip_nulls(to_jsonb(t))) FROM %1 t "
                               "WHERE %2")
                    .arg(table, condition),
                {table});
        };
        QStringList expected;
        QStringList moments;
        const QList<int> users{5, 6, 5, 6};
        for (int i = 0; i < statements.size(); ++i) {
            const QString role = fRoleName(1, users[i]);
            // The image a delete shows is the row before it.
            const QString before = image(x);
            QCOMPARE(fConnectAs(1, users[i], Password), QString());
            QString moment;
            QCOMPARE(fUserMessage(statements[i] + QStringLiteral(" RETURNING to_char(localtimestamp(3), "
                                                                 "'YYYY-MM-DD HH24:MI:SS.MS')"),
                                  {}, &moment),
                     QString());
            pRestoreInstallation();
            const int type = i == 0 ? 1 : i == 3 ? 3 : 2;
            const QString prefix = QString::number(type) + u' ' + role + u' ';
            if (type == 3) {
                expected << prefix + before;
            } else {
                expected << prefix + image(x);
                if (i < 2) expected << prefix + image(y);
            }
            moments << moment << moment;
            if (i >= 2) moments.removeLast();
        }
        QTest::qWait(1);
        QCOMPARE(fConnectAs(1, 5, Password), QString());
        const QList<Version> versions = windowVersions(table, ours);
        pRestoreInstallation();
        QStringList lines;
        QStringList times;
        for (const Version &v : versions) {
            lines << v.line;
            times << v.when;
        }
        QCOMPARE(lines, expected);
        QCOMPARE(times, moments);
        // The row left live shows its versions all the same after the other one is gone.
        QVERIFY(fRun(later));
        QCOMPARE(windowVersions(table, ours).size(), expected.size() + 1);
        QCOMPARE(windowVersions(table, ours).at(1).line, expected.at(1));
    }

    // Each statement's records hold exactly what its rows were before and after it, worked out here from
    // the table's rows around it: an insert the new rows' keys, a change each touched row's key and the
    // columns it gave another value (nulls included; none for a row set to what it had), a delete each
    // row's key and whole before-image. A few rows and many, a narrow table and a wide one.
    void recordsOfEachStatement_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("touched");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("records");
        // %1 the table, %2 its number column, %3 the rows' count
        struct Shape
        {
            const char *name;
            QString table;
            QString keys;
            QString number;
            QString insert;
            QStringList changes;
            QString deleted;
        };
        const QList<Shape> shapes{
            {"narrow", QStringLiteral("Tbl_Test_HistorySingle"), QStringLiteral("{code}"), QStringLiteral("Code"),
             QStringLiteral("INSERT INTO %1 (%2, Company, Name, Amount) SELECT 100 + g, 1, 'x' || g, g "
                            "FROM generate_series(1, %3) g"),
             {QStringLiteral("Name = Name || 'y'"),
              QStringLiteral("Amount = CASE WHEN Code % 2 = 0 THEN NULL ELSE 7 END, Note = CASE WHEN Code % 3 = 0 "
                             "THEN 'n' END, Name = 'z'"),
              QStringLiteral("Name = Name, Amount = Amount")},
             QStringLiteral("-")},
            {"wide", QStringLiteral("Tbl_Acc_DefinePersona"), QStringLiteral("{company,recno}"),
             QStringLiteral("RecNo"),
             QStringLiteral("INSERT INTO %1 (Company, %2, NamePersona) SELECT 1, 100 + g, 'x' || g "
                            "FROM generate_series(1, %3) g"),
             {QStringLiteral("FamilyPersona = 'f' || RecNo"),
              QStringLiteral("FamilyPersona = CASE WHEN RecNo % 2 = 0 THEN NULL ELSE 'q' END, NamePersona = 'g', "
                             "CodePersona = RecNo::text"),
              QStringLiteral("NamePersona = NamePersona")},
             QStringLiteral("id")}};
        const char *changes[] = {"one column", "several and nulls", "none"};
        for (const Shape &shape : shapes) {
            for (int n : {3, 40}) {
                const QString of = QString::number(n);
                const QString touched = QStringLiteral("%1 <= %2").arg(shape.number, of);
                const auto add = [&](const char *name, const QString &statement, const QString &rows, int action,
                                     const QString &records) {
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(name),
                                                                           QString::fromLatin1(shape.name), of)))
                        << shape.table << shape.keys << statement.arg(shape.table, shape.number, of) << rows
                        << action << records;
                };
                add("insert", shape.insert, QStringLiteral("false"), 1, QStringLiteral("1 1:1:-:%1").arg(of));
                for (int i = 0; i < 3; ++i)
                    add(changes[i], QStringLiteral("UPDATE %1 SET ") + shape.changes[i] + u" WHERE %2 <= %3",
                        touched, 2, QStringLiteral("1 2:1:-:%1").arg(of));
                add("delete", QStringLiteral("DELETE FROM %1 WHERE %2 <= %3"), touched, 3,
                    QStringLiteral("%1 3:1:%2:1").arg(of, shape.deleted));
            }
        }
    }
    void recordsOfEachStatement()
    {
        QFETCH(QString, table);
        QFETCH(QString, keys);
        QFETCH(QString, statement);
        QFETCH(QString, touched);
        QFETCH(int, action);
        QFETCH(QString, records);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Test_HistorySingle (Code, Company, Name, Amount, Note) "
            "SELECT g, 1, 'n' || g, CASE WHEN g % 4 <> 0 THEN g * 1.5 END, CASE WHEN g % 5 = 0 THEN 't' END "
            "FROM generate_series(1, 50) g; "
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, NamePersona, FamilyPersona) "
            "SELECT 1, g, 'n' || g, CASE WHEN g % 3 <> 0 THEN 'f' END FROM generate_series(1, 50) g; "
            "DROP TABLE IF EXISTS pg_temp.h_before, pg_temp.h_touched, pg_temp.h_after")));
        const QString mark = fValue(QStringLiteral("SELECT coalesce(max(id_no), 0) FROM Tbl_Main_HistoryLog"));
        QVERIFY(fRun(QStringLiteral("CREATE TEMP TABLE h_before AS SELECT to_jsonb(t) AS j FROM %1 t; "
                                    "CREATE TEMP TABLE h_touched AS SELECT to_jsonb(t) AS j FROM %1 t WHERE %2; ")
                         .arg(table, touched)));
        QVERIFY(fRun(statement));
        QVERIFY(fRun(QStringLiteral("CREATE TEMP TABLE h_after AS SELECT to_jsonb(t) AS j FROM %1 t").arg(table)));
        const QString keyOf = QStringLiteral("(SELECT jsonb_object_agg(c, %1.j -> c) FROM unnest('%2'::text[]) c)")
                                  .arg(QStringLiteral("%1"), keys);
        // Each row the history names, by key: what it keeps of it ("-" for an insert's row).
        const QString written = fValue(
            QStringLiteral("SELECT string_agg(x.k::text || '=' || coalesce(CASE jsonb_typeof(h.row_value) "
                           "WHEN 'array' THEN h.row_value -> (x.n::integer - 1) ELSE h.row_value END::text, "
                           "'-'), ' ' ORDER BY x.k::text) FROM Tbl_Main_HistoryLog h "
                           "CROSS JOIN jsonb_array_elements(h.row_keys) WITH ORDINALITY x(k, n) "
                           "WHERE h.id_no > ?"),
            {mark});
        QString expected;
        if (action == 1) {
            expected = fValue(QStringLiteral("SELECT string_agg(k::text || '=-', ' ' ORDER BY k::text) FROM "
                                             "(SELECT %1 AS k FROM h_after a) a WHERE k NOT IN "
                                             "(SELECT %2 FROM h_before b)")
                                  .arg(keyOf.arg(QStringLiteral("a")), keyOf.arg(QStringLiteral("b"))));
        } else if (action == 2) {
            expected = fValue(
                QStringLiteral("SELECT string_agg(k::text || '=' || v::text, ' ' ORDER BY k::text) FROM "
                               "(SELECT %1 AS k, (SELECT coalesce(jsonb_object_agg(e.key, e.value), '{}') "
                               "FROM jsonb_each(b.j) e WHERE e.value IS DISTINCT FROM a.j -> e.key) AS v "
                               "FROM h_touched b JOIN h_after a ON %1 = %2) x")
                    .arg(keyOf.arg(QStringLiteral("b")), keyOf.arg(QStringLiteral("a"))));
        } else {
            expected = fValue(QStringLiteral("SELECT string_agg(k::text || '=' || v::text, ' ' ORDER BY k::text) "
                                             "FROM (SELECT %1 AS k, jsonb_strip_nulls(b.j) AS v FROM h_touched b) x")
                                  .arg(keyOf.arg(QStringLiteral("b"))));
        }
        QVERIFY(!expected.isEmpty());
        QCOMPARE(written, expected);
        // records: their number, then each kind as action:company:row number:rows named
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) || ' ' || string_agg(DISTINCT action_type || ':' || "
                                       "coalesce(TableCompanyId::text, '-') || ':' || CASE WHEN TableId IS NULL "
                                       "THEN '-' ELSE 'id' END || ':' || jsonb_array_length(row_keys), ' ') "
                                       "FROM Tbl_Main_HistoryLog WHERE id_no > ?"),
                        {mark}),
                 records);
    }

    // An insert's record into a table keyed by its company and a number, as nearly every watched table is:
    // its rows named by their keys in the order written, a record a company in the order the companies
    // come, and the row number of a record of one row, whichever way the trigger writes it (a few rows or
    // many). A line keyed by its own number names no row number unless it has a RecNo of its own.
    void insertNamesItsRowsByKey_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("records");
        // rows: company:key, in the order inserted; records: company:row number:keys, one a company
        const QString line = QStringLiteral("Tbl_Test_HistoryLine");
        const QString voucher = QStringLiteral("Tbl_Test_HistoryVoucher");
        const QString numbered = QStringLiteral("Tbl_Test_HistoryNumbered");
        QTest::newRow("voucher, one row") << voucher << "recno" << "1:7" << "1:7:7";
        QTest::newRow("voucher, three rows of two companies")
            << voucher << "recno" << "1:9 2:3 1:5" << "1:-:9,5 2:3:3";
        QTest::newRow("line, one row") << line << "drecno" << "1:7" << "1:-:7";
        QTest::newRow("line, three rows of two companies")
            << line << "drecno" << "2:9 1:3 2:5" << "2:-:9,5 1:-:3";
        QTest::newRow("line with a RecNo, one row") << numbered << "drecno" << "1:7" << "1:70:7";
        QTest::newRow("line with a RecNo, two companies")
            << numbered << "drecno" << "1:9 2:3 1:5" << "1:-:9,5 2:30:3";
        for (const auto &[table, key] : {std::pair{voucher, "recno"}, std::pair{line, "drecno"}}) {
            for (const int n : {12, 13}) {
                QStringList rows;
                QStringList keys;
                for (int i = n; i >= 1; --i) {
                    rows << QStringLiteral("1:%1").arg(i);
                    keys << QString::number(i);
                }
                QTest::newRow(qPrintable(QStringLiteral("%1, %2 rows").arg(table).arg(n)))
                    << table << QString::fromLatin1(key) << rows.join(u' ') << "1:-:" + keys.join(u',');
            }
        }
    }
    void insertNamesItsRowsByKey()
    {
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QString, rows);
        QFETCH(QString, records);
        QVariantList companies;
        QVariantList numbers;
        for (const QString &row : rows.split(u' ')) {
            companies << row.section(u':', 0, 0).toInt();
            numbers << row.section(u':', 1, 1).toInt();
        }
        const QString list = QStringLiteral("{%1}");
        const auto join = [](const QVariantList &values) {
            QStringList texts;
            for (const QVariant &v : values)
                texts << v.toString();
            return texts.join(u',');
        };
        const QString mark =
            fValue(QStringLiteral("SELECT coalesce(max(id_no), 0) FROM Tbl_Main_HistoryLog"));
        // The line with a RecNo of its own gives it ten times its key.
        const bool numbered = table == u"Tbl_Test_HistoryNumbered";
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO dbo.%1 (Company, %2%3) SELECT c, k%4 FROM unnest('%5'::int[], "
                                "'%6'::int[]) WITH ORDINALITY r(c, k, n) ORDER BY n")
                     .arg(table, key, numbered ? QStringLiteral(", RecNo") : QString(),
                          numbered ? QStringLiteral(", k * 10") : QString(), list.arg(join(companies)),
                          list.arg(join(numbers)))));
        // Each key written as company/key.
        QStringList expected;
        for (const QString &record : records.split(u' ')) {
            const QString company = record.section(u':', 0, 0);
            QStringList keys;
            for (const QString &k : record.section(u':', 2).split(u','))
                keys << company + u'/' + k;
            expected << record.section(u':', 0, 1) + u':' + keys.join(u',');
        }
        QCOMPARE(
            fValue(
                QStringLiteral(
                    "SELECT string_agg(h.TableCompanyId || ':' || coalesce(h.TableId::text, '-') || ':' || "
                    "(SELECT string_agg(x.k ->> 'company' || '/' || (x.k ->> ?), ',' ORDER BY x.n) "
                    "FROM jsonb_array_elements(h.row_keys) WITH ORDINALITY x(k, n) "
                    "WHERE (SELECT count(*) FROM jsonb_object_keys(x.k)) = 2), ' ' ORDER BY h.id_no) "
                    "FROM Tbl_Main_HistoryLog h WHERE h.id_no > ? AND h.action_type = 1 "
                    "AND h.table_name = ?"),
                {key, mark, QString(u"dbo." + table.toLower())}),
            expected.join(u' '));
    }

    // Records written before the keys hold their rows whole; a row that has both shows every version.
    void recordsOfBothForms()
    {
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Test_HistorySingle (Code, Company, Name) VALUES (40, 1, 'a'); "
                           "UPDATE Tbl_Test_HistorySingle SET Name = 'b'; "
                           // as the history wrote them: the row after the insert and after the change
                           "UPDATE Tbl_Main_HistoryLog SET row_keys = NULL, row_value = CASE action_type "
                           "WHEN 1 THEN '{\"code\": 40, \"company\": 1, \"name\": \"a\"}' "
                           "ELSE '{\"code\": 40, \"company\": 1, \"name\": \"b\"}' END::jsonb; "
                           "UPDATE Tbl_Test_HistorySingle SET Name = 'c'; "
                           "UPDATE Tbl_Test_HistorySingle SET Name = 'd'; "
                           "DELETE FROM Tbl_Test_HistorySingle")));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(action_type || (row_value ->> 'name'), ' ' ORDER BY id_no) "
                     "FROM Main.Fun_HistoryVersions(NULL, NULL, '{1,2,3}')")),
                 QStringLiteral("1a 2b 2c 2d 3d"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(action_type || (row_value ->> 'name'), ' ' ORDER BY id_no) "
                     "FROM Main.Fun_HistoryVersions(NULL, NULL, '{1,3}')")),
                 QStringLiteral("1a 3d"));
    }

    // A user reads the history of its own company's rows only, in the window as through the server's
    // functions, whatever it asks.
    void otherCompanyHidden()
    {
        pAddUser(5, QStringLiteral("مریم"), Password, {416, 417, 418});
        pAddUser(7, QStringLiteral("رضا"), Password, {416, 417, 418}, 2);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, NamePersona) VALUES (1, 40, 'a'), (2, 41, "
            "'b'); "
            "UPDATE Tbl_Acc_DefinePersona SET NamePersona = NamePersona || '1'; "
            "INSERT INTO Tbl_Test_HistorySingle (Code, Company, Name) VALUES (40, 1, 'a'), (42, NULL, 'c'); "
            "INSERT INTO Tbl_Test_HistorySingle (Code, Company, Name) VALUES (41, 2, 'b'); "
            "UPDATE Tbl_Test_HistorySingle SET Name = Name || '1'")));
        // A row without a company is read by no user.
        const QString asked = QStringLiteral("SELECT coalesce(string_agg(DISTINCT "
                                             "coalesce(TableCompanyId::text, '-') || ':' || (row_value ->> "
                                             "'name'), ' '), '') "
                                             "FROM Main.Fun_HistoryVersions(NULL, NULL, '{1,2,3}')");
        QCOMPARE(fConnectAs(2, 7, Password), QString());
        QString seen;
        QCOMPARE(fUserMessage(asked, {}, &seen), QString());
        QCOMPARE(seen, QStringLiteral("2:b 2:b1"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM Main.Fun_HistoryEntries(NULL, NULL) "
                                             "WHERE TableCompanyId IS DISTINCT FROM 2"),
                              {}, &seen),
                 QString());
        QCOMPARE(seen, QStringLiteral("0"));
        for (const QString &table :
             {QStringLiteral("dbo.tbl_acc_definepersona"), QStringLiteral("dbo.tbl_test_historysingle")}) {
            const QList<Version> versions = windowVersions(table);
            QCOMPARE(versions.size(), 2);
            for (const Version &v : versions)
                QVERIFY2(!v.line.contains(QStringLiteral(">a")), qPrintable(v.line));
        }
        QCOMPARE(fConnectAs(1, 5, Password), QString());
        QCOMPARE(fUserMessage(asked, {}, &seen), QString());
        QCOMPARE(seen, QStringLiteral("1:a 1:a1"));
    }

    // A live row the user may not read lends no value to its versions: they show its key and what the
    // history itself kept (a change's before-image), as a row hidden by the user's rights should.
    void unreadableLiveRow()
    {
        pAddUser(5, QStringLiteral("مریم"), Password, {416, 417, 418});
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Test_HistorySingle (Code, Company, Name, Note) VALUES (40, 1, 'a', 'x'); "
            "UPDATE Tbl_Test_HistorySingle SET Note = 'y'; "
            "ALTER TABLE Tbl_Test_HistorySingle ENABLE ROW LEVEL SECURITY; "
            "CREATE POLICY hidden ON Tbl_Test_HistorySingle TO tarvanel_user USING (Code <> 40)")));
        QCOMPARE(fConnectAs(1, 5, Password), QString());
        QString seen;
        const QString error = fUserMessage(
            QStringLiteral(
                "SELECT string_agg(action_type || ' ' || row_value::text, ' | ' ORDER BY id_no) FROM "
                "Main.Fun_HistoryVersions(NULL, NULL, '{1,2,3}')"),
            {}, &seen);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DROP POLICY hidden ON Tbl_Test_HistorySingle; "
                                    "ALTER TABLE Tbl_Test_HistorySingle DISABLE ROW LEVEL SECURITY")));
        QCOMPARE(error, QString());
        QCOMPARE(seen, QStringLiteral("1 {\"code\": 40, \"note\": \"x\"} | 2 {\"code\": 40}"));
    }

    // The history window shows the range's rows of the chosen kinds, with the user's name and table title;
    // the detail shows the row decoded, null columns empty, titles from the data dictionary.
    void windowAndDetail()
    {
        pAddUser(5, QStringLiteral("مریم"), Password, {416, 417, 418});
        QVERIFY(fRun(QStringLiteral(
                         "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, NamePersona) VALUES (1, 40, "
                         "'A & B'); UPDATE Tbl_Acc_DefinePersona SET NamePersona = 'C'; "
                         "UPDATE Tbl_Main_HistoryLog SET sql_user = '%1' WHERE action_type = 1; "
                         "INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name, fulldatetime) "
                         "VALUES (3, 'x', 'dbo.Tbl_Acc_DefinePersona', '2001-01-01')")
                         .arg(fRoleName(1, 5))));
        TForm_Main_HistoryLog form;
        form.vFilter = {today(), today(), {1, 3}};
        form.pOpen();
        DataSet &rows = *form.ADO_HistoryLog;
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.asString(QStringLiteral("username")), QStringLiteral("مریم"));
        QCOMPARE(rows.asString(QStringLiteral("table_name")), QStringLiteral("معرفی اشخاص"));
        QCOMPARE(rows.asString(QStringLiteral("AT")), QStringLiteral("افزودن"));
        QCOMPARE(rows.asString(QStringLiteral("fulldatetime2")).left(10), today());

        form.vFilter = {QStringLiteral("1379/10/01"), today(), {1, 2, 3}};
        form.pOpen();
        QCOMPARE(rows.recordCount(), 3);
        rows.last();
        QCOMPARE(rows.asString(QStringLiteral("username")), QString()); // the role of no user

        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Rpt.Tbl_CatalogTables (RecNo, TableNameEN) VALUES (1, 'dbo.Tbl_Acc_DefinePersona'); "
            "INSERT INTO Rpt.Tbl_CatalogColumns (DRecNo, RefRecNo, Ordinal, ColumnNameEN, ColumnNameFA) "
            "VALUES "
            "(1, 1, 1, 'NamePersona', 'نام شخص'), (2, 1, 2, 'FamilyPersona', 'نام شخص'), (3, 1, 3, "
            "'Company', 'ش')")));
        TForm_Main_HistoryLogDetail detail;
        rows.first();
        detail.pShowXml(rows.asString(QStringLiteral("xml_value")),
                        QStringLiteral("dbo.tbl_acc_definepersona"));
        QStringList titles;
        QStringList cells;
        for (int c = 0; c < detail.vModel->columnCount(); ++c) {
            titles << detail.vModel->horizontalHeaderItem(c)->text();
            cells << detail.vModel->item(0, c)->text();
        }
        // Columns the catalogue does not name keep their own names and no mark.
        for (const QString &other : titles.mid(5))
            QVERIFY2(!other.startsWith(u'['), qPrintable(other));
        titles = titles.mid(0, 5);
        cells = cells.mid(0, 5);
        QCOMPARE(titles, (QStringList{QStringLiteral("company"), QStringLiteral("recno"),
                                      QStringLiteral("codepersona"), QStringLiteral("[نام شخص]"),
                                      QStringLiteral("[نام شخص*]")}));
        QCOMPARE(cells, (QStringList{QStringLiteral("1"), QStringLiteral("40"), QString(),
                                     QStringLiteral("A & B"), QString()}));
    }

    // The operation log: kinds, dates and times as bound values; no kind lists nothing.
    void operationLogFilter()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_ControlUsers (Company, Operation, DateOperation, "
            "TimeOperation) VALUES (1, 'اتصال به سیستم', '1402/01/10', '08:00:00'), "
            "(1, 'حذف', '1402/02/10', '10:00:00'), (1, 'گزارش چاپ', '1402/03/10', '12:00:00'), "
            "(2, 'حذف', '1402/02/10', '10:00:00')")));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 1, 12)")));
        QVERIFY(dm->CADO_DefineAccessUser());
        TForm_Main_ControlUsers form;
        QCOMPARE(form.ADO_ControlUsers->recordCount(), 3);

        form.CheckBox_Kinds[4]->setChecked(false); // deletions
        QVERIFY(form.AclApplicatorFilterExecute());
        QCOMPARE(form.ADO_ControlUsers->recordCount(), 2);
        QCOMPARE(form.LogSql.ActionTypes, (QList<int>{1, 2}));

        form.CheckBox_Date->setChecked(true);
        form.MyEdit_FromDate->setText(QStringLiteral("1402/03/01"));
        form.MyEdit_ToDate->setText(QStringLiteral("1402/03/31"));
        QVERIFY(form.AclApplicatorFilterExecute());
        QCOMPARE(form.ADO_ControlUsers->asString(QStringLiteral("Operation")), QStringLiteral("گزارش چاپ"));
        QCOMPARE(form.ADO_ControlUsers->recordCount(), 1);

        form.CheckBox_Time->setChecked(true);
        form.MyEdit_FromTime->setText(QStringLiteral("13:00"));
        QVERIFY(form.AclApplicatorFilterExecute());
        QCOMPARE(form.ADO_ControlUsers->recordCount(), 0);

        form.CheckBox_Date->setChecked(false);
        form.CheckBox_Time->setChecked(false);
        for (QCheckBox *kind : std::as_const(form.CheckBox_Kinds))
            kind->setChecked(false);
        QVERIFY(form.AclApplicatorFilterExecute());
        QCOMPARE(form.ADO_ControlUsers->recordCount(), 0);

        form.MyEdit_ToDate->setText(QStringLiteral("1402/13/01"));
        QVERIFY(!form.AclApplicatorFilterExecute());

        // The filter folds to its title and opens again.
        form.show();
        QVERIFY(form.CheckBox_Date->isVisible());
        form.ToolButton_Fold->click();
        QVERIFY(!form.CheckBox_Date->isVisible());
        QVERIFY(!form.ToolButton_Fold->isEnabled());
        form.ToolButton_Unfold->click();
        QVERIFY(form.CheckBox_Date->isVisible());
    }

    // The from- and to-dates follow the fiscal year and month chosen: a month outside the fiscal year's
    // months is of the year after (start) or before (end), an end is the month's last day but never after
    // today in today's month; the months are listed from the fiscal year's first one.
    void configurationDates_data()
    {
        QTest::addColumn<int>("year"); // 0: 1402/07/01-1403/06/31, 1: 1405/01/01-1405/12/29
        QTest::addColumn<bool>("start");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("date");
        QTest::newRow("start within the year") << 0 << true << 9 << "1402/09/01";
        QTest::newRow("start in the year after") << 0 << true << 3 << "1403/03/01";
        QTest::newRow("end within the year") << 0 << false << 5 << "1403/05/31";
        QTest::newRow("end in the year before") << 0 << false << 8 << "1402/08/30";
        QTest::newRow("end of Esfand") << 1 << false << 12 << "1405/12/29";
        QTest::newRow("end of this month is today") << 1 << false << 10 << "1405/10/12";
    }
    void configurationDates()
    {
        QFETCH(int, year);
        QFETCH(bool, start);
        QFETCH(int, month);
        QFETCH(QString, date);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineFiscalYear WHERE Company = 1; INSERT INTO "
                                    "Tbl_Main_DefineFiscalYear VALUES (10, 1, '1402-1403', '1402/07/01', "
                                    "'1403/06/31'), (11, 1, '1405', '1405/01/01', '1405/12/29')")));
        const QString today = Session.TodaySolar;
        Session.TodaySolar = QStringLiteral("1405/10/12");
        const QString fiscalName = std::exchange(Session.FiscalYearName, QStringLiteral("1402-1403"));
        const QString fiscalStart = std::exchange(Session.FiscalYearStart, QStringLiteral("1402/07/01"));
        TForm_Main_ControlUsers form;
        Session.TodaySolar = today;
        Session.FiscalYearStart = fiscalStart;
        Session.FiscalYearName = fiscalName;
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineFiscalYear WHERE Company = 1")));
        QCOMPARE(form.DBLookupComboBox_FromMonth->itemData(0).toInt(), 7);
        QCOMPARE(form.DBLookupComboBox_FromMonth->count(), 12);
        QCOMPARE(form.DBLookupComboBox_FromYear->currentText(), QStringLiteral("1402-1403"));
        QComboBox *years = start ? form.DBLookupComboBox_FromYear : form.DBLookupComboBox_ToYear;
        QComboBox *months = start ? form.DBLookupComboBox_FromMonth : form.DBLookupComboBox_ToMonth;
        years->setCurrentIndex(year);
        months->setCurrentIndex(months->findData(month));
        Session.TodaySolar = QStringLiteral("1405/10/12");
        Q_EMIT months->activated(months->currentIndex());
        Session.TodaySolar = today;
        QCOMPARE((start ? form.MyEdit_FromDate : form.MyEdit_ToDate)->text(), date);
    }

    // Document activity: every change or the latest of each row, of the modules ticked.
    void userActivity()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo) VALUES (1, 40); "
                                    "UPDATE Tbl_Acc_DefinePersona SET NamePersona = 'C'")));
        TForm_Main_UserActivity form;
        form.MyEdit_FromDate->setText(today());
        form.MyEdit_ToDate->setText(today());
        form.BitBtn_ApplicatorFilterClick();
        QCOMPARE(form.ADO_UserActivity->recordCount(), 2);
        form.RadioButton_Latest->setChecked(true);
        form.BitBtn_ApplicatorFilterClick();
        QCOMPARE(form.ADO_UserActivity->recordCount(), 1);
        QCOMPARE(form.ADO_UserActivity->asString(QStringLiteral("vAction")), QStringLiteral("ویرایش"));
        form.CheckBox_Systems[0]->setChecked(false);
        form.BitBtn_ApplicatorFilterClick();
        QCOMPARE(form.ADO_UserActivity->recordCount(), 0);
    }

    // The result previews through its own template after the print right, and exports after right 30.
    void userActivityPrintAndExport()
    {
        pRegisterPrintHooks();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo) VALUES (1, 40); "
                                    "INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 1, 31)")));
        QVERIFY(dm->CADO_DefineAccessUser());
        TForm_Main_UserActivity form;
        form.MyEdit_FromDate->setText(today());
        form.MyEdit_ToDate->setText(today());
        form.BitBtn_ApplicatorFilterClick();
        QCOMPARE(form.ADO_UserActivity->recordCount(), 1);
        ScriptedResponder::clear();
        form.findChild<QAction *>(QStringLiteral("AclPrintPreview"))->trigger();
        const QList<ShownDialog> previews = ScriptedResponder::shown();
        QCOMPARE(previews.size(), 1);
        QCOMPARE(previews[0].kind, QStringLiteral("Preview"));
        QCOMPARE(previews[0].text, QStringLiteral("Rep_Main_UserActivity.fr3"));
        QCOMPARE(previews[0].detail, QStringLiteral("1")); // one page

        ScriptedResponder::clear();
        form.AclExportExcel->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("کاربر اجازه خروجی اکسل اطلاعات را ندارد.")});
    }

    void needsRight()
    {
        QVERIFY(dm->CADO_DefineAccessUser());
        TForm_Main_ControlUsers form;
        QCOMPARE(form.exec(), int(QDialog::Rejected));
        QCOMPARE(ScriptedResponder::shown().size(), 1);
    }
};

QTEST_MAIN(tst_HistoryLog)
#include "tst_historylog.moc"
