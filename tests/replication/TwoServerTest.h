#pragma once

// Two throwaway servers for a replication test (tests/replication/transport/two_servers.sh): "main" and
// "branch", reached as the installation role, or as the superuser with "!" after the name. Header only.

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

namespace TwoServerTest {
// Runs the script with arguments (start FOLDER DBSETUP, stop FOLDER ...); true when it went through.
inline bool fServers(const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(qEnvironmentVariable("TARVANEL_SOURCE_DIR") +
                QStringLiteral("/tests/replication/transport/two_servers.sh"),
            arguments);
    return p.waitForFinished(180000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The loopback address the server listens on, as the other server's register names it.
inline QString fAddress(const QString &folder, const QString &server)
{
    QFile file(folder + u'/' + server + QStringLiteral("/address"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed() : QString();
}

inline QSqlDatabase fDb(const QString &folder, const QString &server)
{
    if (!QSqlDatabase::contains(server)) {
        const bool super = server.endsWith(u'!');
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), server);
        db.setHostName(folder + u'/' + QString(server).remove(u'!') + QStringLiteral("/sock"));
        db.setUserName(super ? QStringLiteral("postgres") : QStringLiteral("tarvanel_install"));
        db.setDatabaseName(QStringLiteral("tarvanel"));
        db.setConnectOptions(QStringLiteral("options='-c search_path=dbo,public'"));
    }
    QSqlDatabase db = QSqlDatabase::database(server, false);
    if (!db.isOpen()) db.open();
    return db;
}

// Empty when the statements went through, else the server's message.
inline QString fRun(const QString &folder, const QString &server, const QString &sql)
{
    QSqlQuery q(fDb(folder, server));
    return q.exec(sql) ? QString() : q.lastError().databaseText();
}

// The first value, or the server's message in angle brackets.
inline QString fValue(const QString &folder, const QString &server, const QString &sql)
{
    QSqlQuery q(fDb(folder, server));
    if (!q.exec(sql)) return QStringLiteral("<%1>").arg(q.lastError().databaseText());
    return q.next() ? q.value(0).toString() : QString();
}
} // namespace TwoServerTest
