#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Application.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_DM_Update.h"
#include "session/Unit_Main_LogIn.h"
#include "shell/Unit_Main.h"

#include <QFile>
#include <QListWidget>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// A site's client computer holds only the password of the installation's log-in role (in its password
// file): the log-in works on that role until the server has checked the user's own password, and the role
// reads nothing of any company or user but what the log-in window shows.
namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString LogInPassword = QStringLiteral("Log-in pass 7");
const QString WrongLogIn = QStringLiteral("نام کاربر یا کلمه عبور اشتباه است.");

QString installed(const QString &sql, const QVariantList &values = {})
{
    return UserRoles::fValue(sql, values);
}

QString logInRole()
{
    return installed(QStringLiteral("SELECT LogInRole FROM Main.Tbl_Installation"));
}

// A statement on a connection of its own as the log-in role: its first value, or "!" and the server's
// message.
QString asLogInRole(const QString &sql)
{
    ConnectionTarget t = TestDatabase::fInstallationTarget();
    t.UserName = logInRole();
    t.Password = LogInPassword;
    const QString name = QStringLiteral("LogInRole");
    if (const QString error = fOpenConnection(name, t); !error.isEmpty()) return QStringLiteral("<connect: %1>").arg(error);
    const PgResult r = fExecText(QSqlDatabase::database(name, false), sql);
    const QString out = r.ok() ? r.text(0, 0) : u'!' + r.error();
    pRemoveConnection(name);
    return out;
}

// A new user of the company with its own role, made as the users window makes it: its id, 0 on failure.
int addUser(int company, const QString &name, const QList<int> &rights = {})
{
    static const QString hash = fPasswordHash(Password);
    const int id = installed(QStringLiteral("SELECT Main.SP_WriteUserAndRole(?, NULL, ?, NULL, true, ?, ?)"),
                             {company, name, fPasswordVerifier(TestDatabase::Installation, Password), hash})
                       .toInt();
    for (int right : rights)
        if (!UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (?, ?, ?)"),
                             {company, id, right}))
            return 0;
    return id;
}
} // namespace

class tst_SiteLogIn : public QObject
{
    Q_OBJECT

    QTemporaryDir home;
    std::unique_ptr<TDM_Main> dm;
    std::unique_ptr<TForm_Main> mainWindow;
    std::unique_ptr<TForm_Main_LogIn> form;

    // The program's connections as a site's client computer opens them: the log-in role, its password from
    // the password file.
    void connectAsClient()
    {
        ConnectionTarget t = TestDatabase::fInstallationTarget();
        t.UserName = logInRole();
        for (const QString &name : UserConnections)
            QCOMPARE(fOpenConnection(name, t), QString());
        pCreateQuery(Session.SharedQuery);
        Session.KeyQuery = std::make_unique<QSqlQuery>(QSqlDatabase::database(Connection::Tunnel, false));
    }

    void logIn(const QString &userName, const QString &password)
    {
        form = std::make_unique<TForm_Main_LogIn>(mainWindow.get());
        form->setAttribute(Qt::WA_DontShowOnScreen);
        form->show();
        form->AclFormShowExecute();
        if (form->fFinished()) return;
        form->MyEdit_UserName->setText(userName);
        form->MyEdit_PassWord->setText(password);
        form->ListView_Systems->setCurrentRow(0);
        form->AclOkExecute();
    }

