#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Messages.h"
#include "session/SchemaPatchRunner.h"
#include "session/Unit_DM_Update.h"
#include "text/Unit_SolarCalendar.h"

#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

namespace {
const QString RunnerConnection = QStringLiteral("TestRunPatch");
const QString RightsColumns = QStringLiteral("RecNo,acParent,acName,acType,acFormID,acObjectType\n");

bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

QString value(const QString &sql, const QVariantList &values = {})
{
    return fSqlValue(sql, values);
}

ConnectionTarget targetOf(const QString &database)
{
    ConnectionTarget target = fConnectionTarget(Connection::Main);
    target.DataBaseName = database;
    return target;
}

// A connection of the runner's own to a database of the test server.
QSqlDatabase openRunnerConnection(const QString &name, const ConnectionTarget &target)
{
    const QString error = fOpenConnection(name, target);
    if (!error.isEmpty()) qFatal("%s", qPrintable(error));
    return QSqlDatabase::database(name, false);
}

// Writes a level row above every other, as an older (or newer) program would have left it.
bool setLevel(int level)
{
    return run(
        QStringLiteral("INSERT INTO Main.Tbl_RunPatch (RecNo, PatchNo, RefRecNo, Des, UpdateDate) "
                       "SELECT coalesce(max(RecNo), 0) + 1, 404, ?, 'test', '' FROM Main.Tbl_RunPatch"),
        {level});
}

int currentLevel()
{
    return value(QStringLiteral("SELECT RefRecNo FROM Main.Tbl_RunPatch ORDER BY RecNo DESC LIMIT 1"))
        .toInt();
}

int lastRecNo()
{
    return value(QStringLiteral("SELECT coalesce(max(RecNo), 0) FROM Main.Tbl_RunPatch")).toInt();
}

// The levels written after the row recNo, in order.
QString levelsAfter(int recNo)
{
    return value(QStringLiteral("SELECT coalesce(string_agg(RefRecNo::text, ',' ORDER BY RecNo), '') "
                                "FROM Main.Tbl_RunPatch WHERE RecNo > ?"),
                 {recNo});
}

bool tableExists(const QString &name)
{
    return value(QStringLiteral("SELECT to_regclass(?) IS NOT NULL"), {name}) == QLatin1String("true");
}

// Everything the catalogues hold, as one digest.
QString catalogueDigest()
{
    return value(QStringLiteral(
        "SELECT md5(coalesce((SELECT string_agg(concat_ws('|', RecNo, acParent, acName, acType, acFormID, "
        "acObjectType), ';' ORDER BY RecNo) FROM Main.Tbl_SystemActionForms), '') || '#' || "
        "coalesce((SELECT string_agg(concat_ws('|', Id, Code, Name, Caption, Parent), ';' ORDER BY Id) "
        "FROM Tbl_Main_FormSystems), ''))"));
}

// The database's schema as pg_dump writes it, without the lines that differ on every call.
QString schemaDump(const QString &database)
{
    QString pgDump = QStandardPaths::findExecutable(QStringLiteral("pg_dump"),
                                                    {QStringLiteral("/usr/lib/postgresql/15/bin")});
    if (pgDump.isEmpty()) pgDump = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
    if (pgDump.isEmpty()) return {};
    QProcess dump;
    // The count of refused passwords' functions are the server superuser's step, not the program's schema.
    dump.start(pgDump, {QStringLiteral("--schema-only"), QStringLiteral("--exclude-schema=authguard"),
                        QStringLiteral("--dbname"), database});
    if (!dump.waitForFinished(60000) || dump.exitCode() != 0) return {};
    QStringList lines = QString::fromUtf8(dump.readAllStandardOutput()).split(u'\n');
    lines.removeIf([](const QString &line) {
        return line.startsWith(QLatin1String("\\restrict")) || line.startsWith(QLatin1String("\\unrestrict"));
    });
    return lines.join(u'\n');
}

// Dropped as the superuser: a pg_dump or runner backend still closing under load belongs to roles the
// installation role may not always end, and FORCE then fails.
void dropDatabase(const QString &database)
{
    QCOMPARE(TestDatabase::fAsSuperuser(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(database)),
             QString());
}

struct RunResult
{
    SchemaPatchRunner::Outcome outcome;
    QStringList entered;
    QStringList applied;
    QList<PatchFailure> failures;
};

RunResult runPatches(const QList<PatchSet> &sets = fPatchSets(), SchemaPatchRunner::Hooks hooks = {},
                     const QString &database = TestDatabase::fName())
{
    RunResult result;
    {
        SchemaPatchRunner runner(openRunnerConnection(RunnerConnection, targetOf(database)), sets,
                                 std::move(hooks));
        result.outcome = runner.fRun();
        result.entered = runner.fSetsEntered();
        result.applied = runner.fApplied();
        result.failures = runner.fFailures();
    }
    pRemoveConnection(RunnerConnection);
    return result;
}

QList<ShownDialog> shownOf(const QString &kind)
{
    QList<ShownDialog> dialogs = ScriptedResponder::shown();
    dialogs.removeIf([&kind](const ShownDialog &d) { return d.kind != kind; });
    return dialogs;
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QString &text)
{
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(f.fileName()));
    f.write(text.toUtf8());
    return f.fileName();
}

// The catalogue step over the given files in place of the shipped ones.
PatchStep catalogueStep(const QString &formsCsv, const QString &rightsCsv)
{
    return {QStringLiteral("InsertTbl_SystemActionForms"),
            QStringLiteral("update/InsertTbl_SystemActionForms.sql"),
            [=](QSqlDatabase &db) { return fStageCatalogues(db, formsCsv, rightsCsv); }};
}

bool runCatalogue(const QString &formsCsv, const QString &rightsCsv)
{
    bool ok = false;
    {
        SchemaPatchRunner runner(openRunnerConnection(RunnerConnection, targetOf(TestDatabase::fName())), {});
        ok = runner.fRunStep(catalogueStep(formsCsv, rightsCsv));
        if (!ok) qWarning("%s", qPrintable(runner.fFailures().value(0).DescError));
    }
    pRemoveConnection(RunnerConnection);
    return ok;
}
} // namespace

class tst_PatchRunner : public QObject
{
    Q_OBJECT

