#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "session/SchemaPatchRunner.h"
#include "session/Unit_DM_Update.h"

#include <QTest>

using namespace UserRoles;

// The installation role owns the database and every company's data, but on PostgreSQL 15 CREATEROLE would
// let it grant itself the predefined roles that run programs and read files on the database host, and
// change any other installation's passwords: it has none, and users' roles are made, changed and dropped
// only by the superuser step's definers (database/superuser/roles), which take this database's users'
// roles and nothing else.
namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString InTheClear = QStringLiteral("Clear-Text 5150!"); // no other test sends it

// The role of the same user in another installation: a database whose name starts with this one's.
QString otherInstallationRole()
{
    return QStringLiteral("%1x_ts_1_1").arg(TestDatabase::fName());
}

// A statement as it is (utility statements cannot be prepared) on a connection: its first value, or the
// error in angle brackets.
QString sent(const QString &connection, const QString &sql)
{
    const PgResult result = fExecText(QSqlDatabase::database(connection, false), sql);
    return result.ok() ? result.text(0, 0) : QStringLiteral("<%1>").arg(result.error());
}

QString refusal(const QString &result)
{
    return result.startsWith(u'<') ? result : QStringLiteral("went through: ") + result;
}

// The roles a user's role belongs to, as the server has them.
QString groupsOf(const QString &role)
{
    return TestDatabase::fAsSuperuser(
        QStringLiteral("SELECT string_agg(g.rolname, ',' ORDER BY g.rolname) FROM pg_auth_members m "
                       "JOIN pg_roles g ON g.oid = m.roleid JOIN pg_roles r ON r.oid = m.member "
                       "WHERE r.rolname = %1")
            .arg(fQuoted(role)));
}
} // namespace

class tst_InstallationRoles : public QObject
{
    Q_OBJECT

    QStringList madeBySuperuser;

    void makeAsSuperuser(const QString &statements, const QString &role)
    {
        madeBySuperuser << role;
        QCOMPARE(
            TestDatabase::fAsSuperuser(QString(statements).replace(QLatin1String("%1"), fQuotedIdent(role))),
            QString());
    }

private Q_SLOTS:
    void initTestCase() { TestDatabase::pCreate(); }

    void cleanupTestCase() { TestDatabase::pDrop(); }

    void cleanup()
    {
        for (const QString &role : std::as_const(madeBySuperuser))
            TestDatabase::fAsSuperuser(QStringLiteral("DROP ROLE IF EXISTS %1").arg(fQuotedIdent(role)));
        madeBySuperuser.clear();
        pDropRoles();
    }

