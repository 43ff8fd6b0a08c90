#include "TestDatabase.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "session/SchemaPatchRunner.h"
#include "session/Unit_DM_Update.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString RunnerConnection = QStringLiteral("TestPatchObjects");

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

struct RunResult
{
    SchemaPatchRunner::Outcome outcome;
    QStringList applied;
    QList<PatchFailure> failures;
};

RunResult runPatches(const QList<PatchSet> &sets)
{
    RunResult result;
    {
        ConnectionTarget target = fConnectionTarget(Connection::Main);
        target.DataBaseName = TestDatabase::fName();
        if (const QString error = fOpenConnection(RunnerConnection, target); !error.isEmpty())
            qFatal("%s", qPrintable(error));
        SchemaPatchRunner runner(QSqlDatabase::database(RunnerConnection, false), sets);
        result.outcome = runner.fRun();
        result.applied = runner.fApplied();
        result.failures = runner.fFailures();
    }
    pRemoveConnection(RunnerConnection);
    return result;
}

// Sets shaped as the program's, each with the given steps.
QList<PatchSet> probeSets(const QList<PatchStep> &first, const QList<PatchStep> &second = {},
                          const QList<PatchStep> &third = {})
{
    return {{QStringLiteral("Set1"), 1600, 1600, first},
            {QStringLiteral("Set3"), 1720, 1720, second},
            {QStringLiteral("Set4"), 2600, SchemaPatchRunner::Level, third}};
}

PatchStep awaited(const QString &name, const QString &file)
{
    PatchStep step{name, file};
    step.awaitsFile = true;
    return step;
}

// The .sql files that database/OBJECTS.md names under a heading, up to the next heading of that level.
QSet<QString> filesListedUnder(const QString &text, const QString &heading)
{
    const qsizetype from = text.indexOf(u'\n' + heading + u'\n');
    if (from < 0) return {};
    const qsizetype to = text.indexOf(QStringLiteral("\n## "), from + heading.size() + 1);
    const QString section = text.mid(from, to < 0 ? -1 : to - from);
    QSet<QString> files;
    // An object by its file name ("dbo.Name.sql"), a script by its path ("update/set/Name.sql").
    static const QRegularExpression sqlFile(
        QStringLiteral("`([A-Za-z0-9_]+\\.[A-Za-z0-9_]+\\.sql|[a-z0-9_]+(?:/[A-Za-z0-9_]+)+\\.sql)`"));
    for (auto it = sqlFile.globalMatch(section); it.hasNext();)
        files << it.next().captured(1);
    return files;
}
} // namespace

class tst_PatchObjects : public QObject
{
    Q_OBJECT

    QTemporaryDir files;

