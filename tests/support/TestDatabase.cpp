#include "TestDatabase.h"

#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {
const QString AdminConnection = QStringLiteral("TestAdmin");
QString currentName;
int created = 0;

const QStringList &programConnections()
{
    static const QStringList names{Connection::Main,   Connection::Tunnel,  Connection::AttachLog,
                                   Connection::Report, Connection::Default, Connection::FireDac,
                                   Connection::Master};
    return names;
}

ConnectionTarget target(const QString &database)
{
    ConnectionTarget t;
    t.ServerName = TestDatabase::fServer();
    t.UserName = QStringLiteral("postgres");
    t.DataBaseName = database;
    return t;
}

void admin(const QString &sql)
{
    if (!QSqlDatabase::contains(AdminConnection)) {
        const QString error = fOpenConnection(AdminConnection, target(QStringLiteral("postgres")));
        if (!error.isEmpty()) qFatal("test server not reachable: %s", qPrintable(error));
    }
    QSqlQuery q(QSqlDatabase::database(AdminConnection, false));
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
    admin(
        QStringLiteral("CREATE DATABASE %1 TEMPLATE tarvanel_template STRATEGY FILE_COPY").arg(currentName));
    for (const QString &name : programConnections()) {
        const QString database = name == Connection::Master ? QStringLiteral("postgres") : currentName;
        const QString error = fOpenConnection(name, target(database));
        if (!error.isEmpty()) qFatal("cannot open %s: %s", qPrintable(name), qPrintable(error));
    }
    Session = {};
    Session.RunMode = 2;
    Session.MainDatabaseName = currentName;
    Session.MainServerName = fServer();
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
