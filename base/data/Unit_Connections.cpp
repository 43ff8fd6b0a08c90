#include "data/Unit_Connections.h"

#include <QSqlDriver>
#include <QStringList>
#include <QTimeZone>
#include <libpq-fe.h>

namespace {
struct HostPort
{
    QString host;
    int port = -1;
};

HostPort splitServerName(const QString &serverName)
{
    const QString s = serverName.trimmed();
    if (s.startsWith(u'/')) return {s};
    const qsizetype sep = std::max(s.lastIndexOf(u':'), s.lastIndexOf(u','));
    bool ok = false;
    const int port = sep > 0 ? s.mid(sep + 1).toInt(&ok) : -1;
    if (ok) return {s.left(sep), port};
    return {s};
}

} // namespace

PGconn *pgConnection(const QSqlDatabase &db)
{
    if (!db.isValid() || !db.driver()) return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn *const *>(handle.constData());
}

QString fOpenConnection(const QString &name, const ConnectionTarget &target)
{
    if (QSqlDatabase::contains(name)) QSqlDatabase::database(name, false).close();
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    const HostPort hp = splitServerName(target.ServerName);
    db.setHostName(hp.host);
    db.setPort(hp.port);
    db.setDatabaseName(target.DataBaseName);
    db.setUserName(target.UserName);
    db.setPassword(target.Password);
    QStringList options{QStringLiteral("connect_timeout=10"), QStringLiteral("application_name=Tarvanel")};
    // Remote servers are reached over TLS with the certificate checked, unless the installation allows
    // trusting it; libpq ignores this on a Unix socket.
    options << (target.TrustServerCertificate ? QStringLiteral("sslmode=require")
                                              : QStringLiteral("sslmode=verify-full"));
    if (hp.host.isEmpty() || hp.host.startsWith(u'/')) options.removeLast();
    db.setConnectOptions(options.join(u';'));
    // Amounts arrive exactly, as text, instead of through a double.
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!db.open()) return db.lastError().text();
    // Timestamps travel between Qt and the server through UTC; the session must read them in the client's
    // own zone, or a stored local time shifts by the difference.
    QSqlQuery setup(db);
    setup.prepare(QStringLiteral("SELECT set_config('search_path', 'dbo, public', false), "
                                 "set_config('TimeZone', ?, false)"));
    setup.addBindValue(QString::fromUtf8(QTimeZone::systemTimeZoneId()));
    if (!setup.exec()) return setup.lastError().text();
    db.setPassword(QString());
    return {};
}

void pRemoveConnection(const QString &name)
{
    if (!QSqlDatabase::contains(name)) return;
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
}

ConnectionTarget fConnectionTarget(const QString &name)
{
    const QSqlDatabase db = QSqlDatabase::database(name, false);
    ConnectionTarget t;
    t.ServerName = db.port() > 0 ? db.hostName() + u':' + QString::number(db.port()) : db.hostName();
    t.DataBaseName = db.databaseName();
    t.UserName = db.userName();
    t.TrustServerCertificate = db.connectOptions().contains(QLatin1String("sslmode=require"));
    return t;
}

QString fPasswordVerifier(const QString &name, const QString &password)
{
    PGconn *conn = pgConnection(QSqlDatabase::database(name, false));
    if (!conn || PQstatus(conn) != CONNECTION_OK) return {};
    char *verifier = PQencryptPasswordConn(conn, password.toUtf8().constData(), "", "scram-sha-256");
    if (!verifier) return {};
    const QString text = QString::fromLatin1(verifier);
    PQfreemem(verifier);
    return text;
}

TransactionState fTransactionState(const QSqlDatabase &db)
{
    PGconn *conn = pgConnection(db);
    if (!conn || PQstatus(conn) != CONNECTION_OK) return TransactionState::Broken;
    switch (PQtransactionStatus(conn)) {
    case PQTRANS_IDLE:
        return TransactionState::None;
    case PQTRANS_INTRANS:
    case PQTRANS_ACTIVE:
        return TransactionState::Open;
    case PQTRANS_INERROR:
        return TransactionState::Failed;
    default:
        return TransactionState::Broken;
    }
}

QString fExecScript(const QSqlDatabase &db, const QString &sql)
{
    PGconn *conn = pgConnection(db);
    if (!conn || PQstatus(conn) != CONNECTION_OK) return QStringLiteral("no connection to the server");
    PGresult *result = PQexec(conn, sql.toUtf8().constData());
    const ExecStatusType status = PQresultStatus(result);
    QString error;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY) {
        const char *primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        error = QString::fromUtf8(primary ? primary : PQerrorMessage(conn)).trimmed();
        if (error.isEmpty()) error = QStringLiteral("the statement failed");
    }
    PQclear(result);
    return error;
}