    QString writeFile(const QString &name, const QString &text)
    {
        QFile f(files.filePath(name));
        if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(f.fileName()));
        f.write(text.toUtf8());
        return f.fileName();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(files.isValid());
    }

    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init() { QCOMPARE(currentLevel(), SchemaPatchRunner::Level); }

    void cleanup()
    {
        if (currentLevel() != SchemaPatchRunner::Level) QVERIFY(setLevel(SchemaPatchRunner::Level));
    }

    void setsHaveAllTheirSteps_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("count");
        QTest::newRow("TDm_DM_Update") << 0 << 104;
        QTest::newRow("TDm_DM_Update_3") << 1 << 112;
        QTest::newRow("TDm_DM_Update_4") << 2 << 17;
    }

    void setsHaveAllTheirSteps()
    {
        QFETCH(int, set);
        QFETCH(int, count);
        const QList<PatchStep> &steps = fPatchSets().at(set).steps;
        QCOMPARE(steps.size(), count);
        QSet<QString> names;
        for (const PatchStep &step : steps) {
            QVERIFY2(!names.contains(step.name), qPrintable(step.name));
            names << step.name;
        }
    }

    // Steps at their places, and the steps whose name is not their object's.
    void stepsInstallTheirObjects_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("position"); // from 1, as the sets count
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");

        QTest::newRow("1.1") << 0 << 1 << "ADOCommand_Table"
                             << "update/TDm_DM_Update/ADOCommand_Table.sql";
        QTest::newRow("1.2") << 0 << 2 << "View_Exr_RequestFromExchequer"
                             << "dbo.View_Exr_RequestFromExchequer.sql";
        QTest::newRow("1.18") << 0 << 18 << "InsertTbl_SystemActionForms"
                              << "update/InsertTbl_SystemActionForms.sql";
        QTest::newRow("1.27") << 0 << 27 << "SP_SaveDocumentFromExcell"
                              << "Exr.SP_SaveDocumentFromExcell.sql";
        QTest::newRow("1.35") << 0 << 35 << "SP_FetchSpecia"
                              << "Clr.SP_FetchSpecial.sql";
        QTest::newRow("1.80") << 0 << 80 << "SP_CreateDocument"
                              << "Clr.sp_createdocument.sql";
        QTest::newRow("1.86") << 0 << 86 << "SP_SQLDetailDocument"
                              << "Clr.SP_SQLDetailDocument.sql";
        QTest::newRow("1.98") << 0 << 98 << "SP_Sal_SaveDocumentFromExcell"
                              << "Sal.SP_SaveDocumentFromExcell.sql";
        QTest::newRow("1.104") << 0 << 104 << "Fun_Acc_BookLegal"
                               << "dbo.Fun_Acc_BookLegal.sql";
        QTest::newRow("3.2") << 1 << 2 << "Tbl_Main_TableDocument"
                             << "update/TDm_DM_Update_3/Tbl_Main_TableDocument.sql";
        QTest::newRow("3.25") << 1 << 25 << "SP_SQLDetailDocument"
                              << "Clr.SP_SQLDetailDocument.sql";
        QTest::newRow("3.28") << 1 << 28 << "SP_CreateDocument"
                              << "Clr.sp_createdocument.sql";
        QTest::newRow("3.37") << 1 << 37 << "SP_SaveDocumentFromExcell"
                              << "Sal.SP_SaveDocumentFromExcell.sql";
        QTest::newRow("3.70") << 1 << 70 << "SP_Mac_SaveDocumentFromExcell"
                              << "dbo.SP_Mac_SaveDocumentFromExcell.sql";
        QTest::newRow("3.96") << 1 << 96 << "SP_Exr_SaveDocumentFromExcell"
                              << "Exr.SP_SaveDocumentFromExcell.sql";
        QTest::newRow("3.112") << 1 << 112 << "Fun_FGetCodeMoein"
                               << "Clr.Fun_FGetCodeMoein.sql";
        QTest::newRow("4.1") << 2 << 1 << "ADOCommand_Table"
                             << "update/TDm_DM_Update_4/ADOCommand_Table.sql";
        QTest::newRow("4.6") << 2 << 6 << "InsertTbl_SystemActionForms"
                             << "update/InsertTbl_SystemActionForms.sql";
        QTest::newRow("4.10") << 2 << 10 << "SP_SQLDetailDocument"
                              << "Clr.SP_SQLDetailDocument.sql";
        QTest::newRow("4.17") << 2 << 17 << "Fun_GetSpecialValue"
                              << "Clr.Fun_GetSpecialValue.sql";
    }

    void stepsInstallTheirObjects()
    {
        QFETCH(int, set);
        QFETCH(int, position);
        QFETCH(QString, name);
        QFETCH(QString, file);
        const PatchStep &step = fPatchSets().at(set).steps.at(position - 1);
        QCOMPARE(step.name, name);
        QCOMPARE(step.file, file);
    }

    // database/OBJECTS.md lists exactly the steps whose files are not written (objects still to come, and
    // script steps whose changes the owners' patches make), so none is forgotten and none is passed over by
    // mistake.
    void waitingListMatchesTheFiles()
    {
        QFile list(qEnvironmentVariable("TARVANEL_SOURCE_DIR") + QStringLiteral("/database/OBJECTS.md"));
        QVERIFY2(list.open(QIODevice::ReadOnly), qPrintable(list.fileName()));
        const QString text = QString::fromUtf8(list.readAll());
        const QSet<QString> waiting =
            filesListedUnder(text, QStringLiteral("## Waiting for their module")) +
            filesListedUnder(text, QStringLiteral("## Script steps passed over"));
        const QSet<QString> inPlace = filesListedUnder(text, QStringLiteral("## In place"));
        QVERIFY(!waiting.isEmpty());

        QSet<QString> stepFiles;
        QHash<QString, QString> byLowerCase;
        for (const PatchSet &set : fPatchSets())
            for (const PatchStep &step : set.steps) {
                stepFiles << step.file;
                byLowerCase.insert(step.file.toLower(), step.file);
                const bool written = fDatabaseFileExists(step.file);
                QVERIFY2(written || (step.awaitsFile && waiting.contains(step.file)), qPrintable(step.file));
                QVERIFY2(!written || !waiting.contains(step.file), qPrintable(step.file));
            }
        for (const QString &file : waiting + inPlace)
            QVERIFY2(stepFiles.contains(file), qPrintable(file));
        for (const QString &file : inPlace)
            QVERIFY2(fDatabaseFileExists(file), qPrintable(file));
        // An object file spelt otherwise than its step expects would never run in the sets.
        for (const QString &file : SchemaPatchRunner::fObjectFiles()) {
            const QString name = QFileInfo(file).fileName();
            QCOMPARE(byLowerCase.value(name.toLower(), name), name);
        }
    }

    // Every server function of our schemas, and every trigger, says what it does and who calls it.
    void everyObjectHasAComment()
    {
        const QString missing = value(QStringLiteral(
            "SELECT coalesce(string_agg(name, ', ' ORDER BY name), '') FROM ("
            " SELECT p.oid::regprocedure::text AS name FROM pg_proc p"
            " JOIN pg_namespace n ON n.oid = p.pronamespace"
            " WHERE n.nspname IN ('main', 'dbo', 'rep') AND obj_description(p.oid, 'pg_proc') IS NULL"
            " AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass"
            " AND d.objid = p.oid AND d.deptype = 'e')"
            " UNION ALL SELECT t.tgname || ' ON ' || t.tgrelid::regclass::text FROM pg_trigger t"
            " WHERE NOT t.tgisinternal AND obj_description(t.oid, 'pg_trigger') IS NULL) AS uncommented"));
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }

    // An object not written yet costs its step nothing; once its file is there, the step installs it.
    // A script step that is not expected to wait still fails when its file is missing.
    void awaitedStepRunsOnceWritten()
    {
        const QString view = files.filePath(QStringLiteral("View_Probe.sql"));
        const QList<PatchSet> sets =
            probeSets({awaited(QStringLiteral("View_Probe"), view)},
                      {{QStringLiteral("ADOCommand_Table"), files.filePath(QStringLiteral("missing.sql"))}});
        QVERIFY(setLevel(1515));
        RunResult result = runPatches(sets);
        QCOMPARE(result.failures.size(), 1);
        QCOMPARE(result.failures[0].ScriptsName, QStringLiteral("ADOCommand_Table"));
        QVERIFY(!result.applied.contains(QStringLiteral("Set1/View_Probe")));
        QCOMPARE(currentLevel(), 1600);

        writeFile(QStringLiteral("View_Probe.sql"),
                  QStringLiteral("CREATE OR REPLACE VIEW dbo.View_Probe AS SELECT 7 AS Probe;"));
        QVERIFY(setLevel(1515));
        result = runPatches(sets);
        QVERIFY(result.applied.contains(QStringLiteral("Set1/View_Probe")));
        QCOMPARE(value(QStringLiteral("SELECT Probe FROM dbo.View_Probe")), QStringLiteral("7"));
        QVERIFY(run(QStringLiteral("DROP VIEW dbo.View_Probe")));
    }

    // A definition that fails leaves the one before it working, whether it replaces or drops first.
    void failedObjectStepKeepsOldObject_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::newRow("replace") << QStringLiteral(
            "CREATE OR REPLACE FUNCTION dbo.Fun_Probe() RETURNS integer LANGUAGE plpgsql AS $$ "
            "BEGIN RETURN 2 END $$;");
        QTest::newRow("drop, then a create that fails") << QStringLiteral(
            "DROP FUNCTION IF EXISTS dbo.Fun_Probe();\n"
            "CREATE FUNCTION dbo.Fun_Probe() RETURNS text LANGUAGE sql AS $$ SELECT x FROM dbo.Tbl_None $$;");
        QTest::newRow("drop, then another statement fails") << QStringLiteral(
            "DROP FUNCTION IF EXISTS dbo.Fun_Probe();\n"
            "CREATE FUNCTION dbo.Fun_Probe() RETURNS integer LANGUAGE sql AS $$ SELECT 2 $$;\n"
            "GRANT EXECUTE ON FUNCTION dbo.Fun_Probe() TO no_such_role;");
    }

    void failedObjectStepKeepsOldObject()
    {
        QFETCH(QString, definition);
        QVERIFY(run(QStringLiteral(
            "CREATE OR REPLACE FUNCTION dbo.Fun_Probe() RETURNS integer LANGUAGE sql AS $$ SELECT 1 $$")));
        const QString file = writeFile(QStringLiteral("Fun_Probe.sql"), definition);
        QVERIFY(setLevel(1720));
        const RunResult result = runPatches(probeSets({}, {}, {awaited(QStringLiteral("Fun_Probe"), file)}));
        QCOMPARE(result.outcome, SchemaPatchRunner::Outcome::Failed);
        QCOMPARE(result.failures.size(), 1);
        QCOMPARE(result.failures[0].ScriptsName, QStringLiteral("Fun_Probe"));
        QCOMPARE(value(QStringLiteral("SELECT dbo.Fun_Probe()")), QStringLiteral("1"));
        QCOMPARE(currentLevel(), 1720);
        QVERIFY(run(QStringLiteral("DROP FUNCTION dbo.Fun_Probe()")));
    }

    // An installed object that its file's CREATE OR REPLACE cannot replace (another result, arguments that
    // would make a second overload) is dropped and made again from the file, as a fresh installation has
    // it; one that a table's default uses stays, and the refusal names the default.
    void objectReplacedWhereReplaceCannot_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("inUse");
        QTest::addColumn<bool>("replaced");
        const QString otherResult = QStringLiteral("DROP FUNCTION Main.Fun_IdentCurrent(text);"
                                                   "CREATE FUNCTION Main.Fun_IdentCurrent(p_table text) "
                                                   "RETURNS text LANGUAGE sql AS $$ SELECT 'x' $$");
        QTest::newRow("another result") << otherResult << QString() << true;
        QTest::newRow("an overload the file no longer makes")
            << QStringLiteral(
                   "CREATE FUNCTION Main.Fun_IdentCurrent(p_table text, p_more integer) RETURNS bigint "
                   "LANGUAGE sql AS $$ SELECT 1::bigint $$")
            << QString() << true;
        QTest::newRow("another result a default uses")
            << otherResult
            << QStringLiteral("CREATE TABLE dbo.Tbl_ProbeDefault (x text DEFAULT Main.Fun_IdentCurrent('a'))")
            << false;
    }

    void objectReplacedWhereReplaceCannot()
    {
        QFETCH(QString, installed);
        QFETCH(QString, inUse);
        QFETCH(bool, replaced);
        const QString file = QStringLiteral("objects/base/Main.Fun_IdentCurrent.sql");
        QVERIFY(run(installed));
        if (!inUse.isEmpty()) QVERIFY(run(inUse));
        QVERIFY(run(
            QStringLiteral("UPDATE Main.Tbl_SchemaObject SET TextMd5 = repeat('0', 32) WHERE FileName = ?"),
            {file}));
        const RunResult result = runPatches(fPatchSets());
        const QString overloads = QStringLiteral(
            "SELECT string_agg(oid::regprocedure || ' ' || pg_get_function_result(oid), ',') FROM pg_proc "
            "WHERE proname = 'fun_identcurrent'");
        if (replaced) {
            QCOMPARE(result.outcome, SchemaPatchRunner::Outcome::Done);
            QCOMPARE(result.applied, QStringList{file});
            QCOMPARE(value(overloads), QStringLiteral("main.fun_identcurrent(text) bigint"));
        } else {
            QCOMPARE(result.outcome, SchemaPatchRunner::Outcome::Failed);
            QCOMPARE(result.failures.size(), 1);
            QVERIFY2(result.failures[0].DescError.contains(QStringLiteral("tbl_probedefault")),
                     qPrintable(result.failures[0].DescError));
            QCOMPARE(value(overloads), QStringLiteral("main.fun_identcurrent(text) text"));
            QVERIFY(run(QStringLiteral("DROP TABLE dbo.Tbl_ProbeDefault")));
            QCOMPARE(runPatches(fPatchSets()).outcome, SchemaPatchRunner::Outcome::Done);
        }
    }

    // An object that several sets install ends with the text of the last set that ran.
    void lastSetsTextWins_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("texts"); // per set the value its text gives; 0: the set has no step
        QTest::addColumn<QString>("result");
        QTest::newRow("three sets") << 1515 << QList<int>{1, 3, 4} << QStringLiteral("4");
        QTest::newRow("the third has none") << 1515 << QList<int>{1, 3, 0} << QStringLiteral("3");
        QTest::newRow("order, not text") << 1515 << QList<int>{4, 3, 1} << QStringLiteral("1");
    }

    void lastSetsTextWins()
    {
        QFETCH(int, level);
        QFETCH(QList<int>, texts);
        QFETCH(QString, result);
        QList<QList<PatchStep>> steps(3);
        for (int set = 0; set < 3; ++set)
            if (texts[set])
                steps[set] << awaited(
                    QStringLiteral("Fun_Probe"),
                    writeFile(QStringLiteral("Fun_Probe_%1.sql").arg(set),
                              QStringLiteral("CREATE OR REPLACE FUNCTION dbo.Fun_Probe() "
                                             "RETURNS integer LANGUAGE sql AS $$ SELECT %1 $$;")
                                  .arg(texts[set])));
        QVERIFY(setLevel(level));
        QCOMPARE(runPatches(probeSets(steps[0], steps[1], steps[2])).outcome,
                 SchemaPatchRunner::Outcome::Done);
        QCOMPARE(value(QStringLiteral("SELECT dbo.Fun_Probe()")), result);
        QVERIFY(run(QStringLiteral("DROP FUNCTION dbo.Fun_Probe()")));
    }

    // A database past the sets never runs their steps again: an object file the sets name reaches it
    // through the base when its text is new or changed.
    void objectReachesDatabasePastTheSets()
    {
        const QString file = QStringLiteral("objects/base/Main.Fun_IdentCurrent.sql");
        QList<PatchSet> sets = fPatchSets();
        sets[2].steps << PatchStep{QStringLiteral("Fun_IdentCurrent"), file};
        QVERIFY(run(QStringLiteral("DROP FUNCTION Main.Fun_IdentCurrent(text)")));
        QVERIFY(run(
            QStringLiteral("UPDATE Main.Tbl_SchemaObject SET TextMd5 = repeat('0', 32) WHERE FileName = ?"),
            {file}));
        const RunResult result = runPatches(sets);
        QCOMPARE(result.outcome, SchemaPatchRunner::Outcome::Done);
        QCOMPARE(result.applied, QStringList{file});
        QCOMPARE(value(QStringLiteral("SELECT to_regprocedure('main.fun_identcurrent(text)') IS NOT NULL")),
                 QStringLiteral("true"));
    }
};

QTEST_MAIN(tst_PatchObjects)
#include "tst_patchobjects.moc"
