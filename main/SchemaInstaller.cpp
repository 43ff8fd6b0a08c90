#include "SchemaInstaller.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {
const QString ResourceRoot = QStringLiteral(":/database");
constexpr qint64 InstallLockKey = 0x7461727661; // any constant shared by every client

QStringList sqlFiles(const QString &folder, QDirIterator::IteratorFlags flags)
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.sql")}, QDir::Files, flags);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

QString readAll(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}
} // namespace

QStringList SchemaInstaller::fPatchFiles()
{
    return sqlFiles(ResourceRoot + QStringLiteral("/patches"), {});
}

QStringList SchemaInstaller::fObjectFiles()
{
    QStringList files = sqlFiles(ResourceRoot, QDirIterator::Subdirectories);
    files.removeIf([](const QString &f) { return f.startsWith(ResourceRoot + QStringLiteral("/patches/")); });
    return files;
}

bool SchemaInstaller::fRun(const QString &sql, const QString &what)
{
    QSqlQuery q(m_db);
    if (q.exec(sql)) return true;
    m_error = what + QStringLiteral(": ") + q.lastError().text();
    return false;
}

QStringList SchemaInstaller::fPatchesDone()
{
    QStringList done;
    QSqlQuery q(m_db);
    if (q.exec(QStringLiteral("SELECT to_regclass('main.tbl_schemapatch') IS NOT NULL")) && q.next() &&
        q.value(0).toBool() && q.exec(QStringLiteral("SELECT PatchName FROM Main.Tbl_SchemaPatch")))
        while (q.next())
            done << q.value(0).toString();
    return done;
}

bool SchemaInstaller::fInstall()
{
    m_error.clear();
    m_applied.clear();
    if (!fRun(QStringLiteral("BEGIN"), QStringLiteral("BEGIN"))) return false;
    bool ok =
        fRun(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(InstallLockKey), QStringLiteral("lock"));
    const QStringList done = ok ? fPatchesDone() : QStringList();
    for (const QString &file : fPatchFiles()) {
        const QString name = QFileInfo(file).fileName();
        if (!ok || done.contains(name)) continue;
        ok = fRun(readAll(file), name);
        if (ok) {
            QSqlQuery record(m_db);
            record.prepare(QStringLiteral("INSERT INTO Main.Tbl_SchemaPatch (PatchName) VALUES (?)"));
            record.addBindValue(name);
            ok = record.exec() || (m_error = name + u' ' + record.lastError().text(), false);
            m_applied << name;
        }
    }
    for (const QString &file : fObjectFiles()) {
        if (!ok) break;
        ok = fRun(readAll(file), file.mid(ResourceRoot.size() + 1));
    }
    if (!ok) {
        fRun(QStringLiteral("ROLLBACK"), QStringLiteral("ROLLBACK"));
        m_applied.clear();
        return false;
    }
    return fRun(QStringLiteral("COMMIT"), QStringLiteral("COMMIT"));
}
