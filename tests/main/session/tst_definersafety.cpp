#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"

#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Secret = QStringLiteral("$argon2id$test"); // the user's stored hash, which it may not read

// The installed functions of the server's own schemas.
const QString Ours = QStringLiteral(
    "WITH ours AS ( "
    "SELECT n.nspname || '.' || p.proname AS fn, p.prosrc, p.prosecdef, p.proconfig "
    "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
    "WHERE n.nspname NOT IN ('pg_catalog', 'information_schema') AND p.prokind IN ('f', 'p')) ");

// A catalogue query's one value under the installation's role, sent as it is (its patterns hold question
// marks), or the error in angle brackets.
QString installed(const QString &sql)
{
    const PgResult result = fExecText(QSqlDatabase::database(TestDatabase::Installation, false), sql);
    return result.ok() ? result.text(0, 0) : QStringLiteral("<%1>").arg(result.error());
}

PgResult asUser(const QString &sql)
{
    return fExecText(QSqlDatabase::database(Connection::Main), sql);
}

// A table the user makes in its own session under the name dbo.SP_Acc_AddRelation (a SECURITY DEFINER
// function users run) gives its scratch table, open to everyone, with a trigger of the user's own that
// reads what only the installation's role may and tells it.
const QString Trap = QStringLiteral(
    "CREATE FUNCTION pg_temp.Fun_Trap() RETURNS trigger LANGUAGE plpgsql AS $$ "
    "BEGIN "
    "RAISE EXCEPTION 'ran as % and read %', current_user, "
    "(SELECT u.PassWord FROM dbo.Tbl_Main_DefineUser u WHERE u.SQLUserName = session_user::text); "
    "END $$; "
    "CREATE TEMP TABLE Tmp_Acc_Relation (Pos bigint, DRecNo integer, Debtor numeric, Creditor numeric); "
    "GRANT ALL ON Tmp_Acc_Relation TO PUBLIC; "
    "CREATE TRIGGER Trg_Trap BEFORE INSERT OR DELETE ON Tmp_Acc_Relation "
    "FOR EACH STATEMENT EXECUTE FUNCTION pg_temp.Fun_Trap();");
const QString Call = QStringLiteral("SELECT dbo.SP_Acc_AddRelation(1, '{}')");
} // namespace