    // What a role with CREATEROLE could do on the server, tried as the installation role.
    void installationRoleHoldsNoServerPower_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refused");
        QTest::newRow("grant itself the programs' role")
            << "GRANT pg_execute_server_program TO tarvanel_install"
            << "must have admin option";
        QTest::newRow("grant itself the files' role")
            << "GRANT pg_read_server_files, pg_write_server_files TO CURRENT_USER"
            << "must have admin option";
        QTest::newRow("run a program") << "COPY (SELECT 1) TO PROGRAM 'id'"
                                       << "must be superuser";
        QTest::newRow("make a role") << "CREATE ROLE <db>_ts_9_9 LOGIN"
                                     << "permission denied to create role";
        QTest::newRow("another installation's password") << "ALTER ROLE <other> PASSWORD 'taken over'"
                                                         << "permission denied";
        QTest::newRow("a user's password") << "ALTER ROLE <db>_ts_1_1 PASSWORD 'x'"
                                           << "permission denied";
        QTest::newRow("a group's log-in") << "ALTER ROLE tarvanel_logins LOGIN"
                                          << "permission denied";
        QTest::newRow("a user's role dropped") << "DROP ROLE <db>_ts_1_1"
                                               << "permission denied";
        QTest::newRow("a large object made") << "SELECT lo_create(0)"
                                             << "permission denied for function lo_create";
        QTest::newRow("a large object written") << "SELECT lo_from_bytea(0, '\\x00')"
                                                << "permission denied for function lo_from_bytea";
        QTest::newRow("another installation's role through the definer")
            << "SELECT Roles.SP_WriteUserRole('<other>', NULL, NULL)"
            << "is not a role of this installation";
    }
    void installationRoleHoldsNoServerPower()
    {
        QFETCH(QString, sql);
        QFETCH(QString, refused);
        makeAsSuperuser(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'other 1' IN ROLE tarvanel_user"),
                        otherInstallationRole());
        QVERIFY(fWriteRole(fRoleName(1, 1), Password));
        sql.replace(QLatin1String("<db>"), TestDatabase::fName())
            .replace(QLatin1String("<other>"), otherInstallationRole());
        const QString result = sent(TestDatabase::Installation, sql);
        QVERIFY2(result.startsWith(u'<') && result.contains(refused), qPrintable(refusal(result)));
        QCOMPARE(TestDatabase::fAsSuperuser(QStringLiteral(
                     "SELECT count(*) FROM pg_roles g WHERE g.rolname LIKE 'pg\\_%' AND g.rolname <> "
                     "'pg_database_owner' AND pg_has_role('tarvanel_install', g.oid, 'MEMBER')")),
                 QStringLiteral("0"));
    }

    // The definers take only this database's users' roles (and its log-in role's log-in and password),
    // none that holds an attribute or a membership past the groups, and a password only as a SCRAM
    // verifier, which a refusal never repeats.
    void definersRefuse_data()
    {
        QTest::addColumn<QString>("made"); // the superuser's statement that made the role first, if any
        QTest::addColumn<QString>("role"); // <db> this database's name
        QTest::addColumn<QString>("call"); // write, write in the clear, drop
        QTest::addColumn<QString>("refused");
        const QString foreign = QStringLiteral("is not a role of this installation's users");
        const QString attribute = QStringLiteral("holds attributes no user's role has");
        const QString member = QStringLiteral("belongs to roles other than the installation's groups");
        QTest::newRow("the superuser") << ""
                                       << "postgres"
                                       << "write" << foreign;
        QTest::newRow("the installation role") << ""
                                               << "tarvanel_install"
                                               << "write" << foreign;
        QTest::newRow("the users' group") << ""
                                          << "tarvanel_user"
                                          << "write" << foreign;
        QTest::newRow("another installation's user") << ""
                                                     << "<db>x_ts_1_1"
                                                     << "write" << foreign;
        QTest::newRow("not a user's number") << ""
                                             << "<db>_ts_1_1x"
                                             << "write" << foreign;
        QTest::newRow("a quote in the name") << ""
                                             << "<db>_ts_1_1\"; DROP ROLE postgres; --"
                                             << "write" << foreign;
        QTest::newRow("too long for the server") << ""
                                                 << "<db>_ts_1_" + QString(64, u'1') << "write" << foreign;
        QTest::newRow("a superuser") << "CREATE ROLE %1 SUPERUSER"
                                     << "<db>_ts_7_1"
                                     << "write" << attribute;
        QTest::newRow("may make roles") << "CREATE ROLE %1 CREATEROLE"
                                        << "<db>_ts_7_1"
                                        << "write" << attribute;
        QTest::newRow("may make databases") << "CREATE ROLE %1 CREATEDB"
                                            << "<db>_ts_7_1"
                                            << "write" << attribute;
        QTest::newRow("replicates") << "CREATE ROLE %1 REPLICATION"
                                    << "<db>_ts_7_1"
                                    << "write" << attribute;
        QTest::newRow("passes row security") << "CREATE ROLE %1 BYPASSRLS"
                                             << "<db>_ts_7_1"
                                             << "write" << attribute;
        QTest::newRow("in a predefined role") << "CREATE ROLE %1 IN ROLE pg_read_server_files"
                                              << "<db>_ts_7_1"
                                              << "write" << member;
        QTest::newRow("granting the group") << "CREATE ROLE %1; GRANT tarvanel_user TO %1 WITH ADMIN OPTION"
                                            << "<db>_ts_7_1"
                                            << "write" << member;
        QTest::newRow("a superuser dropped") << "CREATE ROLE %1 SUPERUSER"
                                             << "<db>_ts_7_1"
                                             << "drop" << attribute;
        QTest::newRow("the log-in role dropped") << ""
                                                 << "tarvanel_template_login"
                                                 << "drop"
                                                 << "is no user's role";
        QTest::newRow("the log-in role as a user's") << ""
                                                     << "tarvanel_template_login"
                                                     << "write"
                                                     << "is no user's role";
        QTest::newRow("a password in the clear") << ""
                                                 << "<db>_ts_7_1"
                                                 << "write in the clear"
                                                 << "the password is not given as a SCRAM verifier";
        QTest::newRow("a password in the clear, the role there")
            << "CREATE ROLE %1 LOGIN"
            << "<db>_ts_7_1"
            << "write in the clear"
            << "the password is not given as a SCRAM verifier";
    }
    void definersRefuse()
    {
        QFETCH(QString, made);
        QFETCH(QString, role);
        QFETCH(QString, call);
        QFETCH(QString, refused);
        role.replace(QLatin1String("<db>"), TestDatabase::fName());
        if (!made.isEmpty()) makeAsSuperuser(made, role);
        const QString before = TestDatabase::fAsSuperuser(
            QStringLiteral(
                "SELECT string_agg(concat_ws(',', rolname, rolsuper, rolcanlogin, rolpassword), ' ') "
                "FROM pg_authid WHERE rolname = %1")
                .arg(fQuoted(role)));
        // Sent as the program sends passwords, a bound parameter: no statement text holds the value.
        const QSqlDatabase db = QSqlDatabase::database(TestDatabase::Installation, false);
        const PgResult result =
            call == QLatin1String("drop")
                ? fExecParams(db, QStringLiteral("SELECT Roles.SP_DropUserRole(?)"), {role})
                : fExecParams(db, QStringLiteral("SELECT Roles.SP_WriteUserRole(?, true, ?)"),
                              {role, call == QLatin1String("write")
                                         ? fPasswordVerifier(TestDatabase::Installation, Password)
                                         : InTheClear});
        QVERIFY2(!result.ok() && result.error().contains(refused), qPrintable(result.error()));
        QVERIFY(!result.error().contains(InTheClear));
        QVERIFY(
            !TestDatabase::fAsSuperuser(
                 QStringLiteral("SELECT pg_read_file(current_setting('data_directory') || '/../server.log')"))
                 .contains(InTheClear));
        QCOMPARE(TestDatabase::fAsSuperuser(
                     QStringLiteral(
                         "SELECT string_agg(concat_ws(',', rolname, rolsuper, rolcanlogin, rolpassword), "
                         "' ') FROM pg_authid WHERE rolname = %1")
                         .arg(fQuoted(role))),
                 before);
    }

    // What the definer makes: a role in the installation's two groups and no other, which logs in only while
    // it may, with the password the server then checks; and a user's role goes.
    void definersMakeChangeAndDrop()
    {
        const QString role = fRoleName(1, 5);
        QVERIFY(fWriteRole(role, Password));
        QCOMPARE(groupsOf(role),
                 fValue(QStringLiteral("SELECT UsersGroup || ',tarvanel_user' FROM Roles.Tbl_Groups")));
        QCOMPARE(fConnectAs(1, 5, Password), QString());
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("SELECT Roles.SP_WriteUserRole(?, false, NULL)"), {role}));
        QVERIFY(fConnectAs(1, 5, Password).contains(QLatin1String("not permitted to log in")));
        QVERIFY(fWriteRole(role, QStringLiteral("Other 5!")));
        QVERIFY(!fConnectAs(1, 5, Password).isEmpty());
        QCOMPARE(fConnectAs(1, 5, QStringLiteral("Other 5!")), QString());
        pRestoreInstallation();
        QVERIFY(fDropRole(role));
        QVERIFY(!fRoleExists(1, 5));
    }

    // A member may give a group a password (PostgreSQL 15 cannot stop it); the installer's next run takes it
    // away again, and the groups stay without the log-in.
    void groupPasswordTakenByTheInstaller()
    {
        QVERIFY(fWriteRole(fRoleName(1, 5), Password));
        QCOMPARE(fConnectAs(1, 5, Password), QString());
        QCOMPARE(
            sent(Connection::Main,
                 QStringLiteral("SET ROLE tarvanel_user; ALTER ROLE tarvanel_user PASSWORD 'set by a user'")),
            QString());
        pRestoreInstallation();
        const QString groups = QStringLiteral("SELECT coalesce(string_agg(rolname, ' ' ORDER BY rolname), "
                                              "'none') FROM pg_authid WHERE rolname = "
                                              "'tarvanel_user' AND (rolpassword IS NOT NULL OR rolcanlogin)");
        QCOMPARE(TestDatabase::fAsSuperuser(groups), QStringLiteral("tarvanel_user"));
        SchemaPatchRunner runner(QSqlDatabase::database(TestDatabase::Installation, false), fPatchSets());
        QCOMPARE(runner.fRun(), SchemaPatchRunner::Outcome::Done);
        QCOMPARE(TestDatabase::fAsSuperuser(groups), QStringLiteral("none"));
    }

    // The installer names what an installation role holds past its due, as the statements that take it.
    void installerNamesExcessRights()
    {
        const QString role = TestDatabase::fName() + QStringLiteral("_excess");
        makeAsSuperuser(QStringLiteral("CREATE ROLE %1 LOGIN CREATEROLE PASSWORD 'Excess 1!' IN ROLE "
                                       "pg_read_server_files"),
                        role);
        ConnectionTarget target = TestDatabase::fInstallationTarget();
        target.UserName = role;
        target.Password = QStringLiteral("Excess 1!");
        const QString name = QStringLiteral("Excess");
        QCOMPARE(fOpenConnection(name, target), QString());
        QStringList excess;
        {
            SchemaPatchRunner runner(QSqlDatabase::database(name, false), fPatchSets());
            excess = runner.fInstallationRoleExcess();
        }
        pRemoveConnection(name);
        QCOMPARE(excess, (QStringList{QStringLiteral("ALTER ROLE %1 NOCREATEROLE").arg(role),
                                      QStringLiteral("REVOKE pg_read_server_files FROM %1").arg(role)}));
        SchemaPatchRunner installer(QSqlDatabase::database(TestDatabase::Installation, false), fPatchSets());
        QCOMPARE(installer.fInstallationRoleExcess(), QStringList());
    }
};

QTEST_MAIN(tst_InstallationRoles)
#include "tst_installationroles.moc"
