#include "session/SchemaPatchRunner.h"

#include "CalcModuleVersion.h"

#include "data/Unit_Connections.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <tuple>

namespace {
const QString ResourceRoot = QStringLiteral(":/database/");

QStringList sqlFiles(const QString &folder, QDirIterator::IteratorFlags flags)
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.sql")}, QDir::Files, flags);
    while (it.hasNext())
        files << it.next().mid(ResourceRoot.size());
    files.sort();
    return files;
}

QString errorOf(const QSqlQuery &q)
{
    const QString server = q.lastError().databaseText().trimmed();
    return server.isEmpty() ? q.lastError().text().trimmed() : server;
}

// Runs sql; with values, one statement with "?" placeholders. Returns the error text, empty on success.
QString exec(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    if (values.isEmpty()) return fExecScript(db, sql);
    QSqlQuery q(db);
    if (!q.prepare(sql)) return errorOf(q);
    for (const QVariant &v : values)
        q.addBindValue(v);
    return q.exec() ? QString() : errorOf(q);
}

// The first of the functions (by signature) that the database lacks, said so; empty when it has them all.
QString missingFunction(const QSqlDatabase &db, const QStringList &functions)
{
    for (const QString &function : functions) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT to_regprocedure(?) IS NOT NULL"));
        q.addBindValue(function);
        if (!q.exec() || !q.next()) return errorOf(q);
        if (!q.value(0).toBool()) return QStringLiteral("the function %1 is missing").arg(function);
    }
    return {};
}

QStringList column(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QStringList cells;
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (q.exec())
        while (q.next())
            cells << q.value(0).toString();
    return cells;
}

bool tableExists(const QSqlDatabase &db, const QString &name)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT to_regclass(?) IS NOT NULL"));
    q.addBindValue(name);
    return q.exec() && q.next() && q.value(0).toBool();
}

// The fields of each line of a CSV text (fields may be quoted, with "" for a quote; no line breaks inside).
QList<QStringList> csvLines(const QString &text)
{
    QList<QStringList> lines;
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts)) {
        QStringList fields{QString()};
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (quoted && c == u'"' && i + 1 < line.size() && line.at(i + 1) == u'"')
                fields.last() += line.at(++i);
            else if (c == u'"')
                quoted = !quoted;
            else if (c == u',' && !quoted)
                fields << QString();
            else if (c != u'\r' || quoted)
                fields.last() += c;
        }
        lines << fields;
    }
    return lines;
}

