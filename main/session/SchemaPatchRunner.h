#pragma once

// Brings a database to the program's patch level. A run, serialised against other clients by an advisory
// lock on the runner's own connection:
// 1. reads the level (the last row of Main.Tbl_RunPatch) and refuses a database below BaseLevel; a
//    database without that table is new (or older than the level record), and one with the table but no
//    level row yet is a first installation that stopped short: both start from the base, and the patches
//    already applied are passed over;
//    only the installation's role (the database's owner or a member of it) changes the schema: under any
//    other role a database with work pending is left as it is and the run says it needs its administrator;
// 2. the base: every numbered file of database/patches not applied yet, in order, then every server
//    object file of database/objects/<module>/ whose text changed since it was installed, also those that
//    the sets install in their places (a database past the sets gets a new or changed object this way);
//    an object whose columns, result or arguments changed is dropped with what depends on it and installed
//    again with them (fInstallObject);
// 3. every upgrade set whose threshold the level is below, in order; a set that ran without a failure
//    raises the level to its own.
// Every file and step runs in a transaction of its own: a failure undoes only that step and is listed
// under the step's name. A failed base stops the run before the sets, and no set after a failed one
// raises the level.
// Before any of it, the database's calculation functions (Calc, made by the superuser step
// database/superuser/calc over the server's module) must be there at this build's version: the save
// functions reckon money through them, so a run refuses a database without them, whatever its level. The
// same step makes the rule switches' functions (RuleSwitch, over tarvanel_ruleswitch), which the
// schema's Main.SP_SwitchRule and Main.Fun_RuleSwitchedOff call.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

// One step of an upgrade set: an SQL text run as one batch. The name is the one a failure is listed under.
struct PatchStep
{
    QString name;
    // Path under database/ (":/database/<file>"), an absolute path, or the file name of a server object
    // ("<Schema>.<Name>.sql") in whichever module folder of database/objects/ holds it.
    QString file;
    // Fills what the text reads, inside the step's transaction; returns the error text, empty on success.
    std::function<QString(QSqlDatabase &)> stage = {};
    // The file is written by the module that owns the object or the change, once that module is built
    // (database/OBJECTS.md, database/PENDING.md); until then the step is passed over.
    bool awaitsFile = false;
};

struct PatchSet
{
    QString name;
    int runsBelow; // the set runs when the level read at the start is below this
    int raisesTo;  // the level written when it ran without a failure
    QList<PatchStep> steps;
};

struct PatchFailure
{
    QString ScriptsName;
    QString DescError; // the server's message, without single quotes
};

class SchemaPatchRunner
{
public:
    enum class Outcome
    {
        Done,
        Failed,
        Refused,
        NeedsAdministrator,
        NeedsCalcFunctions, // fCalcFault() says what is missing
        NeedsRoleFunctions, // fCalcFault() names the roles' definer that is missing
        Newer               // a newer program's patch is applied (fCalcFault() names it): nothing is run
    };
    struct Hooks
    {
        std::function<void(int kind)> balloon;                         // 4 updating, 2 updated
        std::function<void(const QList<PatchFailure> &)> showFailures; // called when a phase had failures
    };

    // Every level is a number; the program's own is PatchNo.Level.
    static constexpr int PatchNo = 404;
    static constexpr int Level = 1726;
    // The oldest level the runner takes up, and the level of a database fresh from the base.
    static constexpr int BaseLevel = 1515;
    static constexpr qint64 LockKey = 0x7461727661; // the same constant in every client
    // What the runner sets on the program's database (fSetDatabaseSettings says why).
    static constexpr std::pair<const char *, const char *> DatabaseSettings[] = {
        {"jit", "off"},
        {"client_connection_check_interval", "10s"},
        {"tcp_keepalives_idle", "60"},
        {"tcp_keepalives_interval", "10"},
        {"tcp_keepalives_count", "6"}};

    SchemaPatchRunner(QSqlDatabase db, QList<PatchSet> sets, Hooks hooks = {});

    Outcome fRun();