    QTemporaryDir files;
    QString formsCsv;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(files.isValid());
        formsCsv = writeFile(files, QStringLiteral("forms.csv"),
                             QStringLiteral("Id,Code,Name,Caption,Parent\n1,01,,سيستم انبار,0\n"));
    }

    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        QCOMPARE(currentLevel(), SchemaPatchRunner::Level);
    }

    // Each test leaves the database at the program's level again.
    void cleanup()
    {
        ScriptedResponder::stop();
        if (currentLevel() != SchemaPatchRunner::Level) QVERIFY(setLevel(SchemaPatchRunner::Level));
    }

    void freshDatabaseEndsAtProgramLevel()
    {
        const QString fresh = TestDatabase::fName() + QStringLiteral("_fresh");
        QCOMPARE(TestDatabase::fAsSuperuser(QStringLiteral("CREATE DATABASE %1 OWNER %2 TEMPLATE template0")
                                                .arg(fresh, TestDatabase::InstallationRole)),
                 QString());
        QCOMPARE(TestDatabase::fRunSuperuserSteps(fresh), QString());
        const RunResult result = runPatches(fPatchSets(), {}, fresh);
        QCOMPARE(result.outcome, SchemaPatchRunner::Outcome::Done);
        QCOMPARE(result.entered, (QStringList{"TDm_DM_Update", "TDm_DM_Update_3", "TDm_DM_Update_4"}));
        QVERIFY(result.applied.contains(QStringLiteral("0001_base.sql")));
        QVERIFY(result.applied.contains(QStringLiteral("objects/base/Main.SP_GeneratePK.sql")));
        {
            QSqlQuery q(openRunnerConnection(RunnerConnection, targetOf(fresh)));
            QVERIFY(q.exec(QStringLiteral("SELECT PatchNo, RefRecNo, Des, UpdateDate FROM Main.Tbl_RunPatch "
                                          "ORDER BY RecNo DESC LIMIT 1")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 404);
            QCOMPARE(q.value(1).toInt(), 1726);
            QCOMPARE(q.value(2).toString(), QStringLiteral("OK"));
            QCOMPARE(q.value(3).toString(), fServerDate(10, QStringLiteral("FA")));
            // The database runs without JIT whatever the server's configuration says.
            QVERIFY(q.exec(QStringLiteral("SELECT setting, source FROM pg_settings WHERE name = 'jit'")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("off"));
            QCOMPARE(q.value(1).toString(), QStringLiteral("database"));
        }
        pRemoveConnection(RunnerConnection);
        // The same program builds the same schema, whether on a new database or the test template.
        const QString freshSchema = schemaDump(fresh);
        if (!freshSchema.isEmpty()) QCOMPARE(freshSchema, schemaDump(TestDatabase::fName()));
        dropDatabase(fresh);
    }

    // A first installation that stopped after an early patch is completed by the next run, which passes over
    // the patches it applied; a further run has nothing to do.
    void interruptedFirstInstallationCompletes()
    {
        const QString fresh = TestDatabase::fName() + QStringLiteral("_cut");
        QCOMPARE(TestDatabase::fAsSuperuser(QStringLiteral("CREATE DATABASE %1 OWNER %2 TEMPLATE template0")
                                                .arg(fresh, TestDatabase::InstallationRole)),
                 QString());
        QCOMPARE(TestDatabase::fRunSuperuserSteps(fresh), QString());
        {
            QSqlDatabase db = openRunnerConnection(RunnerConnection, targetOf(fresh));
            for (const QString &file : SchemaPatchRunner::fPatchFiles()) {
                const QString name = QFileInfo(file).fileName();
                QCOMPARE(fExecScript(db, fDatabaseFileText(file)), QString());
                QCOMPARE(fExecScript(
                             db, QStringLiteral("INSERT INTO Main.Tbl_SchemaPatch VALUES ('%1')").arg(name)),
                         QString());
                if (name.startsWith(QLatin1String("0010_"))) break;
            }
        }
        pRemoveConnection(RunnerConnection);
        const RunResult first = runPatches(fPatchSets(), {}, fresh);
        QCOMPARE(first.outcome, SchemaPatchRunner::Outcome::Done);
        QVERIFY(!first.applied.contains(QStringLiteral("0001_base.sql")));
        QVERIFY(first.applied.contains(QStringLiteral("0020_main_window.sql")));
        QCOMPARE(first.entered, (QStringList{"TDm_DM_Update", "TDm_DM_Update_3", "TDm_DM_Update_4"}));
        const RunResult again = runPatches(fPatchSets(), {}, fresh);
        QCOMPARE(again.outcome, SchemaPatchRunner::Outcome::Done);
        QCOMPARE(again.applied, QStringList());
        QCOMPARE(again.entered, QStringList{"TDm_DM_Update_4"}); // entered, nothing to do
        dropDatabase(fresh);
    }

    // A database without the superuser step's calculation functions, or with functions over another build's
    // module, is refused before anything is applied, with what is wrong; with the step it is installed.
    void calcFunctionsRequired()
    {
        const QString fresh = TestDatabase::fName() + QStringLiteral("_calc");
        QCOMPARE(TestDatabase::fAsSuperuser(QStringLiteral("CREATE DATABASE %1 OWNER %2 TEMPLATE template0")
                                                .arg(fresh, TestDatabase::InstallationRole)),
                 QString());
        const auto run = [&](QString *fault) {
            SchemaPatchRunner::Outcome outcome;
            {
                SchemaPatchRunner runner(openRunnerConnection(RunnerConnection, targetOf(fresh)),
                                         fPatchSets());
                outcome = runner.fRun();
                *fault = runner.fCalcFault();
            }
            pRemoveConnection(RunnerConnection);
            return outcome;
        };
        QString fault;
        QCOMPARE(run(&fault), SchemaPatchRunner::Outcome::NeedsCalcFunctions);
        QCOMPARE(fault, QStringLiteral("the function calc.fun_version() is missing"));
        {
            // Refused before the first patch.
            QSqlDatabase db = openRunnerConnection(RunnerConnection, targetOf(fresh));
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("SELECT to_regclass('main.tbl_schemapatch') IS NULL")) && q.next());
            QVERIFY(q.value(0).toBool());
        }
        pRemoveConnection(RunnerConnection);
        // The roles' definers are asked for next, also before the first patch.
        QCOMPARE(TestDatabase::fRunSuperuserStep(fresh, QStringLiteral("calc")), QString());
        QCOMPARE(run(&fault), SchemaPatchRunner::Outcome::NeedsRoleFunctions);
        QCOMPARE(fault,
                 QStringLiteral("the function roles.sp_writeuserrole(text, boolean, text) is missing"));
        QCOMPARE(TestDatabase::fRunSuperuserStep(fresh, QStringLiteral("roles")), QString());
        // Another build's module: the step's functions, the version a stand-in's.
        const QString standIn = QStringLiteral("CREATE OR REPLACE FUNCTION Calc.Fun_Version() RETURNS text "
                                               "LANGUAGE sql AS $$SELECT '0.0-other'$$");
        {
            const QString name = QStringLiteral("CalcSuper");
            ConnectionTarget super = targetOf(fresh);
            super.UserName = QStringLiteral("postgres");
            QCOMPARE(fOpenConnection(name, super), QString());
            QCOMPARE(fExecScript(QSqlDatabase::database(name, false), standIn), QString());
            pRemoveConnection(name);
        }
        QCOMPARE(run(&fault), SchemaPatchRunner::Outcome::NeedsCalcFunctions);
        QCOMPARE(fault, QStringLiteral("the server's module is version 0.0-other, this program's %1")
                            .arg(SchemaPatchRunner::fCalcVersion()));
        QCOMPARE(TestDatabase::fRunSuperuserStep(fresh, QStringLiteral("calc")), QString());
        QCOMPARE(run(&fault), SchemaPatchRunner::Outcome::Done);
        QCOMPARE(fault, QString());
        dropDatabase(fresh);
    }

    // Only the installation's role changes the schema. Under a user's role a database with work pending is
    // left as it is, and the log-in says it needs its administrator; one at the program's level goes on.
    void otherRolesLeaveTheSchema_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<SchemaPatchRunner::Outcome>("outcome");
        QTest::newRow("behind") << 1600 << SchemaPatchRunner::Outcome::NeedsAdministrator;
        QTest::newRow("current") << int(SchemaPatchRunner::Level) << SchemaPatchRunner::Outcome::Done;
    }

    void otherRolesLeaveTheSchema()
    {
        QFETCH(int, level);
        QFETCH(SchemaPatchRunner::Outcome, outcome);
        UserRoles::pAddUser(5, QStringLiteral("کاربر"), QStringLiteral("Pass 1234!"));
        const auto roles = qScopeGuard([] {
            run(QStringLiteral("DELETE FROM Tbl_Main_DefineUser WHERE UserID = 5"));
            UserRoles::pDropRoles();
        });
        if (level != SchemaPatchRunner::Level) QVERIFY(setLevel(level));
        const int before = lastRecNo();
        ConnectionTarget user = targetOf(TestDatabase::fName());
        user.UserName = UserRoles::fRoleName(1, 5);
        user.Password = QStringLiteral("Pass 1234!");
        {
            SchemaPatchRunner runner(openRunnerConnection(RunnerConnection, user), fPatchSets());
            QCOMPARE(runner.fRun(), outcome);
            QCOMPARE(runner.fApplied(), QStringList());
        }
        pRemoveConnection(RunnerConnection);
        QCOMPARE(levelsAfter(before), QString());

        // At the log-in, where the settings' role comes in through a password file: the message and the end
        // of the program.
        if (outcome == SchemaPatchRunner::Outcome::Done) return;
        QTemporaryDir home;
        QFile passwords(home.filePath(QStringLiteral("pgpass")));
        QVERIFY(passwords.open(QIODevice::WriteOnly));
        passwords.write(QStringLiteral("*:*:*:%1:Pass 1234!\n").arg(user.UserName).toUtf8());
        passwords.close();
        passwords.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        qputenv("PGPASSFILE", passwords.fileName().toUtf8());
        QCOMPARE(UserRoles::fConnectAs(1, 5, QStringLiteral("Pass 1234!")), QString());
        const bool goesOn = fRunPatchAtLogIn();
        qunsetenv("PGPASSFILE");
        UserRoles::pRestoreInstallation();
        QVERIFY(!goesOn);
        QCOMPARE(ScriptedResponder::shownTexts(), (QStringList{NeedsAdministratorText, "1"}));
        QCOMPARE(currentLevel(), level);
    }

    // Levels are numbers: "999" is older than "1515", not newer.
    void levelsCompareAsNumbers_data()
    {
        // -1: no level row at all, which this installer's record makes a first run stopped short; -2: the
        // same without that record (a database of an older program).
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QStringList>("entered");
        QTest::addColumn<QString>("rowsAdded");

        const QString all3 = QStringLiteral("TDm_DM_Update,TDm_DM_Update_3,TDm_DM_Update_4");
        QTest::newRow("999") << 999 << true << QStringList() << QString();
        QTest::newRow("no row") << -1 << false << all3.split(u',') << QStringLiteral("1515,1600,1720,1726");
        QTest::newRow("no row, no installer record") << -2 << true << QStringList() << QString();
        QTest::newRow("1514") << 1514 << true << QStringList() << QString();
        QTest::newRow("1515") << 1515 << false << all3.split(u',') << QStringLiteral("1600,1720,1726");
        QTest::newRow("1599") << 1599 << false << all3.split(u',') << QStringLiteral("1600,1720,1726");
        QTest::newRow("1600") << 1600 << false << QStringList{"TDm_DM_Update_3", "TDm_DM_Update_4"}
                              << QStringLiteral("1720,1726");
        QTest::newRow("1720") << 1720 << false << QStringList{"TDm_DM_Update_4"} << QStringLiteral("1726");
        QTest::newRow("1726") << 1726 << false << QStringList{"TDm_DM_Update_4"} << QString();
        QTest::newRow("2599") << 2599 << false << QStringList{"TDm_DM_Update_4"} << QString();
        QTest::newRow("2600") << 2600 << false << QStringList() << QString();
        QTest::newRow("10000") << 10000 << false << QStringList() << QString();
    }

    void levelsCompareAsNumbers()
    {
        QFETCH(int, level);
        QFETCH(bool, refused);
        QFETCH(QStringList, entered);
        QFETCH(QString, rowsAdded);

        if (level < 0)
            QVERIFY(run(QStringLiteral("DELETE FROM Main.Tbl_RunPatch")));
        else
            QVERIFY(setLevel(level));
        if (level == -2) QVERIFY(run(QStringLiteral("ALTER TABLE Main.Tbl_SchemaPatch RENAME TO Tbl_Kept")));
        const int before = lastRecNo();
        const RunResult result = runPatches();
        if (level == -2) QVERIFY(run(QStringLiteral("ALTER TABLE Main.Tbl_Kept RENAME TO Tbl_SchemaPatch")));
        QCOMPARE(result.outcome,
                 refused ? SchemaPatchRunner::Outcome::Refused : SchemaPatchRunner::Outcome::Done);
        QCOMPARE(result.entered, entered);
        QVERIFY(result.failures.isEmpty());
        QCOMPARE(levelsAfter(before), rowsAdded);
        // A set that found the program's level reached did nothing at all.
        if (rowsAdded.isEmpty()) QVERIFY(result.applied.isEmpty());
    }

    // At the log-in: the notifications while a set runs, and for a database too old the error and the end.
    void logInRunShowsProgressOrRefuses_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<QStringList>("shown");

        const QString updating = QStringLiteral("اطلاعات در حال بروز رسانی میباشد");
        const QString updated = QStringLiteral("اطلاعات بروز رسانی شد");
        QTest::newRow("old") << 999 << false
                             << QStringList{"برای استفاده از این ورژن باید ابتدا با ورژن 1515 بروز رسانی شود",
                                            "1"};
        QTest::newRow("two sets") << 1600 << true << QStringList{updating, updated, updating, updated};
        QTest::newRow("current") << 1726 << true << QStringList();
    }

    void logInRunShowsProgressOrRefuses()
    {
        QFETCH(int, level);
        QFETCH(bool, goesOn);
        QFETCH(QStringList, shown);

        QVERIFY(setLevel(level));
        QCOMPARE(fRunPatchAtLogIn(), goesOn);
        QCOMPARE(ScriptedResponder::shownTexts(), shown);
        if (!goesOn) QCOMPARE(shownOf(QStringLiteral("Exit")).size(), 1);
        QCOMPARE(currentLevel(), goesOn ? SchemaPatchRunner::Level : level);
    }

    // A failed step undoes only its own work, is listed under its name, and holds the level back at the
    // last set that ran cleanly; the next run takes up from there.
    void failingStepRollsBackOnlyItself()
    {
        const QString failing =
            writeFile(files, QStringLiteral("fail.sql"),
                      QStringLiteral("CREATE TABLE Tbl_ProbeFailed (x integer);\n"
                                     "DO $$ BEGIN RAISE EXCEPTION 'the step''s own fault'; END $$;\n"));
        const QString passing = writeFile(files, QStringLiteral("pass.sql"),
                                          QStringLiteral("CREATE TABLE Tbl_ProbePassed (x integer);\n"));
        QList<PatchSet> sets = fPatchSets();
        sets[1].steps.insert(1, {QStringLiteral("SP_Probe"), failing});
        sets[1].steps.insert(2, {QStringLiteral("SP_ProbeNext"), passing});
        QVERIFY(setLevel(1515));

        const RunResult result = runPatches(sets, {pBalloonStatus, ShowErrorRunPatch});
        QCOMPARE(result.outcome, SchemaPatchRunner::Outcome::Failed);
        QCOMPARE(result.failures.size(), 1);
        QCOMPARE(result.failures[0].ScriptsName, QStringLiteral("SP_Probe"));
        QVERIFY2(result.failures[0].DescError.contains(QStringLiteral("the steps own fault")),
                 qPrintable(result.failures[0].DescError));
        QVERIFY(!tableExists(QStringLiteral("tbl_probefailed")));
        QVERIFY(tableExists(QStringLiteral("tbl_probepassed")));
        // The later set ran, but the level stays where the failed set found it.
        QCOMPARE(result.entered.size(), 3);
        QVERIFY(result.applied.contains(QStringLiteral("TDm_DM_Update_4/InsertTbl_SystemActionForms")));
        QCOMPARE(currentLevel(), 1600);
        const QList<ShownDialog> lists = shownOf(QStringLiteral("MultiList"));
        QCOMPARE(lists.size(), 1);
        QCOMPARE(lists[0].caption, QStringLiteral("لیست اشکالات زمان بروز رسانی"));
        QVERIFY(lists[0].text.startsWith(QStringLiteral("SP_Probe\t")));

        const RunResult again = runPatches();
        QCOMPARE(again.outcome, SchemaPatchRunner::Outcome::Done);
        QCOMPARE(again.entered, (QStringList{"TDm_DM_Update_3", "TDm_DM_Update_4"}));
        QCOMPARE(currentLevel(), SchemaPatchRunner::Level);
        QVERIFY(run(QStringLiteral("DROP TABLE Tbl_ProbePassed")));
    }

    // Every company gets the kinds it lacks; what a company has keeps its title, except the renamed 1169.
    // The systems the base patches wrote make way for one of the old range.
    void documentKindsForEveryCompany()
    {
        QVERIFY(run(
            QStringLiteral("DELETE FROM Tbl_Main_TableDocument; DELETE FROM Tbl_Main_TableSystems;"
                           "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES "
                           "(1, 'الف'), (2, 'ب');"
                           "INSERT INTO Tbl_Main_TableDocument VALUES (2, 1169, 'قدیم'), (2, 229, 'خودش');"
                           "INSERT INTO Tbl_Main_TableSystems VALUES (4, 'خرید', 1167, 1169)")));
        QVERIFY(setLevel(1515));
        QCOMPARE(runPatches().outcome, SchemaPatchRunner::Outcome::Done);
        QCOMPARE(value(QStringLiteral(
                     "SELECT string_agg(Company || ':' || n, ',' ORDER BY Company) FROM "
                     "(SELECT Company, count(*) n FROM Tbl_Main_TableDocument GROUP BY Company) c")),
                 QStringLiteral("1:17,2:17"));
        QCOMPARE(value(QStringLiteral("SELECT string_agg(NameDocument, ',' ORDER BY Company) FROM "
                                      "Tbl_Main_TableDocument WHERE IndexDocument = 1169")),
                 QStringLiteral("فاکتور خرید داخلی,فاکتور خرید داخلی"));
        QCOMPARE(value(QStringLiteral("SELECT string_agg(NameDocument, ',' ORDER BY Company) FROM "
                                      "Tbl_Main_TableDocument WHERE IndexDocument = 229")),
                 QStringLiteral("سررسید ضمانت نامه پرداختی,خودش"));
        QCOMPARE(value(QStringLiteral("SELECT StartIndex || '..' || EndIndex FROM Tbl_Main_TableSystems")),
                 QStringLiteral("1169..1169"));
        // The system is a module root of the rights catalogue.
        QCOMPARE(value(QStringLiteral("SELECT acParent || ':' || acName FROM Main.Tbl_SystemActionForms "
                                      "WHERE RecNo = -4")),
                 QStringLiteral("0:خرید"));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_TableDocument; DELETE FROM Tbl_Main_TableSystems; "
                                   "DELETE FROM Tbl_Main_DefineCompany")));
    }

    void clientsAreSerialised()
    {
        const QString holder = QStringLiteral("TestLockHolder");
        QSqlQuery lock(openRunnerConnection(holder, targetOf(TestDatabase::fName())));
        QVERIFY(lock.exec(QStringLiteral("SELECT pg_advisory_lock(%1)").arg(SchemaPatchRunner::LockKey)));
        QVERIFY(setLevel(1515));
        const int before = lastRecNo();
        const QList<PatchSet> sets = fPatchSets();
        const ConnectionTarget target = targetOf(TestDatabase::fName());
        auto runInThread = [&sets, &target](const QString &name) {
            return std::thread([name, &sets, &target] {
                {
                    SchemaPatchRunner runner(openRunnerConnection(name, target), sets);
                    runner.fRun();
                }
                pRemoveConnection(name);
            });
        };
        std::thread first = runInThread(QStringLiteral("TestRunner1"));
        std::thread second = runInThread(QStringLiteral("TestRunner2"));
        auto release = qScopeGuard([&] {
            lock.exec(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(SchemaPatchRunner::LockKey));
            first.join();
            second.join();
            lock.finish();
            pRemoveConnection(holder);
        });
        QTRY_COMPARE_WITH_TIMEOUT(
            value(QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' "
                                 "AND NOT granted AND database = (SELECT oid FROM pg_database "
                                 "WHERE datname = current_database())")),
            QStringLiteral("2"), 20000);
        QCOMPARE(currentLevel(), 1515);
        release.dismiss();
        QVERIFY(lock.exec(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(SchemaPatchRunner::LockKey)));
        first.join();
        second.join();
        lock.finish();
        pRemoveConnection(holder);
        // The client that waited longer found the work done by the other.
        QCOMPARE(levelsAfter(before), QStringLiteral("1600,1720,1726"));
    }

    void rerunChangesNothing()
    {
        const QString schema = schemaDump(TestDatabase::fName());
        const QString catalogues = catalogueDigest();
        const RunResult atLevel = runPatches();
        QCOMPARE(atLevel.outcome, SchemaPatchRunner::Outcome::Done);
        QVERIFY(atLevel.applied.isEmpty());
        // Every step again, from the oldest level taken up.
        QVERIFY(setLevel(1515));
        const RunResult all = runPatches();
        QCOMPARE(all.outcome, SchemaPatchRunner::Outcome::Done);
        QCOMPARE(all.entered.size(), 3);
        QCOMPARE(catalogueDigest(), catalogues);
        if (schema.isEmpty()) QSKIP("pg_dump is not available");
        QCOMPARE(schemaDump(TestDatabase::fName()), schema);
    }

    // A database a newer program brought up (a patch numbered past this program's newest) is left as it is:
    // this program's older objects would put back what the newer one changed.
    void newerDatabaseLeftAlone()
    {
        const QString objects = value(QStringLiteral("SELECT count(*) FROM Main.Tbl_SchemaObject"));
        QVERIFY(run(QStringLiteral("UPDATE Main.Tbl_SchemaObject SET TextMd5 = repeat('0', 32) WHERE FileName = "
                                   "(SELECT min(FileName) FROM Main.Tbl_SchemaObject)")));
        QVERIFY(run(QStringLiteral("INSERT INTO Main.Tbl_SchemaPatch (PatchName) VALUES "
                                   "('99999_of_a_newer_program.sql')")));
        const RunResult newer = runPatches();
        QVERIFY(run(QStringLiteral("DELETE FROM Main.Tbl_SchemaPatch WHERE PatchName LIKE '99999_%'")));
        QCOMPARE(newer.outcome, SchemaPatchRunner::Outcome::Newer);
        QVERIFY(newer.applied.isEmpty());
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Main.Tbl_SchemaObject WHERE TextMd5 = repeat('0', 32)")),
                 QStringLiteral("1"));
        QCOMPARE(runPatches().outcome, SchemaPatchRunner::Outcome::Done);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Main.Tbl_SchemaObject")), objects);
    }

    // A database installed before the runner set them (or whose settings were dropped) runs without JIT
    // again after the next run, at its level or upgraded from an older one, whatever the server's
    // configuration; and there a session whose program was killed, or whose computer went away, ends soon.
    void upgradedDatabaseRunsWithoutJit_data()
    {
        QTest::addColumn<int>("level");
        QTest::newRow("at its level") << int(SchemaPatchRunner::Level);
        QTest::newRow("upgraded") << 1515;
    }

    void upgradedDatabaseRunsWithoutJit()
    {
        QFETCH(int, level);
        const QString setting =
            QStringLiteral(
                "SELECT count(*) FROM pg_db_role_setting s JOIN pg_database d ON d.oid = s.setdatabase "
                "CROSS JOIN unnest(s.setconfig) c WHERE d.datname = '%1' AND s.setrole = 0 AND c IN "
                "('jit=off', 'client_connection_check_interval=10s', 'tcp_keepalives_idle=60', "
                "'tcp_keepalives_interval=10', 'tcp_keepalives_count=6')")
                .arg(TestDatabase::fName());
        QCOMPARE(TestDatabase::fAsSuperuser(
                     QStringLiteral("ALTER DATABASE %1 RESET ALL").arg(TestDatabase::fName())),
                 QString());
        QCOMPARE(TestDatabase::fAsSuperuser(setting), QStringLiteral("0"));
        if (level != SchemaPatchRunner::Level) QVERIFY(setLevel(level));
        QCOMPARE(runPatches().outcome, SchemaPatchRunner::Outcome::Done);
        QCOMPARE(TestDatabase::fAsSuperuser(setting), QStringLiteral("5"));
        // A second run adds nothing.
        QCOMPARE(runPatches().outcome, SchemaPatchRunner::Outcome::Done);
        QCOMPARE(TestDatabase::fAsSuperuser(setting), QStringLiteral("5"));
        {
            QSqlQuery q(openRunnerConnection(RunnerConnection, targetOf(TestDatabase::fName())));
            QVERIFY(q.exec(QStringLiteral("SELECT name, setting, source FROM pg_settings WHERE name IN "
                                          "('jit', 'client_connection_check_interval') ORDER BY name")));
            QVERIFY(q.next());
            QCOMPARE(q.value(1).toString(), QStringLiteral("10000"));
            QCOMPARE(q.value(2).toString(), QStringLiteral("database"));
            QVERIFY(q.next());
            QCOMPARE(q.value(1).toString(), QStringLiteral("off"));
            QCOMPARE(q.value(2).toString(), QStringLiteral("database"));
        }
        pRemoveConnection(RunnerConnection);
    }

    void shippedCataloguesHaveUniqueNumbers_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("forms") << QStringLiteral("data/Tbl_Main_FormSystems.csv");
        QTest::newRow("rights") << QStringLiteral("data/Tbl_SystemActionForms.csv");
    }

    void shippedCataloguesHaveUniqueNumbers()
    {
        QFETCH(QString, file);
        const QString text = fDatabaseFileText(file);
        QVERIFY(!text.isEmpty());
        QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
        lines.removeFirst();
        QSet<QString> numbers;
        for (const QString &line : lines) {
            const QString number = line.section(u',', 0, 0);
            QVERIFY2(!numbers.contains(number), qPrintable(number));
            numbers << number;
        }
    }

    // A number written twice keeps its first row and takes nothing else away.
    void duplicateNumberKeepsEveryOtherRow()
    {
        const QString forms = writeFile(files, QStringLiteral("dup_forms.csv"),
                                        QStringLiteral("Id,Code,Name,Caption,Parent\n"
                                                       "162,03,,سيستم حسابداري,0\n"
                                                       "188,03005,,سال مالي,162\n"
                                                       "188,03004004,Form_Acc_CashReport,مديريت وجه نقد,184\n"
                                                       "189,03005001,Form_Acc_Fin_FiscalYear_Company,"
                                                       "تغيير سال مالي,188\n"));
        const QString rights =
            writeFile(files, QStringLiteral("dup_rights.csv"),
                      RightsColumns + QStringLiteral("0,0,ریشه,,,\n"
                                                     "-9,0,عمومی,,,\n"
                                                     "1,-9,تنظیمات سیستم,,,\n"
                                                     "1,-9,دوباره,,,\n"
                                                     "10,1,\"تغيير کلمه عبور, کاربر\",,,\n"));
        // A database without the fixed-asset cost entry, which a refill keeps where it stands.
        QVERIFY(run(QStringLiteral("DELETE FROM Main.Tbl_SystemActionForms WHERE RecNo = 3650")));
        QVERIFY(runCatalogue(forms, rights));
        QCOMPARE(value(QStringLiteral("SELECT string_agg(Id || ':' || Caption, ',' ORDER BY Id) FROM "
                                      "Tbl_Main_FormSystems")),
                 QStringLiteral("162:سيستم حسابداري,188:سال مالي,189:تغيير سال مالي"));
        QCOMPARE(value(QStringLiteral("SELECT string_agg(RecNo || ':' || acName, ',' ORDER BY RecNo) FROM "
                                      "Main.Tbl_SystemActionForms WHERE RecNo >= 0 "
                                      "AND RecNo NOT IN (SELECT RecNo FROM Main.Tbl_ModuleRights)")),
                 QStringLiteral("0:ریشه,1:تنظیمات سیستم,10:تغيير کلمه عبور, کاربر"));
        // The rights the modules' patches added are not the data file's to take away.
        QVERIFY(value(QStringLiteral("SELECT count(*) FROM Main.Tbl_ModuleRights")).toInt() > 0);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Main.Tbl_ModuleRights m WHERE NOT EXISTS "
                                      "(SELECT 1 FROM Main.Tbl_SystemActionForms a WHERE a.RecNo = m.RecNo "
                                      "AND a.acName = m.acName)")),
                 QStringLiteral("0"));
    }

    // Kinds of action and the form an action belongs to, from the names and the tree.
    void catalogueDerivesKinds_data()
    {
        QTest::addColumn<int>("recNo");
        QTest::addColumn<QString>("acType");
        QTest::addColumn<QString>("acFormID");
        QTest::addColumn<QString>("acObjectType");

        QTest::newRow("form") << 100 << QStringLiteral("") << QStringLiteral("01001") << QStringLiteral("1");
        QTest::newRow("delete") << 101 << QStringLiteral("4") << QStringLiteral("01001")
                                << QStringLiteral("");
        QTest::newRow("add") << 102 << QStringLiteral("5") << QStringLiteral("01001") << QStringLiteral("");
        QTest::newRow("edit, Arabic ye")
            << 103 << QStringLiteral("4") << QStringLiteral("01001") << QStringLiteral("");
        QTest::newRow("edit, Persian ye")
            << 104 << QStringLiteral("4") << QStringLiteral("01001") << QStringLiteral("");
        QTest::newRow("other action of a form")
            << 105 << QStringLiteral("3") << QStringLiteral("01001") << QStringLiteral("");
        QTest::newRow("written kind kept")
            << 106 << QStringLiteral("2") << QStringLiteral("01001") << QStringLiteral("0");
        QTest::newRow("node with children")
            << 107 << QStringLiteral("") << QStringLiteral("") << QStringLiteral("");
        QTest::newRow("leaf under a group")
            << 108 << QStringLiteral("") << QStringLiteral("") << QStringLiteral("");
        QTest::newRow("group") << 1 << QStringLiteral("") << QStringLiteral("") << QStringLiteral("");
    }

    void catalogueDerivesKinds()
    {
        QFETCH(int, recNo);
        QFETCH(QString, acType);
        QFETCH(QString, acFormID);
        QFETCH(QString, acObjectType);

        const QString rights = writeFile(files, QStringLiteral("kinds.csv"),
                                         RightsColumns + QStringLiteral("1,-9,تنظیمات سیستم,,,\n"
                                                                        "100,1,فرم اسناد,,01001,\n"
                                                                        "101,100,حذف سند,,,\n"
                                                                        "102,100,اضافه کردن کالا,,,\n"
                                                                        "103,100,ويرايش,,,\n"
                                                                        "104,100,ویرایش,,,\n"
                                                                        "105,100,چاپ,,,\n"
                                                                        "106,100,شماره گذاري اسناد,2,,0\n"
                                                                        "107,100,گزارش,,,\n"
                                                                        "109,107,چاپ,,,\n"
                                                                        "108,1,چاپ,,,\n"));
        QVERIFY(runCatalogue(formsCsv, rights));
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT acType, acFormID, acObjectType FROM "
                                                "Main.Tbl_SystemActionForms WHERE RecNo = ?"),
                                 {recNo});
        QVERIFY(q.next());
        const auto text = [&q](int field) { return q.isNull(field) ? QString() : q.value(field).toString(); };
        QCOMPARE(text(0), acType);
        QCOMPARE(text(1), acFormID);
        QCOMPARE(text(2), acObjectType);
    }

    // The seller's row is named after the sales module's word for a seller in the first settings row.
    void sellerRowTakesSettingsTitle_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("name");
        QTest::newRow("title") << QStringLiteral("(2, 'بازاریاب'), (1, 'عامل فروش')")
                               << QStringLiteral("معرفی عامل فروش");
        QTest::newRow("empty title") << QStringLiteral("(1, NULL)") << QStringLiteral("معرفی ");
        QTest::newRow("no settings") << QStringLiteral("") << QStringLiteral("");
    }

    void sellerRowTakesSettingsTitle()
    {
        QFETCH(QString, settings);
        QFETCH(QString, name);

        QVERIFY(run(QStringLiteral("DELETE FROM Main.Tbl_SystemManager")));
        if (!settings.isEmpty())
            QVERIFY(
                run(QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, SalTitleSeller) VALUES ") +
                    settings));
        const QString rights =
            writeFile(files, QStringLiteral("seller.csv"), RightsColumns + QStringLiteral("3001,3153,,,,\n"));
        QVERIFY(runCatalogue(formsCsv, rights));
        QCOMPARE(value(QStringLiteral("SELECT acName FROM Main.Tbl_SystemActionForms WHERE RecNo = 3001")),
                 name);
        QVERIFY(run(QStringLiteral("DELETE FROM Main.Tbl_SystemManager")));
    }

    // A database that had the fixed-asset cost entry keeps it, under the fixed-asset module.
    // An installation that took the jsonb history while its objects were older still has the history
    // function that writes the XML column: a later patch changing a watched table (the cheque series one)
    // must not fail on it, and the objects put the current history back afterwards.
    void patchesRunUnderAnOlderHistoryFunction()
    {
        const QString objectFile = QStringLiteral("objects/main/Main.Trg_Main_HistoryLogMaker.sql");
        const QString triggers = QStringLiteral(
            "SELECT count(*) FROM pg_trigger WHERE tgfoid = to_regproc('Main.Trg_Main_HistoryLogMaker')");
        const QString watched = value(triggers);
        QVERIFY(run(QStringLiteral(
            "CREATE OR REPLACE FUNCTION Main.Trg_Main_HistoryLogMaker() RETURNS trigger LANGUAGE plpgsql "
            "SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$ BEGIN "
            "EXECUTE 'INSERT INTO Tbl_Main_HistoryLog (xml_value) SELECT ''<tbl/>'' FROM Main_History_Rows'; "
            "RETURN NULL; END $$")));
        QVERIFY(run(QStringLiteral("UPDATE Main.Tbl_SchemaObject SET TextMd5 = 'older' WHERE FileName = ?"),
                    {objectFile}));
        QVERIFY(
            run(QStringLiteral("DELETE FROM Main.Tbl_SchemaPatch WHERE PatchName IN "
                               "('0999_history_triggers_follow_objects.sql', '2485_cheque_series.sql')")));
        const RunResult result = runPatches();
        QCOMPARE(result.failures.size(), 0);
        QCOMPARE(result.outcome, SchemaPatchRunner::Outcome::Done);
        QVERIFY(result.applied.contains(objectFile));
        QCOMPARE(value(triggers), watched);
        QCOMPARE(value(QStringLiteral("SELECT prosrc LIKE '%xml_value%' FROM pg_proc "
                                      "WHERE oid = to_regproc('Main.Trg_Main_HistoryLogMaker')")),
                 QStringLiteral("false"));
    }

    // The row history's triggers carry their table's key columns; a run that changed anything puts them on
    // again, so a patch that changed a watched table's key leaves no trigger naming the old one.
    void historyTriggersFollowKeys()
    {
        const QString keys = QStringLiteral(
            "SELECT encode(tgargs, 'escape') FROM pg_trigger WHERE tgname = 'trg_historylogmaker_update' AND "
            "tgrelid = 'dbo.tbl_acc_definepersona'::regclass");
        const QString current = value(keys);
        QCOMPARE(current, QStringLiteral("company\\000recno\\000"));
        QVERIFY(run(QStringLiteral(
            "CREATE OR REPLACE TRIGGER Trg_HistoryLogMaker_Update AFTER UPDATE ON dbo.Tbl_Acc_DefinePersona "
            "REFERENCING OLD TABLE AS Main_History_Old NEW TABLE AS Main_History_New FOR EACH STATEMENT "
            "EXECUTE FUNCTION Main.Trg_Main_HistoryLogMaker('recno')")));
        QVERIFY(run(QStringLiteral("DELETE FROM Main.Tbl_SchemaPatch WHERE PatchName = "
                                   "'0381_history_statement_keys.sql'")));
        const RunResult result = runPatches();
        QCOMPARE(result.failures.size(), 0);
        QVERIFY(result.applied.contains(QStringLiteral("0381_history_statement_keys.sql")));
        QCOMPARE(value(keys), current);
    }

    // A database from before the upgrade changes of other modules' tables: two companies with their own
    // salary items, a membership whose customer is gone, the fixed lists without the civil partnership. It
    // goes through the base and the sets and ends with a new database's schema; each company's new items
    // take that company's settings, never another's, and an item of the company's own under a new code
    // stays. A second run changes nothing; one without the items' settings columns gets them back.
    void olderDatabaseEndsAsANewOne()
    {
        const QString older = TestDatabase::fName() + QStringLiteral("_older");
        QCOMPARE(TestDatabase::fAsSuperuser(
                     QStringLiteral("CREATE DATABASE %1 TEMPLATE tarvanel_template OWNER %2 STRATEGY FILE_COPY")
                         .arg(older, TestDatabase::InstallationRole)),
                 QString());
        TestDatabase::pUseDatabase(older);
        auto back = qScopeGuard([&] {
            TestDatabase::pUseDatabase(TestDatabase::fName());
            dropDatabase(older);
        });
        QVERIFY(run(QStringLiteral(
            "ALTER TABLE Sal.Tbl_GroupCustomerDetail DROP CONSTRAINT FK_Tbl_GroupCustomerDetail_Tbl_DefineCustomer;"
            "DELETE FROM Tbl_Main_Consts;"
            "INSERT INTO Tbl_Main_Consts VALUES (5, 2, 1, 'طبقه بندی', '1', 'تولیدی');"
            "DELETE FROM Tbl_Fee_SystemBehoof WHERE BehoofCode < 100;"
            "ALTER TABLE Tbl_Fee_SystemBehoof DROP CONSTRAINT tbl_fee_systembehoof_behoofcode_check,"
            " ADD CONSTRAINT tbl_fee_systembehoof_behoofcode_check CHECK (BehoofCode BETWEEN 100 AND 255);"
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'الف'), (2, 'ب');"
            "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) VALUES"
            " (1, 1, 'رسمی'), (2, 2, 'قراردادی');"
            "INSERT INTO Tbl_Fee_DefineInsurance (Company, CodeInsurance, NameInsurance) VALUES"
            " (1, 1, 'تامین'), (2, 1, 'تامین');"
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, BehoofTypeIndex,"
            " INTypeIndex) VALUES (1, 141, 'مشمول مالیات مستمر نقدی', 2, 1, 6), (1, 119, 'مالیات حقوق', 1, 1, 6),"
            " (2, 141, 'مشمول مالیات مستمر نقدی', 2, 1, 6), (2, 30, 'مزایای خودم', 0, 0, 0);"
            "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, Taxable,"
            " FormulList, FormulDesList, FormulMerge) VALUES (1, 141, 1, 1, 1, '1000', '1000', '1000'),"
            " (1, 119, 1, 1, 0, '2000', '2000', '2000'), (2, 141, 2, 1, 1, '3000', '3000', '3000');"
            "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, GroupName) VALUES (1, 1, 'عمده');"
            "INSERT INTO Sal.Tbl_GroupCustomerDetail (RecNo, Company, RefGroup, RefCustomer) VALUES (1, 1, 1, 99)")));
        const QString patches = QStringLiteral(
            "DELETE FROM Main.Tbl_SchemaPatch WHERE PatchName IN ('8991_sale_group_member_customer_key.sql', "
            "'8992_civil_partnership_person_kind.sql', '8993_payroll_non_cash_benefit_items.sql')");
        QVERIFY(run(patches));
        QVERIFY(setLevel(1515));
        QCOMPARE(runPatches(fPatchSets(), {}, older).outcome, SchemaPatchRunner::Outcome::Done);
        QCOMPARE(currentLevel(), SchemaPatchRunner::Level);

        const QString items = QStringLiteral(
            "SELECT string_agg(Company || ':' || BehoofCode || ' ' || FarsiBehoof || ' ' || AgentTypeIndex || "
            "BehoofTypeIndex || INTypeIndex, ',' ORDER BY Company, BehoofCode) FROM Tbl_Fee_BehoofMaster "
            "WHERE BehoofCode < 100");
        QCOMPARE(value(items),
                 QStringLiteral("1:30 مزایای مستمر غیر نقدی ماه 216,1:31 مزایای مستمر غیر نقدی تا به حال 216,"
                                "1:32 مزایای غیر مستمر غیر نقدی ماه 216,1:35 مزایای غیر مستمر غیر نقدی تابه حال "
                                "216,1:36 مزایای غیر مستمر نقدی ماه 216,1:37 مزایای غیر مستمر نقدی تا به حال 216,"
                                "1:38 مالیات عیدی 116,2:30 مزایای خودم 000,2:31 مزایای مستمر غیر نقدی تا به حال "
                                "216,2:32 مزایای غیر مستمر غیر نقدی ماه 216,2:35 مزایای غیر مستمر غیر نقدی تابه "
                                "حال 216,2:36 مزایای غیر مستمر نقدی ماه 216,2:37 مزایای غیر مستمر نقدی تا به حال "
                                "216,2:38 مالیات عیدی 116"));
        // The settings of the company's own 141 (119 for the bonus tax), without the formulas; company 2 has
        // no 119 to take the bonus tax's from.
        const QString settings = QStringLiteral(
            "SELECT string_agg(Company || ':' || BehoofCode || ' ' || EmployeeCode || '/' || CodeInsurance || ' ' "
            "|| Taxable || ' ' || coalesce(FormulList || FormulDesList || FormulMerge, '-'), ',' "
            "ORDER BY Company, BehoofCode) FROM Tbl_Fee_BehoofDetail WHERE BehoofCode < 100");
        QCOMPARE(value(settings), QStringLiteral("1:30 1/1 1 -,1:31 1/1 1 -,1:32 1/1 1 -,1:35 1/1 1 -,1:36 1/1 1 -,"
                                                 "1:37 1/1 1 -,1:38 1/1 0 -,2:31 2/1 1 -,2:32 2/1 1 -,"
                                                 "2:35 2/1 1 -,2:36 2/1 1 -,2:37 2/1 1 -"));
        const QString consts = QStringLiteral(
            "SELECT string_agg(Id || ':' || GroupId || '/' || ConstId || ' ' || Code || ' ' || Title, ',' "
            "ORDER BY Id) FROM Tbl_Main_Consts");
        QCOMPARE(value(consts), QStringLiteral("5:2/1 1 تولیدی,6:1/8 9 مشارکت مدنی"));
        // The membership of a customer that is gone went; another is refused, and one goes with its customer.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Sal.Tbl_GroupCustomerDetail")), QStringLiteral("0"));
        QVERIFY(!fExecSQL(QStringLiteral("INSERT INTO Sal.Tbl_GroupCustomerDetail (RecNo, Company, RefGroup, "
                                         "RefCustomer) VALUES (2, 1, 1, 99)")));
        QCOMPARE(value(QStringLiteral("SELECT confdeltype FROM pg_constraint WHERE conname = "
                                      "'fk_tbl_groupcustomerdetail_tbl_definecustomer'")),
                 QStringLiteral("c"));
        const QString schema = schemaDump(older);
        if (!schema.isEmpty()) QCOMPARE(schema, schemaDump(QStringLiteral("tarvanel_template")));

        // Again, with the patches and the sets: nothing more.
        QVERIFY(run(patches));
        QVERIFY(setLevel(1515));
        QCOMPARE(runPatches(fPatchSets(), {}, older).outcome, SchemaPatchRunner::Outcome::Done);
        QCOMPARE(value(items).count(u','), 13);
        QCOMPARE(value(settings).count(u','), 11);
        QCOMPARE(value(consts), QStringLiteral("5:2/1 1 تولیدی,6:1/8 9 مشارکت مدنی"));
        QCOMPARE(schemaDump(older), schema);

        // Without the settings' columns (and so without the view over them): the third set adds them before
        // it installs the view again.
        QVERIFY(run(QStringLiteral("ALTER TABLE Tbl_Fee_BehoofDetail DROP COLUMN YearsBase CASCADE, "
                                   "DROP COLUMN Marriage CASCADE")));
        QVERIFY(setLevel(1515));
        QCOMPARE(runPatches(fPatchSets(), {}, older).outcome, SchemaPatchRunner::Outcome::Done);
        QCOMPARE(value(QStringLiteral(
                     "SELECT string_agg(column_name || ' ' || data_type, ',' ORDER BY column_name) FROM "
                     "information_schema.columns WHERE table_name = 'tbl_fee_behoofdetail' "
                     "AND column_name IN ('yearsbase', 'marriage')")),
                 QStringLiteral("marriage smallint,yearsbase smallint"));
        QCOMPARE(value(QStringLiteral("SELECT to_regclass('dbo.view_fee_listbehoof') IS NOT NULL")),
                 QStringLiteral("true"));
        const QString added = schemaDump(older);
        QVERIFY(setLevel(1515));
        QCOMPARE(runPatches(fPatchSets(), {}, older).outcome, SchemaPatchRunner::Outcome::Done);
        QCOMPARE(schemaDump(older), added);
    }

    void assetCostEntryKeptWhenItExisted_data()
    {
        QTest::addColumn<bool>("existed");
        QTest::addColumn<QString>("rows");
        QTest::newRow("existed") << true << QStringLiteral("3650:-7,3651:3650,3652:3651,3653:3651,3654:3651");
        QTest::newRow("never") << false << QStringLiteral("");
    }

    void assetCostEntryKeptWhenItExisted()
    {
        QFETCH(bool, existed);
        QFETCH(QString, rows);

        // The modules' own rights stay: the posting catalogue refers to them, and every refill restores them.
        QVERIFY(run(QStringLiteral("DELETE FROM Main.Tbl_SystemActionForms "
                                   "WHERE RecNo NOT IN (SELECT RecNo FROM Main.Tbl_ModuleRights)")));
        if (existed)
            QVERIFY(
                run(QStringLiteral("INSERT INTO Main.Tbl_SystemActionForms (RecNo, acParent, acName) VALUES "
                                   "(3650, 3500, 'قدیم'), (3651, 3650, 'قدیم'), (3660, 3651, 'زیر')")));
        const QString rights = writeFile(files, QStringLiteral("assets.csv"),
                                         RightsColumns + QStringLiteral("3500,-7,اطلاعات پایه,,,\n"));
        QVERIFY(runCatalogue(formsCsv, rights));
        QCOMPARE(value(QStringLiteral(
                     "SELECT coalesce(string_agg(RecNo || ':' || acParent, ',' ORDER BY RecNo), '') "
                     "FROM Main.Tbl_SystemActionForms WHERE RecNo >= 3650 "
                     "AND RecNo NOT IN (SELECT RecNo FROM Main.Tbl_ModuleRights)")),
                 rows);
        if (existed)
            QCOMPARE(
                value(QStringLiteral("SELECT acType FROM Main.Tbl_SystemActionForms WHERE RecNo = 3652")),
                QStringLiteral("5"));
    }
};

QTEST_MAIN(tst_PatchRunner)
#include "tst_patchrunner.moc"