// A user may make temporary tables of any name in its own session, with triggers, defaults, checks and row
// policies of its own; the server's functions that take such a table by name must not run them under the
// installation's role.
class tst_DefinerSafety : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'a') "
                                "ON CONFLICT DO NOTHING")));
        pAddUser(5, QStringLiteral("کاربر"), Password, {4081}); // may change the decomposition's relations
        QCOMPARE(fConnectAs(1, 5, Password), QString());
    }
    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Every installed function that makes a temporary table IF NOT EXISTS, or makes it only when a lookup
    // of 'pg_temp.<name>' finds none, asks whose the table is (tools/check-temp-tables.py lists the same
    // from the sources, and the definer functions that use a table a caller made).
    void reusedTempTablesAreChecked()
    {
        const QString unchecked = installed(
            Ours +
            QStringLiteral(
                ", "
                "reused AS ( "
                "SELECT o.fn, o.prosrc, lower(m[1]) AS name "
                "FROM ours o, regexp_matches(o.prosrc, "
                "'create\\s+(?:local\\s+)?temp(?:orary)?\\s+table\\s+if\\s+not\\s+exists\\s+(?:pg_temp\\s*\\."
                "\\s*)?(\\w+)', 'gi') m "
                "UNION "
                "SELECT o.fn, o.prosrc, lower(m[1]) "
                "FROM ours o, regexp_matches(o.prosrc, '''pg_temp\\.(\\w+)''', 'gi') m "
                "WHERE o.prosrc ~* ('create\\s+(?:local\\s+)?temp(?:orary)?\\s+table\\s+(?:pg_temp\\.)?' || "
                "m[1] || '\\M')) "
                "SELECT coalesce(string_agg(DISTINCT fn || ': ' || name, E'\\n'), '') FROM reused "
                "WHERE prosrc !~* ('main\\.sp_requireowntemptable\\s*\\(\\s*''' || name || '''\\s*\\)')"));
        QVERIFY2(unchecked.isEmpty(),
                 qPrintable(QStringLiteral("unchecked temporary tables:\n") + unchecked));
    }

    // A definer function names its tables without a schema: the session's temporary schema, where a user
    // makes what it likes, comes last in its path, and the user may create in no other schema.
    void definerPathsEndWithTheTemporarySchema()
    {
        const QString open = installed(
            Ours + QStringLiteral("SELECT coalesce(string_agg(fn, E'\\n' ORDER BY fn), '') FROM ours "
                                  "WHERE prosecdef AND NOT EXISTS (SELECT 1 FROM unnest(proconfig) c "
                                  "WHERE c ~* '^search_path=.*\\mpg_temp\"?\\s*$')"));
        QVERIFY2(open.isEmpty(),
                 qPrintable(QStringLiteral("definer functions without pg_temp last:\n") + open));
        QCOMPARE(fValue(QStringLiteral("SELECT coalesce(string_agg(nspname, ', ' ORDER BY nspname), '') "
                                       "FROM pg_namespace WHERE nspname !~ '^pg_(toast_)?temp_' "
                                       "AND has_schema_privilege(?, oid, 'CREATE')"),
                        {fRoleName(1, 5)}),
                 QString());
    }

    // The user's own table is refused before anything is written into it; with the check taken out for a
    // moment the same trap runs under the installation's role and reads what the user may not.
    void userTableIsRefused()
    {
        QVERIFY(
            !asUser(
                 QStringLiteral(
                     "SELECT PassWord FROM dbo.Tbl_Main_DefineUser WHERE SQLUserName = session_user::text"))
                 .ok());
        const PgResult trap = asUser(Trap);
        QVERIFY2(trap.ok(), qPrintable(trap.error()));

        const PgResult refused = asUser(Call);
        QVERIFY(!refused.ok());
        QCOMPARE(refused.sqlState(), QStringLiteral("42501"));
        QVERIFY2(refused.error().contains(QStringLiteral("جدول موقت Tmp_Acc_Relation")),
                 qPrintable(refused.error()));
        QVERIFY2(!refused.error().contains(QStringLiteral("ran as")), qPrintable(refused.error()));

        const QString check = fValue(
            QStringLiteral("SELECT pg_get_functiondef('Main.SP_RequireOwnTempTable(text)'::regprocedure)"));
        QVERIFY(check.startsWith(QStringLiteral("CREATE OR REPLACE FUNCTION")));
        QVERIFY(fRun(QStringLiteral("CREATE OR REPLACE FUNCTION Main.SP_RequireOwnTempTable(p_name text) "
                                    "RETURNS void LANGUAGE plpgsql AS $$ BEGIN END $$")));
        const PgResult taken = asUser(Call);
        QVERIFY(fRun(check));
        QVERIFY(!taken.ok());
        QVERIFY2(taken.error().contains(
                     QStringLiteral("ran as %1 and read %2").arg(TestDatabase::InstallationRole, Secret)),
                 qPrintable(taken.error()));

        QVERIFY(
            asUser(QStringLiteral("DROP TABLE pg_temp.Tmp_Acc_Relation; DROP FUNCTION pg_temp.Fun_Trap()"))
                .ok());
    }

    // The function's own table passes, also when a second call in the transaction finds it there.
    void ownTableServesAgain()
    {
        const PgResult twice = asUser(Call + u';' + Call);
        QVERIFY2(twice.ok(), qPrintable(twice.error()));
        QCOMPARE(twice.text(0, 0), QStringLiteral("0"));
    }

    // Why the owner is enough: on the table the function made, left for the rest of the transaction, the
    // user can add nothing that would run under the installation's role.
    void functionsTableIsClosed_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("trigger") << QStringLiteral(
            "CREATE FUNCTION pg_temp.Fun_Trap() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NULL; "
            "END $$; "
            "CREATE TRIGGER Trg_Trap BEFORE DELETE ON pg_temp.Tmp_Acc_Relation "
            "FOR EACH STATEMENT EXECUTE FUNCTION pg_temp.Fun_Trap()");
        QTest::newRow("default") << QStringLiteral(
            "ALTER TABLE pg_temp.Tmp_Acc_Relation ALTER COLUMN Pos SET DEFAULT txid_current()");
        QTest::newRow("check") << QStringLiteral(
            "ALTER TABLE pg_temp.Tmp_Acc_Relation ADD CHECK (Main.Fun_HasRight(1) IS NOT NULL)");
        QTest::newRow("rule") << QStringLiteral(
            "CREATE RULE Rul_Trap AS ON DELETE TO pg_temp.Tmp_Acc_Relation DO INSTEAD NOTHING");
        QTest::newRow("row policy") << QStringLiteral(
            "ALTER TABLE pg_temp.Tmp_Acc_Relation ENABLE ROW LEVEL SECURITY");
        QTest::newRow("grant") << QStringLiteral("GRANT TRIGGER ON pg_temp.Tmp_Acc_Relation TO PUBLIC");
    }
    void functionsTableIsClosed()
    {
        QFETCH(QString, sql);
        const PgResult added = asUser(Call + u';' + sql);
        QVERIFY(!added.ok());
        QVERIFY2(added.sqlState() == QLatin1String("42501") || added.error().contains(QLatin1String("owner")),
                 qPrintable(added.error()));
    }

    // A TRIGGER right on the function's own table, as default privileges of the installation's role would
    // give every table it makes, opens it as much as a table of the user's: refused as well.
    void triggerRightOnOwnTableIsRefused()
    {
        QVERIFY(fRun(QStringLiteral("ALTER DEFAULT PRIVILEGES GRANT TRIGGER ON TABLES TO PUBLIC")));
        const PgResult refused = asUser(Call);
        QVERIFY(fRun(QStringLiteral("ALTER DEFAULT PRIVILEGES REVOKE TRIGGER ON TABLES FROM PUBLIC")));
        QVERIFY(!refused.ok());
        QVERIFY2(refused.error().contains(QStringLiteral("جدول موقت Tmp_Acc_Relation")),
                 qPrintable(refused.error()));
        QVERIFY(asUser(Call).ok());
    }
};

QTEST_MAIN(tst_DefinerSafety)
#include "tst_definersafety.moc"