    // The level that the last fRun() read at its start; 0 when the database had none.
    int fStartLevel() const { return m_startLevel; }
    // Sets whose run was begun, in order, including those that found nothing to do.
    QStringList fSetsEntered() const { return m_setsEntered; }
    // Patches, object files and "set/step" names run by the last fRun() without a failure.
    QStringList fApplied() const { return m_applied; }
    QList<PatchFailure> fFailures() const { return m_failures; }
    // Why the last fRun() found the calculation functions or the roles' definers unfit, or the newer program's
    // patch it found applied; empty when they were fine.
    QString fCalcFault() const { return m_calcFault; }
    // The functions the superuser step creates, by signature, and the build's version they must report.
    static const QStringList &fCalcFunctions();
    static QString fCalcVersion();
    // The definers of the superuser step that alone make and change roles (database/superuser/roles).
    static const QStringList &fRoleFunctions();
    // What the connection's role holds past an installation role's due (CREATEROLE, a predefined role of
    // the server), each as the administrator's statement that takes it away.
    QStringList fInstallationRoleExcess();

    // The current level: the RefRecNo of the last row of Main.Tbl_RunPatch; 0 without a row or a table.
    int fReadLevel();
    // The newest applied patch numbered above this program's newest one: a newer program brought the
    // database up, and this one's objects would put back what that one changed.
    QString fNewerPatch();
    // Runs one step in a transaction of its own; on failure it is rolled back, recorded and false returned.
    bool fRunStep(const PatchStep &step);

    // The schema's own level, which moves whenever the schema does: the newest patch's number and a digest
    // of every patch's name and every object file's text ("4200.1a2b3c4d"). Worked out from the files the
    // program carries, so no one has to remember to raise it.
    static QString fSchemaLevel();
    // What the database's record of the installer says (Main.Tbl_SchemaState): empty when it is complete at
    // this program's schema level, else the log-in's refusal naming the installer.
    static QString fSchemaStateRefusal(const QSqlDatabase &db);

    static QStringList fPatchFiles();
    // Server object files of database/objects/, module by module in the order the modules build on each
    // other, then by schema and name: an object that another reads when it is created comes first.
    static QStringList fObjectFiles();

private:
    QString fCheckCalcFunctions();
    QString fCheckRoleFunctions();
    bool fResetGroups();
    bool fIsInstallationRole();
    bool fSetDatabaseSettings();
    bool fPending(bool fresh);
    QStringList fPatchesToApply();
    QStringList fObjectsToInstall();
    bool fRunBase(bool fresh);
    bool fSetAsideDependents(const QStringList &patches);
    bool fMarkState(const QString &state);
    bool fInstallObjects();
    QString fInstallObject(const QString &file);
    QString fReplaceObjects(const QStringList &views, const QStringList &functions, const QString &text);
    QString fRecordObject(const QString &file, const QString &text);
    bool fWatchHistory();
    bool fCloseDefiners();
    bool fRunSet(const PatchSet &set);
    bool fRaiseLevel(int level);
    bool fInTransaction(const QString &name, const std::function<QString()> &work);
    void fRecordFailure(const QString &name, const QString &message);
    void pShowFailures(qsizetype from);

    QSqlDatabase m_db;
    QList<PatchSet> m_sets;
    Hooks m_hooks;
    int m_startLevel = 0;
    bool m_marked = false; // the run has recorded that it is installing
    QStringList m_setsEntered;
    QStringList m_applied;
    QList<PatchFailure> m_failures;
    QString m_calcFault;
};

// The text of a file under database/, of an object file by its name, or of an absolute path; a null string
// when it cannot be read.
QString fDatabaseFileText(const QString &file);
bool fDatabaseFileExists(const QString &file);

// Stages the form and rights catalogue files (CSV with a header line) for the catalogue step, in the
// temporary tables Tmp_FormSystems and Tmp_SystemActionForms that end with the transaction.
QString fStageCatalogues(QSqlDatabase &db, const QString &formsCsv, const QString &rightsCsv);
