#include "TestDatabase.h"

#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {
const QString AdminConnection = QStringLiteral("TestAdmin");
QString currentName;
int created = 0;

const QStringList &programConnections()
{
    static const QStringList names{Connection::Main,   Connection::Tunnel,        Connection::AttachLog,
                                   Connection::Report, Connection::Default,       Connection::FireDac,
                                   Connection::Master, TestDatabase::Installation};
    return names;
}

ConnectionTarget target(const QString &database, const QString &role = TestDatabase::InstallationRole)
{
    ConnectionTarget t;
    t.ServerName = TestDatabase::fServer();
    t.UserName = role;
    t.DataBaseName = database;
    return t;
}

QSqlDatabase adminDb()
{
    if (!QSqlDatabase::contains(AdminConnection)) {
        const QString error =
            fOpenConnection(AdminConnection, target(QStringLiteral("postgres"), QStringLiteral("postgres")));
        if (!error.isEmpty()) qFatal("test server not reachable: %s", qPrintable(error));
    }
    return QSqlDatabase::database(AdminConnection, false);
}

void admin(const QString &sql)
{
    QSqlQuery q(adminDb());
    if (!q.exec(sql)) qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}
} // namespace

namespace TestDatabase {
QString fServer()
{
    const QString host = qEnvironmentVariable("PGHOST");
    if (host.isEmpty())
        qFatal("PGHOST is not set: run the tests through ctest, which starts the test server");
    return host;
}

QString fAsSuperuser(const QString &sql)
{
    QSqlQuery q(adminDb());
    if (!q.exec(sql)) return QStringLiteral("<%1>").arg(q.lastError().text());
    return q.next() ? q.value(0).toString() : QString();
}

bool fAsSuperuserHere(const QString &sql)
{
    const QString name = QStringLiteral("Superuser");
    if (!QSqlDatabase::contains(name)) {
        ConnectionTarget here = fInstallationTarget();
        here.UserName = QStringLiteral("postgres");
        if (!fOpenConnection(name, here).isEmpty()) return false;
    }
    const PgResult result = fExecText(QSqlDatabase::database(name, false), sql);
    if (!result.ok()) qWarning("%s", qPrintable(result.error()));
    return result.ok();
}

QString fRunSuperuserSteps(const QString &database)
{
    const QString error = fRunSuperuserStep(database, QStringLiteral("roles"));
    return error.isEmpty() ? fRunSuperuserStep(database, QStringLiteral("calc")) : error;
}

QString fRunSuperuserStep(const QString &database, const QString &step)
{
    const QString name = QStringLiteral("TestSuperuserStep");
    QString error = fOpenConnection(name, target(database, QStringLiteral("postgres")));
    const QDir folder(qEnvironmentVariable("TARVANEL_SOURCE_DIR") + QStringLiteral("/database/superuser/") +
                      step);
    const QStringList files = folder.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (error.isEmpty() && files.isEmpty()) error = QStringLiteral("no files in ") + folder.path();
    for (const QString &file : files) {
        if (!error.isEmpty()) break;
        QFile f(folder.filePath(file));
        if (!f.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("cannot read ") + f.fileName();
            break;
        }
        const QSqlDatabase db = QSqlDatabase::database(name, false);
        error = fExecScript(db, QStringLiteral("BEGIN;\n") + QString::fromUtf8(f.readAll()) +
                                    QStringLiteral("\nCOMMIT;"));
        if (!error.isEmpty()) fExecScript(db, QStringLiteral("ROLLBACK"));
    }
    pRemoveConnection(name);
    return error;
}

QString fName()
{
    return currentName;
}

void pCreate()
{
    if (!currentName.isEmpty()) pDrop();
    currentName = QStringLiteral("t_%1_%2_%3")
                      .arg(QCoreApplication::applicationName().toLower())
                      .arg(QCoreApplication::applicationPid())
                      .arg(++created);
    admin(QStringLiteral("CREATE DATABASE %1 TEMPLATE tarvanel_template OWNER %2 STRATEGY FILE_COPY")
              .arg(currentName, InstallationRole));
    // A clone does not take its template's database settings (the installer's jit = off): copied, so that
    // tests run as an installation does on a server at its defaults.
    admin(QStringLiteral(
              "DO $$ DECLARE v text; BEGIN FOR v IN SELECT unnest(s.setconfig) FROM pg_db_role_setting s "
              "JOIN pg_database d ON d.oid = s.setdatabase WHERE d.datname = 'tarvanel_template' AND "
              "s.setrole = 0 LOOP EXECUTE format('ALTER DATABASE %I SET %s = %L', '%1', "
              "split_part(v, '=', 1), substr(v, strpos(v, '=') + 1)); END LOOP; END $$")
              .arg(currentName));
    Session = {};
    pReconnectInstallation();
    Session.RunMode = 2;
    Session.MainDatabaseName = currentName;
    Session.MainServerName = fServer();
}

ConnectionTarget fInstallationTarget()
{
    return target(currentName);
}

void pReconnectInstallation()
{
    for (const QString &name : programConnections()) {
        const QString database = name == Connection::Master ? QStringLiteral("postgres") : currentName;
        const QString error = fOpenConnection(name, target(database));
        if (!error.isEmpty()) qFatal("cannot open %s: %s", qPrintable(name), qPrintable(error));
    }
    pCreateQuery(Session.SharedQuery);
    Session.KeyQuery = std::make_unique<QSqlQuery>(QSqlDatabase::database(Connection::Tunnel, false));
}

void pUseDatabase(const QString &database)
{
    for (const QString &name : {Connection::Main, Connection::Tunnel, Connection::Default}) {
        const QString error = fOpenConnection(name, target(database));
        if (!error.isEmpty()) qFatal("cannot open %s: %s", qPrintable(name), qPrintable(error));
    }
    pCreateQuery(Session.SharedQuery);
    Session.KeyQuery = std::make_unique<QSqlQuery>(QSqlDatabase::database(Connection::Tunnel, false));
}

void pDrop()
{
    if (currentName.isEmpty()) return;
    Session.SharedQuery.reset();
    Session.KeyQuery.reset();
    for (const QString &name : programConnections())
        pRemoveConnection(name);
    admin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(currentName));
    currentName.clear();
}
} // namespace TestDatabase