// The rows of a CSV file as JSON objects keyed by its header, with LineNo; empty fields are null.
QString csvAsJson(const QString &file, QString &error)
{
    const QString text = fDatabaseFileText(file);
    if (text.isNull()) {
        error = QStringLiteral("cannot read ") + file;
        return {};
    }
    const QList<QStringList> lines = csvLines(text);
    QJsonArray rows;
    for (qsizetype n = 1; n < lines.size(); ++n) {
        QJsonObject row{{QStringLiteral("lineno"), int(n)}};
        for (qsizetype i = 0; i < lines[0].size(); ++i) {
            const QString value = lines[n].value(i);
            row.insert(lines[0][i].trimmed().toLower(), value.isEmpty() ? QJsonValue() : QJsonValue(value));
        }
        rows << row;
    }
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

const QString ObjectsFolder = QStringLiteral("objects/");

// Module folders of database/objects/ in the order the modules build on each other; a folder not listed
// comes after them.
const QStringList ModuleOrder{
    "base",   "main",    "accounting", "warehouse", "sales", "treasury",   "purchasing",  "payroll",
    "assets", "costing", "production", "budget",    "group", "statements", "replication", "cars"};

// Object files by their own name ("dbo.SP_Acc_SaveDocument.sql" -> "objects/accounting/..."), and by that
// name in lower case, as the catalogue names the objects.
const QHash<QString, QString> &objectFilesByName(bool lowerCase = false)
{
    static const auto files = [] {
        std::pair<QHash<QString, QString>, QHash<QString, QString>> byName;
        for (const QString &file : SchemaPatchRunner::fObjectFiles()) {
            byName.first.insert(QFileInfo(file).fileName(), file);
            byName.second.insert(QFileInfo(file).fileName().toLower(), file);
        }
        return byName;
    }();
    return lowerCase ? files.second : files.first;
}

QString pathOf(const QString &file)
{
    if (QFileInfo(file).isAbsolute()) return file;
    if (!file.contains(u'/')) return ResourceRoot + objectFilesByName().value(file, ObjectsFolder + file);
    return ResourceRoot + file;
}

// The tables a patch text alters or drops, as written (a schema may be left to the search path).
QStringList tablesChanged(const QString &text)
{
    static const QRegularExpression alter(
        QStringLiteral(
            R"(\b(?:ALTER|DROP)\s+TABLE\s+(?:IF\s+EXISTS\s+)?(?:ONLY\s+)?([A-Za-z_]\w*(?:\.[A-Za-z_]\w*)?))"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList tables;
    for (auto it = alter.globalMatch(text); it.hasNext();)
        tables << it.next().captured(1).toLower();
    return tables;
}

// The views and functions that depend, directly or through one another, on the relations named ($1) and
// the functions given ($2), each with its depth (the deepest first is the order they can be dropped in),
// its object file's name and the statement that drops it; the views and functions given are among them,
// at depth 0. A view's rule and a function whose body the server parsed depend on the tables' columns; a
// function returning a view's rows depends on the view's type.
const QString DependentObjects = QStringLiteral(R"(
WITH RECURSIVE obj(classid, objid, depth) AS (
    SELECT 'pg_class'::regclass::oid, c::oid, 0 FROM unnest($1::text[]) t, to_regclass(t) c WHERE c IS NOT NULL
  UNION
    SELECT 'pg_proc'::regclass::oid, f, 0 FROM unnest($2::oid[]) f
  UNION
    SELECT CASE WHEN d.classid = 'pg_rewrite'::regclass THEN 'pg_class'::regclass::oid ELSE d.classid END,
           CASE WHEN d.classid = 'pg_rewrite'::regclass THEN r.ev_class ELSE d.objid END, o.depth + 1
      FROM obj o
      JOIN pg_depend d ON d.deptype = 'n' AND d.classid IN ('pg_rewrite'::regclass, 'pg_proc'::regclass)
       AND ((o.classid = 'pg_class'::regclass AND d.refclassid = 'pg_class'::regclass AND d.refobjid = o.objid)
         OR (o.classid = 'pg_class'::regclass AND d.refclassid = 'pg_type'::regclass
             AND d.refobjid = (SELECT reltype FROM pg_class WHERE oid = o.objid))
         OR (o.classid = 'pg_proc'::regclass AND d.refclassid = 'pg_proc'::regclass AND d.refobjid = o.objid))
      LEFT JOIN pg_rewrite r ON d.classid = 'pg_rewrite'::regclass AND r.oid = d.objid
     WHERE o.depth < 30
)
SELECT max(o.depth) AS depth, lower(n.nspname || '.' || c.relname) || '.sql',
       CASE c.relkind WHEN 'm' THEN 'DROP MATERIALIZED VIEW ' ELSE 'DROP VIEW ' END || o.objid::regclass::text
  FROM obj o JOIN pg_class c ON o.classid = 'pg_class'::regclass AND c.oid = o.objid AND c.relkind IN ('v', 'm')
  JOIN pg_namespace n ON n.oid = c.relnamespace
 GROUP BY o.objid, n.nspname, c.relname, c.relkind
UNION ALL
SELECT max(o.depth), lower(n.nspname || '.' || p.proname) || '.sql',
       CASE p.prokind WHEN 'p' THEN 'DROP PROCEDURE ' ELSE 'DROP FUNCTION ' END || o.objid::regprocedure::text
  FROM obj o JOIN pg_proc p ON o.classid = 'pg_proc'::regclass AND p.oid = o.objid
  JOIN pg_namespace n ON n.oid = p.pronamespace
 GROUP BY o.objid, n.nspname, p.proname, p.prokind
 ORDER BY 1 DESC, 2)");

// Unlocks the runner's advisory lock however the run ends.
struct RunLock
{
    QSqlDatabase db;
    ~RunLock() { exec(db, QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(SchemaPatchRunner::LockKey)); }
};
} // namespace

QString fDatabaseFileText(const QString &file)
{
    QFile f(pathOf(file));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

bool fDatabaseFileExists(const QString &file)
{
    return QFileInfo::exists(pathOf(file));
}

QString fStageCatalogues(QSqlDatabase &db, const QString &formsCsv, const QString &rightsCsv)
{
    QString error;
    const QString forms = csvAsJson(formsCsv, error);
    if (!error.isEmpty()) return error;
    const QString rights = csvAsJson(rightsCsv, error);
    if (!error.isEmpty()) return error;
    error = exec(
        db, QStringLiteral("CREATE TEMP TABLE Tmp_FormSystems (LineNo integer, Id integer, Code varchar(50), "
                           "Name varchar(100), Caption varchar(200), Parent integer) ON COMMIT DROP;"
                           "CREATE TEMP TABLE Tmp_SystemActionForms (LineNo integer, RecNo integer, "
                           "acParent integer, acName varchar(200), acType smallint, acFormID varchar(50), "
                           "acObjectType smallint) ON COMMIT DROP"));
    if (error.isEmpty())
        error = exec(db,
                     QStringLiteral("INSERT INTO Tmp_FormSystems SELECT * FROM json_populate_recordset("
                                    "NULL::pg_temp.Tmp_FormSystems, ?::json)"),
                     {forms});
    if (error.isEmpty())
        error = exec(db,
                     QStringLiteral("INSERT INTO Tmp_SystemActionForms SELECT * FROM json_populate_recordset("
                                    "NULL::pg_temp.Tmp_SystemActionForms, ?::json)"),
                     {rights});
    return error;
}

SchemaPatchRunner::SchemaPatchRunner(QSqlDatabase db, QList<PatchSet> sets, Hooks hooks)
    : m_db(std::move(db)), m_sets(std::move(sets)), m_hooks(std::move(hooks))
{
}

QString SchemaPatchRunner::fSchemaLevel()
{
    static const QString level = []() -> QString {
        QCryptographicHash digest(QCryptographicHash::Md5);
        const QStringList patches = fPatchFiles();
        for (const QString &file : patches)
            digest.addData(QByteArray(QFileInfo(file).fileName().toUtf8() + '\n'));
        for (const QString &file : fObjectFiles())
            digest.addData(QByteArray(file.toUtf8() + '\n' + fDatabaseFileText(file).toUtf8() + '\n'));
        const QString newest = patches.isEmpty() ? QStringLiteral("0")
                                                 : QFileInfo(patches.last()).fileName().section(u'_', 0, 0);
        return QString::number(newest.toInt()) + u'.' + QString::fromLatin1(digest.result().toHex().left(8));
    }();
    return level;
}

QString SchemaPatchRunner::fSchemaStateRefusal(const QSqlDatabase &db)
{
    QString state, level, installer;
    if (tableExists(db, QStringLiteral("main.tbl_schemastate"))) {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT State, SchemaLevel, Installer FROM Main.Tbl_SchemaState")) &&
            q.next()) {
            state = q.value(0).toString();
            level = q.value(1).toString();
            installer = q.value(2).toString();
        }
    }
    if (state == QLatin1String("complete") && level == fSchemaLevel()) return {};
    if (state == QLatin1String("installing"))
        return QStringLiteral(
                   "بروز رسانی پایگاه داده به سطح %1 با «%2» نیمه کاره مانده است؛ پایگاه داده را با "
                   "برنامه نصب tarvanel-dbsetup به سطح این نسخه (%3) برسانید.")
            .arg(level, installer, fSchemaLevel());
    return QStringLiteral(
               "سطح پایگاه داده (%1) با سطح این نسخه برنامه (%2) یکسان نیست؛ پایگاه داده را با برنامه "
               "نصب tarvanel-dbsetup به سطح این نسخه برسانید.")
        .arg(level.isEmpty() ? QStringLiteral("نامعلوم") : level, fSchemaLevel());
}

// The record of where the installer stands, once its table is there (a database older than the record
// gets it from the first patch of its run, and reads as not complete until the run ends).
bool SchemaPatchRunner::fMarkState(const QString &state)
{
    if (!tableExists(m_db, QStringLiteral("main.tbl_schemastate"))) return true;
    const QString installer = QCoreApplication::applicationName().isEmpty()
                                  ? QStringLiteral("tarvanel")
                                  : QCoreApplication::applicationName();
    return fInTransaction(QStringLiteral("Main.Tbl_SchemaState"), [&] {
        return exec(
            m_db,
            QStringLiteral("INSERT INTO Main.Tbl_SchemaState (Id, State, SchemaLevel, Installer) "
                           "VALUES (1, ?, ?, ?) ON CONFLICT (Id) DO UPDATE SET State = EXCLUDED.State, "
                           "SchemaLevel = EXCLUDED.SchemaLevel, Installer = EXCLUDED.Installer, "
                           "ChangedAt = localtimestamp"),
            {state, fSchemaLevel(), installer});
    });
}

QStringList SchemaPatchRunner::fPatchFiles()
{
    return sqlFiles(ResourceRoot + QStringLiteral("patches"), {});
}

QStringList SchemaPatchRunner::fObjectFiles()
{
    QStringList files = sqlFiles(ResourceRoot + ObjectsFolder, QDirIterator::Subdirectories);
    const auto key = [](const QString &file) {
        const QString module = file.section(u'/', 1, 1);
        const QString name = file.section(u'/', 2);
        const qsizetype order = ModuleOrder.indexOf(module);
        return std::make_tuple(order < 0 ? ModuleOrder.size() : order, module,
                               name.section(u'.', 0, 0).toLower(), name);
    };
    std::stable_sort(files.begin(), files.end(),
                     [&](const QString &a, const QString &b) { return key(a) < key(b); });
    return files;
}

int SchemaPatchRunner::fReadLevel()
{
    if (!tableExists(m_db, QStringLiteral("main.tbl_runpatch"))) return 0;
    const QStringList level =
        column(m_db, QStringLiteral("SELECT RefRecNo FROM Main.Tbl_RunPatch ORDER BY RecNo DESC LIMIT 1"));
    return level.isEmpty() ? 0 : level.first().toInt();
}

SchemaPatchRunner::Outcome SchemaPatchRunner::fRun()
{
    m_startLevel = 0;
    m_setsEntered.clear();
    m_applied.clear();
    m_failures.clear();
    m_calcFault.clear();
    // A long table change must not be cut off by a time-out; the guards' notices are no news.
    exec(m_db, QStringLiteral("SET statement_timeout = 0; SET client_min_messages = warning"));
    if (const QString error = exec(m_db, QStringLiteral("SELECT pg_advisory_lock(%1)").arg(LockKey));
        !error.isEmpty()) {
        fRecordFailure(QStringLiteral("pg_advisory_lock"), error);
        pShowFailures(0);
        return Outcome::Failed;
    }
    RunLock lock{m_db};
    // Read only now: a client that waited for the lock sees what the one before it did. The installer's
    // own record without a level row is its first run, stopped short.
    const bool fresh = !tableExists(m_db, QStringLiteral("main.tbl_runpatch")) ||
                       (tableExists(m_db, QStringLiteral("main.tbl_schemapatch")) &&
                        column(m_db, QStringLiteral("SELECT 1 FROM Main.Tbl_RunPatch LIMIT 1")).isEmpty());
    m_startLevel = fReadLevel();
    if (!fresh && m_startLevel < BaseLevel) return Outcome::Refused;
    if (!fresh) {
        m_calcFault = fNewerPatch();
        if (!m_calcFault.isEmpty()) return Outcome::Newer;
    }
    m_calcFault = fCheckCalcFunctions();
    if (!m_calcFault.isEmpty()) return Outcome::NeedsCalcFunctions;
    if (!fIsInstallationRole()) return fPending(fresh) ? Outcome::NeedsAdministrator : Outcome::Done;
    m_calcFault = fCheckRoleFunctions();
    if (!m_calcFault.isEmpty()) return Outcome::NeedsRoleFunctions;
    if (!fResetGroups()) return Outcome::Failed;
    // A run with work to do marks the database as being installed until it ends without a failure.
    m_marked = false;
    if (tableExists(m_db, QStringLiteral("main.tbl_schemastate")) &&
        (!fSchemaStateRefusal(m_db).isEmpty() || fPending(fresh))) {
        if (!fMarkState(QStringLiteral("installing"))) {
            pShowFailures(0);
            return Outcome::Failed;
        }
        m_marked = true;
    }
    if (!fSetDatabaseSettings() || !fRunBase(fresh)) return Outcome::Failed;
    const int level = fresh ? BaseLevel : m_startLevel;
    bool raising = true;
    for (const PatchSet &set : m_sets) {
        if (level >= set.runsBelow) continue;
        m_setsEntered << set.name;
        // A set finds nothing to do once the program's level is reached.
        if (fReadLevel() >= Level) continue;
        if (m_hooks.balloon) m_hooks.balloon(4);
        const qsizetype before = m_failures.size();
        for (const PatchStep &step : set.steps) {
            if (step.awaitsFile && !fDatabaseFileExists(step.file)) continue;
            if (fRunStep(step)) m_applied << set.name + u'/' + step.name;
        }
        // A level once held back stays there: a later set may need what the failed step left undone.
        raising = raising && m_failures.size() == before && fRaiseLevel(set.raisesTo);
        pShowFailures(before);
        if (m_hooks.balloon) m_hooks.balloon(2);
    }
    if (!m_applied.isEmpty() && !fWatchHistory()) pShowFailures(m_failures.size() - 1);
    if (!m_applied.isEmpty() && !fCloseDefiners()) pShowFailures(m_failures.size() - 1);
    if (m_failures.isEmpty() && !fSchemaStateRefusal(m_db).isEmpty() &&
        !fMarkState(QStringLiteral("complete")))
        pShowFailures(m_failures.size() - 1);
    return m_failures.isEmpty() ? Outcome::Done : Outcome::Failed;
}

// The row history's triggers carry their table's key columns: once a run changed anything, which may be a
// watched table's key, they are put on again.
bool SchemaPatchRunner::fWatchHistory()
{
    return fInTransaction(QStringLiteral("Main.SP_Main_WatchHistory"), [&]() -> QString {
        return exec(m_db,
                    QStringLiteral("DO $$ BEGIN IF to_regprocedure('main.sp_main_watchhistory()') IS NOT "
                                   "NULL THEN PERFORM Main.SP_Main_WatchHistory(); END IF; END $$"));
    });
}

// A function made anew is open to PUBLIC: the definer functions are given to the users' group instead, so
// that no other role of the server runs them (the log-in role among them).
bool SchemaPatchRunner::fCloseDefiners()
{
    return fInTransaction(QStringLiteral("Main.SP_CloseDefinersToPublic"), [&]() -> QString {
        return exec(m_db,
                    QStringLiteral("DO $$ BEGIN IF to_regprocedure('main.sp_closedefinerstopublic()') IS NOT "
                                   "NULL THEN PERFORM Main.SP_CloseDefinersToPublic(); END IF; END $$"));
    });
}

// The database's owner sets them on the database (sessions opened later take them), and jit on this
// session too for the patches it runs now.
// - No JIT, whatever the server's configuration: the program's statements are short, and a plan costed past
//   jit_above_cost is compiled anew on every call, which costs far more than running it.
// - A session whose program is gone ends soon: the server looks for its client every ten seconds while a
//   statement runs or waits on a lock (a killed program's busy session otherwise runs on to the end of its
//   statement), and TCP keepalives find a computer that crashed or lost the network in about two minutes
//   instead of the system's two hours. Until then such a session holds its user's one session and its locks.
bool SchemaPatchRunner::fSetDatabaseSettings()
{
    const QString database = column(m_db, QStringLiteral("SELECT current_database()")).value(0);
    // What the database already has, read once: a run that finds them all set writes nothing.
    const QStringList set =
        column(m_db, QStringLiteral("SELECT unnest(s.setconfig) FROM pg_db_role_setting s "
                                    "JOIN pg_database d ON d.oid = s.setdatabase "
                                    "WHERE d.datname = current_database() AND s.setrole = 0"));
    QString error = exec(m_db, QStringLiteral("SET jit = off"));
    for (const auto &[name, value] : DatabaseSettings) {
        if (!error.isEmpty()) break;
        if (set.contains(QLatin1String(name) + u'=' + QLatin1String(value))) continue;
        error = exec(m_db, QStringLiteral("ALTER DATABASE %1 SET %2 = '%3'")
                               .arg(fQuotedIdent(database), QLatin1String(name), QLatin1String(value)));
    }
    if (error.isEmpty()) return true;
    fRecordFailure(QStringLiteral("ALTER DATABASE"), error);
    pShowFailures(m_failures.size() - 1);
    return false;
}

const QStringList &SchemaPatchRunner::fCalcFunctions()
{
    static const QStringList functions{
        QStringLiteral("calc.fun_version()"),
        QStringLiteral("calc.fun_formula(jsonb)"),
        QStringLiteral("calc.fun_fee_payslip(jsonb, text, integer, integer, integer, boolean)"),
        QStringLiteral("ruleswitch.sp_switch(text, boolean)"),
        QStringLiteral("ruleswitch.fun_switchedoff(text)"),
        QStringLiteral("ruleswitch.fun_passing(text)")};
    return functions;
}

QString SchemaPatchRunner::fCalcVersion()
{
    return QStringLiteral(TARVANEL_CALC_VERSION);
}

QString SchemaPatchRunner::fCheckCalcFunctions()
{
    if (const QString missing = missingFunction(m_db, fCalcFunctions()); !missing.isEmpty()) return missing;
    // Calling it loads the server's module: one it cannot find or load says so here.
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT Calc.Fun_Version()")) || !q.next()) return errorOf(q);
    const QString version = q.value(0).toString();
    if (version != fCalcVersion())
        return QStringLiteral("the server's module is version %1, this program's %2")
            .arg(version, fCalcVersion());
    return {};
}

const QStringList &SchemaPatchRunner::fRoleFunctions()
{
    static const QStringList functions{QStringLiteral("roles.sp_writeuserrole(text, boolean, text)"),
                                       QStringLiteral("roles.sp_writeloginrole(boolean, text)"),
                                       QStringLiteral("roles.sp_dropuserrole(text)"),
                                       QStringLiteral("roles.sp_resetgroups()")};
    return functions;
}

QString SchemaPatchRunner::fCheckRoleFunctions()
{
    return missingFunction(m_db, fRoleFunctions());
}

// A member of a group may give it a password (PostgreSQL cannot stop it): every run takes it away again.
bool SchemaPatchRunner::fResetGroups()
{
    const QString error = exec(m_db, QStringLiteral("SELECT Roles.SP_ResetGroups()"));
    if (error.isEmpty()) return true;
    fRecordFailure(QStringLiteral("Roles.SP_ResetGroups"), error);
    pShowFailures(m_failures.size() - 1);
    return false;
}

QStringList SchemaPatchRunner::fInstallationRoleExcess()
{
    return column(m_db,
                  QStringLiteral(
                      "SELECT format('ALTER ROLE %I NOCREATEROLE', rolname) FROM pg_roles "
                      "WHERE rolname = session_user AND rolcreaterole "
                      "UNION ALL SELECT format('REVOKE %I FROM %I', g.rolname, session_user) FROM pg_roles g "
                      "WHERE g.rolname LIKE 'pg\\_%' AND g.rolname <> 'pg_database_owner' "
                      "AND pg_has_role(session_user, g.oid, 'MEMBER')"));
}

bool SchemaPatchRunner::fIsInstallationRole()
{
    return column(m_db, QStringLiteral("SELECT pg_has_role(session_user, datdba, 'MEMBER') FROM pg_database "
                                       "WHERE datname = current_database()")) == QStringList{"true"};
}

// Whether a run would change anything; what cannot be read counts as pending.
bool SchemaPatchRunner::fPending(bool fresh)
{
    if (fresh || !fPatchesToApply().isEmpty() || !fObjectsToInstall().isEmpty()) return true;
    for (const PatchSet &set : std::as_const(m_sets))
        if (m_startLevel < set.runsBelow && m_startLevel < Level) return true;
    return false;
}

QString SchemaPatchRunner::fNewerPatch()
{
    const QStringList patches = fPatchFiles();
    if (patches.isEmpty() || !tableExists(m_db, QStringLiteral("main.tbl_schemapatch"))) return {};
    const int newest = QFileInfo(patches.last()).fileName().section(u'_', 0, 0).toInt();
    return column(m_db, QStringLiteral("SELECT PatchName FROM Main.Tbl_SchemaPatch "
                                       "WHERE substring(PatchName FROM '^[0-9]+')::integer > %1 "
                                       "ORDER BY PatchName DESC LIMIT 1")
                            .arg(newest))
        .value(0);
}

QStringList SchemaPatchRunner::fPatchesToApply()
{
    QSet<QString> done;
    QSqlQuery q(m_db);
    if (tableExists(m_db, QStringLiteral("main.tbl_schemapatch")) &&
        !q.exec(QStringLiteral("SELECT PatchName FROM Main.Tbl_SchemaPatch")))
        return fPatchFiles();
    while (q.next())
        done.insert(q.value(0).toString());
    QStringList files = fPatchFiles();
    files.removeIf([&](const QString &file) { return done.contains(QFileInfo(file).fileName()); });
    return files;
}

// Object files whose text differs from the one installed.
QStringList SchemaPatchRunner::fObjectsToInstall()
{
    QHash<QString, QString> installed;
    QSqlQuery q(m_db);
    if (tableExists(m_db, QStringLiteral("main.tbl_schemaobject")) &&
        !q.exec(QStringLiteral("SELECT FileName, TextMd5 FROM Main.Tbl_SchemaObject")))
        return fObjectFiles();
    while (q.next())
        installed.insert(q.value(0).toString(), q.value(1).toString());
    QStringList files = fObjectFiles();
    files.removeIf([&](const QString &file) {
        return installed.value(file) ==
               QString::fromLatin1(
                   QCryptographicHash::hash(fDatabaseFileText(file).toUtf8(), QCryptographicHash::Md5)
                       .toHex());
    });
    return files;
}

bool SchemaPatchRunner::fRunBase(bool fresh)
{
    const QStringList patches = fPatchesToApply();
    if (!patches.isEmpty() && !fSetAsideDependents(patches)) {
        pShowFailures(0);
        return false;
    }
    for (const QString &file : patches) {
        const QString name = QFileInfo(file).fileName();
        // A patch builds on the ones before it: the first failure ends the run.
        if (!fInTransaction(name, [&]() -> QString {
                const QString error = exec(m_db, fDatabaseFileText(file));
                return error.isEmpty()
                           ? exec(m_db,
                                  QStringLiteral("INSERT INTO Main.Tbl_SchemaPatch (PatchName) VALUES (?)"),
                                  {name})
                           : error;
            })) {
            pShowFailures(0);
            return false;
        }
        m_applied << name;
        // A database older than the record is marked as soon as the patch that makes it is in.
        if (!m_marked && tableExists(m_db, QStringLiteral("main.tbl_schemastate"))) {
            if (!fMarkState(QStringLiteral("installing"))) {
                pShowFailures(0);
                return false;
            }
            m_marked = true;
        }
    }
    const bool ok = fInstallObjects() && (!fresh || fRaiseLevel(BaseLevel));
    if (!ok) pShowFailures(0);
    return ok;
}

// A patch runs against the objects of the version before, and the server refuses to change the type of
// a column, or drop it, while a view reads it. The views (and functions parsed at creation) that depend on
// the tables the pending patches alter or drop are dropped first, in one transaction with their record of
// installation, so that the objects' step installs them again from their files after the last patch,
// whatever a run killed on the way left. Only an object whose file this program has is set aside, and
// only with everything that depends on it (each drop refuses otherwise, and the object stays); the others,
// and the row-security policies and triggers that read a column, are the patch's to make harmless
// (database/patches/README.md). A new database has none of them.
bool SchemaPatchRunner::fSetAsideDependents(const QStringList &patches)
{
    QStringList tables;
    for (const QString &file : patches)
        tables << tablesChanged(fDatabaseFileText(file));
    tables.removeDuplicates();
    if (tables.isEmpty()) return true;
    const QHash<QString, QString> &files = objectFilesByName(true);
    return fInTransaction(QStringLiteral("set aside the objects the patches change"), [&]() -> QString {
        // Through libpq: the statement's casts would read as named placeholders to Qt.
        const PgResult found = fExecParams(m_db, DependentObjects,
                                           {QString(u'{' + tables.join(u',') + u'}'), QStringLiteral("{}")});
        if (!found.ok()) return found.error();
        QList<std::pair<QString, QString>> dependents; // file, drop statement; the deepest first
        for (int row = 0; row < found.rows(); ++row)
            if (const QString file = files.value(found.text(row, 1)); !file.isEmpty())
                dependents.append({file, found.text(row, 2)});
        QStringList setAside;
        for (const auto &[file, drop] : dependents) {
            // An object something else still depends on is refused, and stays.
            if (const QString error = exec(m_db, QStringLiteral("SAVEPOINT set_aside")); !error.isEmpty())
                return error;
            const bool dropped = exec(m_db, drop).isEmpty();
            exec(m_db, dropped ? QStringLiteral("RELEASE SAVEPOINT set_aside")
                               : QStringLiteral("ROLLBACK TO SAVEPOINT set_aside"));
            if (dropped) setAside << file;
        }
        setAside.removeDuplicates();
        if (setAside.isEmpty()) return {};
        m_applied << QStringLiteral("set aside: ") + setAside.join(QStringLiteral(", "));
        return exec(m_db, QStringLiteral("DELETE FROM Main.Tbl_SchemaObject WHERE FileName = ANY(?::text[])"),
                    {QString(u'{' + setAside.join(u',') + u'}')});
    });
}

bool SchemaPatchRunner::fInstallObjects()
{
    bool ok = true;
    for (const QString &file : fObjectsToInstall()) {
        const bool installedNow = fInTransaction(file, [&] { return fInstallObject(file); });
        if (installedNow) m_applied << file;
        ok = ok && installedNow;
    }
    return ok;
}

// Installs an object file with its record, inside the caller's transaction. CREATE OR REPLACE cannot change
// a view's columns or a function's result, and makes a second overload of a function whose arguments
// changed: the object installed before is then dropped, with what depends on it (deepest first, without
// CASCADE), and all of them are installed again from their files, so the database ends as a fresh one
// would. An object that something without a file of the program depends on (a policy, a column's default,
// a trigger) is not dropped: the server's refusal names it.
QString SchemaPatchRunner::fInstallObject(const QString &file)
{
    const QString text = fDatabaseFileText(file);
    const QString name = QFileInfo(file).completeBaseName().toLower();
    // The functions of the file's name as they stand, by their row version: those the file does not
    // replace are overloads that a fresh installation would not have.
    const auto functions = [&] {
        return column(
            m_db,
            QStringLiteral("SELECT p.oid || ':' || p.ctid FROM pg_proc p JOIN pg_namespace n "
                           "ON n.oid = p.pronamespace WHERE lower(n.nspname || '.' || p.proname) = ?"),
            {name});
    };
    const QStringList before = functions();
    if (const QString error = exec(m_db, QStringLiteral("SAVEPOINT object_in_place")); !error.isEmpty())
        return error;
    QString error = exec(m_db, text);
    if (!error.isEmpty()) {
        exec(m_db, QStringLiteral("ROLLBACK TO SAVEPOINT object_in_place"));
        QStringList oids;
        for (const QString &function : before)
            oids << function.section(u':', 0, 0);
        const bool view = !column(m_db,
                                  QStringLiteral("SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = "
                                                 "c.relnamespace WHERE c.relkind IN ('v', 'm') AND "
                                                 "lower(n.nspname || '.' || c.relname) = ?"),
                                  {name})
                               .isEmpty();
        if (!view && oids.isEmpty()) return error;
        if (const QString replaced = fReplaceObjects(view ? QStringList{name} : QStringList{}, oids, text);
            !replaced.isEmpty())
            return replaced == error ? error : error + QStringLiteral("; replacing it: ") + replaced;
    } else {
        exec(m_db, QStringLiteral("RELEASE SAVEPOINT object_in_place"));
        const QStringList after = functions();
        QStringList stale;
        for (const QString &function : before)
            if (after.contains(function)) stale << function.section(u':', 0, 0);
        if (!stale.isEmpty())
            if (error = fReplaceObjects({}, stale, {}); !error.isEmpty()) return error;
    }
    return fRecordObject(file, text);
}

// Drops the views named and the functions given with everything that depends on them, deepest first, then
// runs text (the object's own file, or nothing where the dropped functions are only left over) and installs
// each dependent again from its file.
QString SchemaPatchRunner::fReplaceObjects(const QStringList &views, const QStringList &functions,
                                           const QString &text)
{
    const PgResult found =
        fExecParams(m_db, DependentObjects,
                    {QString(u'{' + views.join(u',') + u'}'), QString(u'{' + functions.join(u',') + u'}')});
    if (!found.ok()) return found.error();
    QStringList dependents;
    for (int row = 0; row < found.rows(); ++row) {
        const QString file = objectFilesByName(true).value(found.text(row, 1));
        const bool own = found.text(row, 0) == u'0';
        if (!own && file.isEmpty())
            return QStringLiteral("%1 depends on it and the program has no file for it")
                .arg(found.text(row, 2).mid(5));
        if (const PgResult dropped = fExecText(m_db, found.text(row, 2)); !dropped.ok())
            return dropped.error() + u' ' + dropped.errorDetail();
        if (!own) dependents.prepend(file);
    }
    if (!text.isEmpty())
        if (const QString error = exec(m_db, text); !error.isEmpty()) return error;
    dependents.removeDuplicates();
    for (const QString &file : std::as_const(dependents)) {
        const QString dependentText = fDatabaseFileText(file);
        if (const QString error = exec(m_db, dependentText); !error.isEmpty()) return file + u": " + error;
        if (const QString error = fRecordObject(file, dependentText); !error.isEmpty()) return error;
    }
    return {};
}

QString SchemaPatchRunner::fRecordObject(const QString &file, const QString &text)
{
    const QString md5 =
        QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
    return exec(m_db,
                QStringLiteral("INSERT INTO Main.Tbl_SchemaObject (FileName, TextMd5) VALUES (?, ?) "
                               "ON CONFLICT (FileName) DO UPDATE SET TextMd5 = EXCLUDED.TextMd5, "
                               "InstalledAt = localtimestamp"),
                {file, md5});
}

bool SchemaPatchRunner::fRunStep(const PatchStep &step)
{
    const QString text = fDatabaseFileText(step.file);
    return fInTransaction(step.name, [&]() -> QString {
        if (text.isNull()) return QStringLiteral("cannot read ") + step.file;
        if (step.stage)
            if (const QString error = step.stage(m_db); !error.isEmpty()) return error;
        return exec(m_db, text);
    });
}

bool SchemaPatchRunner::fRaiseLevel(int level)
{
    return fInTransaction(QStringLiteral("UpdateRunPatch"), [&] {
        // Level rows may have been written by a patch or by hand without the key counter: bring it up to
        // the largest key first, as every save does.
        if (const QString error =
                exec(m_db, QStringLiteral("SELECT dbo.ManageDuplicatePK(?, 'main', 'Tbl_RunPatch')"),
                     {Session.CompanyCode});
            !error.isEmpty())
            return error;
        return exec(
            m_db,
            QStringLiteral("INSERT INTO Main.Tbl_RunPatch (RecNo, PatchNo, RefRecNo, Des, UpdateDate) "
                           "VALUES (Main.SP_GeneratePK(?, 'main', 'Tbl_RunPatch'), ?, ?, 'OK', "
                           "dbo.Fun_Main_MiladiToShamsi(localtimestamp))"),
            {Session.CompanyCode, PatchNo, level});
    });
}

bool SchemaPatchRunner::fInTransaction(const QString &name, const std::function<QString()> &work)
{
    QString error = exec(m_db, QStringLiteral("BEGIN"));
    if (error.isEmpty()) {
        error = work();
        // A step that ended the transaction itself would have its work outside of it.
        if (error.isEmpty() && fTransactionState(m_db) != TransactionState::Open)
            error = QStringLiteral("the step must not end its transaction itself");
        if (error.isEmpty()) error = exec(m_db, QStringLiteral("COMMIT"));
    }
    if (error.isEmpty()) return true;
    exec(m_db, QStringLiteral("ROLLBACK"));
    fRecordFailure(name, error);
    return false;
}

void SchemaPatchRunner::fRecordFailure(const QString &name, const QString &message)
{
    QString text = message;
    m_failures << PatchFailure{name, text.remove(u'\'')};
}

void SchemaPatchRunner::pShowFailures(qsizetype from)
{
    if (m_failures.size() > from && m_hooks.showFailures) m_hooks.showFailures(m_failures.mid(from));
}