    QString mainUser()
    {
        QSqlQuery q(QSqlDatabase::database(Connection::Main, false));
        return q.exec(QStringLiteral("SELECT current_user")) && q.next() ? q.value(0).toString() : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        TestDatabase::pCreate();
        QVERIFY(!logInRole().isEmpty());
        QCOMPARE(TestDatabase::fAsSuperuser(QStringLiteral("ALTER ROLE %1 LOGIN PASSWORD %2")
                                                .arg(fQuotedIdent(logInRole()), fQuoted(LogInPassword))),
                 QString());
        QFile passwords(home.filePath(QStringLiteral("pgpass")));
        QVERIFY(passwords.open(QIODevice::WriteOnly));
        passwords.write(QStringLiteral("*:*:*:%1:%2\n").arg(logInRole(), LogInPassword).toUtf8());
        passwords.close();
        passwords.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        qputenv("PGPASSFILE", passwords.fileName().toUtf8());
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, Active, IsPrimary) VALUES "
            "(1, 'الف', 1, 1), (2, 'ب', 1, 0); INSERT INTO Main.Tbl_System (Company) VALUES (1), (2)")));
    }

    void cleanupTestCase()
    {
        qunsetenv("PGPASSFILE");
        TestDatabase::pDrop();
    }

    void init()
    {
        ScriptedResponder::start();
        QVERIFY(UserRoles::fRun(QStringLiteral("TRUNCATE Tbl_Main_DefineUser, Tbl_Main_DefineAccessUser, "
                                               "Tbl_Main_ControlUsers, Main.Tbl_LogInLocks")));
        Session.UserCode = 0;
        Session.UserSqlLogin.clear();
        Session.UserLoginName.clear();
        connectAsClient();
        dm = std::make_unique<TDM_Main>();
        mainWindow = std::make_unique<TForm_Main>();
        pSetApplicationTag(0);
    }

    void cleanup()
    {
        form.reset();
        mainWindow.reset();
        dm.reset();
        TestDatabase::pReconnectInstallation();
        UserRoles::pDropRoles();
        ScriptedResponder::stop();
    }

    // The log-in role may run exactly the log-in's own definer functions, and read only the window's texts
    // and the schema's level: nothing it reaches holds a company's or a user's data, and it writes nothing.
    void logInRoleReachesOnlyTheLogIn()
    {
        QCOMPARE(asLogInRole(QStringLiteral(
                     "SELECT string_agg(p.oid::regprocedure::text, ' ' ORDER BY p.oid::regprocedure::text) FROM pg_proc p "
                     "JOIN pg_namespace n ON n.oid = p.pronamespace WHERE p.prosecdef "
                     "AND n.nspname NOT IN ('pg_catalog', 'information_schema') "
                     "AND p.prorettype NOT IN ('trigger'::regtype, 'event_trigger'::regtype) "
                     "AND has_function_privilege(p.oid, 'EXECUTE')")),
                 QStringLiteral("main.fun_isloginrole() main.fun_legacychallenge(integer,integer) "
                                "main.fun_logincompanies() main.fun_logincontrolusers(integer,text) "
                                "main.fun_loginsystems() main.fun_loginuser(integer,text) "
                                "main.fun_takelegacypassword(integer,integer,text,text,text,text)"));
        QCOMPARE(asLogInRole(QStringLiteral(
                     "SELECT string_agg(c.oid::regclass::text || ':' || "
                     "concat_ws(',', CASE WHEN has_table_privilege(c.oid, 'SELECT') THEN 'r' END, "
                     "CASE WHEN has_table_privilege(c.oid, 'INSERT') THEN 'a' END, "
                     "CASE WHEN has_table_privilege(c.oid, 'UPDATE') OR has_table_privilege(c.oid, 'DELETE') "
                     "OR has_table_privilege(c.oid, 'TRUNCATE') THEN 'w' END), ' ' ORDER BY "
                     "c.oid::regclass::text) "
                     "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                     "WHERE c.relkind IN ('r', 'v', 'm', 'p', 'S') AND n.nspname NOT IN ('pg_catalog', "
                     "'information_schema', 'pg_toast') AND (has_table_privilege(c.oid, 'SELECT') OR "
                     "has_table_privilege(c.oid, 'INSERT') OR has_table_privilege(c.oid, 'UPDATE') OR "
                     "has_table_privilege(c.oid, 'DELETE') OR has_any_column_privilege(c.oid, 'SELECT'))")),
                 QStringLiteral("main.tbl_runpatch:r main.tbl_schemastate:r tbl_main_componentcaption:r "
                                "tbl_main_componenthint:r tbl_main_componentitemcaption:r "
                                "tbl_main_fixedphrasesandmessages:r tbl_main_formcomponent:r "
                                "tbl_main_formsystems:r tbl_main_systemlanguage:r"));
    }

    // What the log-in's functions tell the log-in role: the one typed user, never another company's list or
    // a user's secret; and no one but the log-in's roles may ask.
    void logInFunctionsTellOnlyTheLogIn_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("typed user") << "SELECT UserID || ' ' || Active FROM Main.Fun_LogInUser(1, 'علی')"
                                    << "<user> 1";
        QTest::newRow("typed name folded") << "SELECT UserID::text FROM Main.Fun_LogInUser(1, ' علي ')" << "<user>";
        QTest::newRow("other company's name") << "SELECT count(*)::text FROM Main.Fun_LogInUser(1, 'مریم')"
                                              << "0";
        QTest::newRow("companies") << "SELECT string_agg(NameCompany, ',' ORDER BY CompanyID) FROM "
                                      "Main.Fun_LogInCompanies()"
                                   << "الف,ب";
        QTest::newRow("users table") << "SELECT count(*) FROM Tbl_Main_DefineUser"
                                     << "!permission denied for table tbl_main_defineuser";
        QTest::newRow("companies table") << "SELECT count(*) FROM Tbl_Main_DefineCompany"
                                         << "!permission denied for table tbl_main_definecompany";
        QTest::newRow("vouchers") << "SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting"
                                  << "!permission denied for table tbl_acc_headdocumentaccounting";
        QTest::newRow("first administrator")
            << "SELECT Main.SP_DefineFirstAdministrator('x', 'y')"
            << "!permission denied for function sp_definefirstadministrator";
        QTest::newRow("a new user") << "SELECT Main.SP_DefineUser(1, NULL, 'x', NULL, true, 'v', 'h')"
                                    << "!permission denied for function sp_defineuser";
    }
    void logInFunctionsTellOnlyTheLogIn()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        const int user = addUser(1, QStringLiteral("علی"));
        QVERIFY(user > 0 && addUser(2, QStringLiteral("مریم")) > 0);
        expected.replace(QLatin1String("<user>"), QString::number(user));
        QCOMPARE(asLogInRole(sql).section(QStringLiteral("\n"), 0, 0), expected);
        // A user's own role may not ask the log-in's questions.
        if (sql.contains(QLatin1String("Fun_LogIn")))
            QVERIFY(UserRoles::fValueAs(1, user, Password, sql).startsWith(u'!'));
    }

    // The log-in on the log-in role: a refused password is told (and counted by the server, not by the
    // program: the log-in role writes no row of the operation log); the right one logs in, after which
    // every connection acts as the user, who reads the own company only.
    void logInOnTheLogInRole()
    {
        const int user = addUser(1, QStringLiteral("علی"), {10});
        QVERIFY(user > 0 && addUser(2, QStringLiteral("مریم")) > 0);
        logIn(QStringLiteral("علی"), QStringLiteral("wrong 1"));
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("MessageDlg: ") + WrongLogIn});
        QCOMPARE(installed(QStringLiteral("SELECT count(*) FROM Tbl_Main_ControlUsers")),
                 QStringLiteral("0"));
        QCOMPARE(mainUser(), logInRole());

        ScriptedResponder::clear();
        form->MyEdit_PassWord->setText(Password);
        form->AclOkExecute();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList());
        QVERIFY(form->fFinished());
        QCOMPARE(mainUser(), UserRoles::fRoleName(1, user));
        for (const QString &name : UserConnections) {
            QSqlQuery q(QSqlDatabase::database(name, false));
            QVERIFY2(q.exec(QStringLiteral("SELECT session_user")) && q.next(), qPrintable(name));
            QCOMPARE(q.value(0).toString(), UserRoles::fRoleName(1, user));
        }
        QCOMPARE(Session.CompanyTitle, QStringLiteral("الف"));
        QSqlQuery users(QSqlDatabase::database(Connection::Main, false));
        QVERIFY(users.exec(QStringLiteral("SELECT string_agg(DISTINCT Company::text, ',') FROM Tbl_Main_DefineUser")));
        QVERIFY(users.next());
        QCOMPARE(users.value(0).toString(), QStringLiteral("1"));
    }

    // The log-in clears the user's own scratch rows but sends the posting runs' holds nothing: a hold is its
    // session's, freed by the run's own functions (a user's role may not write the table), so the log-in
    // meets no refusal, and another user's hold, or one of the user's other session, stays.
    void logInLeavesThePostingHolds()
    {
        const int user = addUser(1, QStringLiteral("علی"), {10});
        QVERIFY(user > 0);
        QVERIFY(UserRoles::fRun(
            QStringLiteral("UPDATE Main.Tbl_System SET ShowSalaryFee = 1 WHERE Company = 1;"
                           "INSERT INTO Tbl_Fee_TempAccountingSimultaneous (Company, DocumentType, Year, Month, "
                           "PayDate, BehoofCode, FiatValue, UserID, SessionKey) VALUES (1, 1, 1403, 2, '', 0, "
                           "'0', %1, 'other'), (1, 1, 1403, 3, '', 0, '0', 99, 'another')")
                .arg(user)));
        logIn(QStringLiteral("علی"), Password);
        QVERIFY(form->fFinished());
        QCOMPARE(mainUser(), UserRoles::fRoleName(1, user));
        QVERIFY2(!fLastSqlError().contains(QStringLiteral("permission denied")), qPrintable(fLastSqlError()));
        QCOMPARE(installed(QStringLiteral("SELECT string_agg(UserID::text, ' ' ORDER BY UserID) FROM "
                                          "Tbl_Fee_TempAccountingSimultaneous")),
                 QStringLiteral("%1 99").arg(user));
        QVERIFY(UserRoles::fRun(QStringLiteral("UPDATE Main.Tbl_System SET ShowSalaryFee = 0 "
                                               "WHERE Company = 1; DELETE FROM Tbl_Fee_TempAccountingSimultaneous")));
    }

    // The log-in role, whose password every client holds, can neither lock a user out nor fill a table:
    // whatever it sends, as often as it likes, the built-in administrator's role keeps its log-in and his
    // own password still lets him in; only refused passwords the server saw itself count.
    void logInRoleCannotLockAUserOut_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("failure reported") << "SELECT Main.SP_LogInFailed(1, 'ادمين تاروانل')";
        QTest::newRow("lock-out asked by role") << "SELECT AuthGuard.Fun_LockedUntil('<role>')";
        QTest::newRow("lock released by role") << "SELECT AuthGuard.SP_Unlock('<role>')";
        QTest::newRow("lock-out asked") << "SELECT Main.Fun_LoginControlUsers(1, 'ادمين تاروانل')";
        QTest::newRow("log row written")
            << "INSERT INTO Tbl_Main_ControlUsers (Company, Operation) VALUES (1, 'اتصال ناموفق')";
    }
    void logInRoleCannotLockAUserOut()
    {
        QFETCH(QString, sql);
        QCOMPARE(
            installed(QStringLiteral("SELECT Main.SP_DefineFirstAdministrator(?, ?)"),
                      {fPasswordVerifier(TestDatabase::Installation, Password), fPasswordHash(Password)}),
            QStringLiteral("ادمين تاروانل"));
        const QString role = UserRoles::fRoleName(1, 1);
        sql.replace(QLatin1String("<role>"), role);
        for (int attempt = 0; attempt < 6; ++attempt)
            if (const QString out = asLogInRole(sql); sql.contains(QLatin1String("Fun_LoginControlUsers")))
                QCOMPARE(out, QStringLiteral("0"));
            else
                QVERIFY2(out.startsWith(u'!'), qPrintable(out));
        QCOMPARE(
            installed(QStringLiteral("SELECT rolcanlogin::text FROM pg_roles WHERE rolname = ?"), {role}),
            QStringLiteral("true"));
        QCOMPARE(installed(QStringLiteral("SELECT count(*) FROM Tbl_Main_ControlUsers")),
                 QStringLiteral("0"));
        QCOMPARE(UserRoles::fConnectAs(1, 1, Password), QString());
    }

    // A password kept in an old form, as the log-in role meets it: the stored form is never read out, no
    // password is taken without the old one proved in the same call, a challenge serves one proof, and
    // every refused proof is counted for the user and the address, five stopping the proofs from there
    // until fifteen minutes after the last.
    void oldFormPasswordOnTheLogInRole()
    {
        const QString name = QStringLiteral("علی");
        const QString old = QStringLiteral("Old pass 1!");
        const QString mine = QStringLiteral("Mine 1!");
        const int user = addUser(1, name);
        QVERIFY(user > 0);
        QVERIFY(
            UserRoles::fRun(QStringLiteral("UPDATE Tbl_Main_DefineUser SET PassWord = ? WHERE UserID = ?"),
                            {fHashSHA1(name + old), user}));
        QVERIFY(asLogInRole(QStringLiteral("SELECT Main.Fun_LegacyPassword(1, %1)").arg(user))
                    .startsWith(
                        QLatin1String("!function main.fun_legacypassword(integer, integer) does not exist")));
        const QString challenge = QStringLiteral("SELECT Main.Fun_LegacyChallenge(1, %1)").arg(user);
        // One statement as the log-in role: a challenge asked for and a proof of typed sent, made against
        // that challenge or, with stale set, against one given before it.
        const auto take = [&](const QString &typed, bool stale = false) {
            const QString first = asLogInRole(challenge);
            const QString second = asLogInRole(challenge);
            const QStringList proofs = fLegacyPasswordProofs(stale ? first : second, name, typed);
            return asLogInRole(QStringLiteral("SELECT Main.Fun_TakeLegacyPassword(1, %1, %2, %3, %4, %5)")
                                   .arg(user)
                                   .arg(fQuoted(proofs.value(0)), fQuoted(proofs.value(1)),
                                        fQuoted(fPasswordVerifier(TestDatabase::Installation, mine)),
                                        fQuoted(fPasswordHash(mine))));
        };
        const QString refused = QStringLiteral("SELECT Refused || ':' || coalesce(host(ClientAddress), "
                                               "'socket') FROM Main.Tbl_LegacyPasswordTries "
                                               "WHERE Company = 1 AND UserID = ?");
        // The stored form itself, as a client that had read it would send it, proves nothing.
        QVERIFY(!asLogInRole(challenge).isEmpty());
        QCOMPARE(asLogInRole(QStringLiteral("SELECT Main.Fun_TakeLegacyPassword(1, %1, %2, %2, %3, %4)")
                                 .arg(user)
                                 .arg(fQuoted(fHashSHA1(name + old)),
                                      fQuoted(fPasswordVerifier(TestDatabase::Installation, mine)),
                                      fQuoted(fPasswordHash(mine)))),
                 QStringLiteral("f"));
        QCOMPARE(installed(refused, {user}), QStringLiteral("1:socket"));
        QCOMPARE(take(old, true), QStringLiteral("f"));
        QCOMPARE(installed(refused, {user}), QStringLiteral("2:socket"));
        for (int attempt = 3; attempt <= 5; ++attempt) {
            QCOMPARE(take(QStringLiteral("guess %1").arg(attempt)), QStringLiteral("f"));
            QCOMPARE(installed(refused, {user}), QStringLiteral("%1:socket").arg(attempt));
        }
        // Held now even with the right old password; the role keeps its own, the row its old form.
        QCOMPARE(take(old), QStringLiteral("f"));
        QVERIFY(!UserRoles::fConnectAs(1, user, mine).isEmpty());
        QCOMPARE(UserRoles::fConnectAs(1, user, Password), QString());
        TestDatabase::pReconnectInstallation();
        QCOMPARE(
            installed(QStringLiteral("SELECT PassWord FROM Tbl_Main_DefineUser WHERE UserID = ?"), {user}),
            fHashSHA1(name + old));
        // Fifteen minutes later the old password is taken, in that same call.
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "UPDATE Main.Tbl_LegacyPasswordTries SET LastAt = LastAt - interval '16 minutes'")));
        QCOMPARE(take(old), QStringLiteral("t"));
        QCOMPARE(UserRoles::fConnectAs(1, user, mine), QString());
        TestDatabase::pReconnectInstallation();
        QVERIFY(installed(QStringLiteral("SELECT PassWord FROM Tbl_Main_DefineUser WHERE UserID = ?"), {user})
                    .startsWith(QLatin1String("$argon2id$")));
        QCOMPARE(installed(refused, {user}), QString());
        QCOMPARE(take(old), QStringLiteral("f")); // no old form any more
    }

    // A database with no user on a site: the client cannot make the first administrator, the installer must.
    void firstAdministratorByTheInstaller()
    {
        logIn(QStringLiteral("ادمين تاروانل"), Password);
        QCOMPARE(ScriptedResponder::shownTexts().value(0), FirstAdministratorByInstallerText);
        QVERIFY(form->fFinished());
        QCOMPARE(installed(QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineUser")), QStringLiteral("0"));
    }

    // A database not complete at the program's level is refused on a site, naming the installer, and left
    // as it is.
    void levelRefusedNamingTheInstaller()
    {
        QVERIFY(addUser(1, QStringLiteral("علی")) > 0);
        QVERIFY(UserRoles::fRun(QStringLiteral("UPDATE Main.Tbl_SchemaState SET SchemaLevel = '1.0'")));
        const bool goesOn = fRunPatchAtLogIn();
        const QStringList shown = ScriptedResponder::shownTexts();
        QVERIFY(UserRoles::fRun(QStringLiteral("UPDATE Main.Tbl_SchemaState SET SchemaLevel = ?"),
                                {SchemaPatchRunner::fSchemaLevel()}));
        QVERIFY(!goesOn);
        QVERIFY2(shown.value(0).contains(QLatin1String("tarvanel-dbsetup")), qPrintable(shown.join(u'|')));
    }

    // Only the installation's roles may connect to its database: a user's role of another installation
    // (another group) may not, this installation's users' group and its log-in role may.
    void onlyTheInstallationConnects()
    {
        const QString other = QStringLiteral("%1_ts_other").arg(TestDatabase::fName());
        QCOMPARE(TestDatabase::fAsSuperuser(QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE tarvanel_user").arg(other)),
                 QString());
        const QString canConnect = QStringLiteral(
            "SELECT string_agg(r || ':' || has_database_privilege(r, 'tarvanel_template', 'CONNECT'), ' ' ORDER BY r) "
            "FROM unnest(ARRAY['%1', (SELECT UsersRole FROM Main.Tbl_Installation)::text, "
            "(SELECT LogInRole FROM Main.Tbl_Installation)::text]) AS r");
        const QString found = installed(canConnect.arg(other));
        TestDatabase::fAsSuperuser(QStringLiteral("DROP ROLE %1").arg(other));
        QCOMPARE(found, QStringLiteral("%1:false tarvanel_template_login:true tarvanel_template_users:true").arg(other));
        const int user = addUser(1, QStringLiteral("علی"));
        QCOMPARE(installed(QStringLiteral("SELECT pg_has_role(?, UsersRole, 'MEMBER')::text FROM Main.Tbl_Installation"),
                           {UserRoles::fRoleName(1, user)}),
                 QStringLiteral("true"));
    }
};

QTEST_MAIN(tst_SiteLogIn)
#include "tst_sitelogin.moc"
