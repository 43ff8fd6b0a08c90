#include "data/Unit_Connections.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QStringList>
#include <QThread>
#include <QTimeZone>
#include <libpq-fe.h>
#include <thread>
#include <utility>
#include <vector>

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
    // Remote servers are reached over TLS, the certificate checked unless the installation says otherwise;
    // a Unix socket takes none.
    if (!hp.host.isEmpty() && !hp.host.startsWith(u'/')) {
        const QString mode = target.SslMode.isEmpty() ? QStringLiteral("verify-full") : target.SslMode;
        if (!AllowedSslModes.contains(mode))
            return QStringLiteral("sslmode=%1 is not allowed: a server over TCP is reached over TLS (%2); "
                                  "without it use the server's Unix socket")
                .arg(mode, AllowedSslModes.join(QLatin1String(", ")));
        options << QStringLiteral("sslmode=") + mode;
    }
    // Set by the server at the start of the session, without a statement of their own. Timestamps travel
    // between Qt and the server through UTC; the session must read them in the client's own zone, or a
    // stored local time shifts by the difference.
    QString settings = QStringLiteral("-c search_path=dbo,public");
    static const QRegularExpression plainZone(QStringLiteral("^[A-Za-z0-9/_+-]+$"));
    const QString zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    if (plainZone.match(zone).hasMatch()) settings += QStringLiteral(" -c TimeZone=") + zone;
    options << QStringLiteral("options='%1'").arg(settings);
    db.setConnectOptions(options.join(u';'));
    // Amounts arrive exactly, as text, instead of through a double.
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    // The password stays with the open connection: a long report's worker connection is its copy.
    if (!db.open()) return db.lastError().text();
    return {};
}

QStringList fOpenConnections(const QList<std::pair<QString, ConnectionTarget>> &connections)
{
    QStringList errors(connections.size());
    std::vector<std::thread> openers;
    QThread *caller = QThread::currentThread();
    for (qsizetype i = 0; i < connections.size(); ++i) {
        const auto &[name, target] = connections.at(i);
        if (QSqlDatabase::contains(name)) {
            errors[i] = fOpenConnection(name, target);
            continue;
        }
        openers.emplace_back([&, i, caller] {
            const auto &[newName, newTarget] = connections.at(i);
            errors[i] = fOpenConnection(newName, newTarget);
            // A connection is used on the thread its driver lives in.
            if (QSqlDatabase::contains(newName))
                QSqlDatabase::database(newName, false).driver()->moveToThread(caller);
        });
    }
    for (std::thread &t : openers)
        t.join();
    return errors;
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
    static const QRegularExpression sslMode(QStringLiteral("(?:^|;)sslmode=([a-z-]+)"));
    t.SslMode = sslMode.match(db.connectOptions()).captured(1);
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

namespace {
PgResult fResult(PGconn *conn, PGresult *result)
{
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY)
        return {result, {}};
    const char *primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    QString error = QString::fromUtf8(primary ? primary : PQerrorMessage(conn)).trimmed();
    if (error.isEmpty()) error = QStringLiteral("the statement failed");
    return {result, error};
}

// "?" marks outside quotes, quoted names, dollar quotes and comments become $1, $2, ...
QByteArray fNumberedPlaceholders(const QString &sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    int number = 0;
    const qsizetype last = sql.size() - 1;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        qsizetype end = -1; // the last character of a span copied as it stands
        if (c == u'\'' || c == u'"') {
            end = sql.indexOf(c, i + 1);
            if (end < 0) end = last;
        } else if (c == u'$') {
            const qsizetype close = sql.indexOf(u'$', i + 1);
            const QString tag = close > i ? sql.mid(i, close - i + 1) : QString();
            const qsizetype found = !tag.isEmpty() && !tag.at(1).isDigit() ? sql.indexOf(tag, close + 1) : -1;
            if (found > 0) end = found + tag.size() - 1;
        } else if (c == u'-' && sql.mid(i, 2) == QLatin1String("--")) {
            end = sql.indexOf(u'\n', i);
            if (end < 0) end = last;
        } else if (c == u'/' && sql.mid(i, 2) == QLatin1String("/*")) {
            end = sql.indexOf(QLatin1String("*/"), i + 2);
            end = end < 0 ? last : end + 1;
        } else if (c == u'?') {
            out += u'$' + QString::number(++number);
            continue;
        }
        if (end >= i) {
            out += sql.mid(i, end - i + 1);
            i = end;
        } else {
            out += c;
        }
    }
    return out.toUtf8();
}

QByteArray fParameterText(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? "true" : "false";
    case QMetaType::Double:
        return QByteArray::number(v.toDouble(), 'g', 17);
    case QMetaType::Float:
        return QByteArray::number(v.toFloat(), 'g', 9);
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    case QMetaType::QDateTime:
        // The session reads times in the client's own zone (its TimeZone).
        return v.toDateTime().toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toLatin1();
    default:
        return v.toString().toUtf8();
    }
}
} // namespace

PgResult::PgResult(PgResult &&other) noexcept
    : m_result(std::exchange(other.m_result, nullptr)), m_error(std::move(other.m_error))
{
}

PgResult &PgResult::operator=(PgResult &&other) noexcept
{
    std::swap(m_result, other.m_result);
    std::swap(m_error, other.m_error);
    return *this;
}

PgResult::~PgResult()
{
    PQclear(m_result);
}

QString PgResult::sqlState() const
{
    return m_result ? QString::fromUtf8(PQresultErrorField(m_result, PG_DIAG_SQLSTATE)) : QString();
}

QString PgResult::errorDetail() const
{
    return m_result ? QString::fromUtf8(PQresultErrorField(m_result, PG_DIAG_MESSAGE_DETAIL)) : QString();
}

int PgResult::rows() const
{
    return m_result ? PQntuples(m_result) : 0;
}

QString PgResult::text(int row, int column) const
{
    return m_result ? QString::fromUtf8(PQgetvalue(m_result, row, column)) : QString();
}

bool fLibpqReady(const QSqlDatabase &db)
{
    PGconn *conn = pgConnection(db);
    return conn && PQstatus(conn) == CONNECTION_OK && PQtransactionStatus(conn) != PQTRANS_ACTIVE;
}

PgResult fExecText(const QSqlDatabase &db, const QString &sql)
{
    PGconn *conn = pgConnection(db);
    if (!conn || PQstatus(conn) != CONNECTION_OK)
        return {nullptr, QStringLiteral("no connection to the server")};
    return fResult(conn, PQexec(conn, sql.toUtf8().constData()));
}

namespace {
// A statement's values as libpq takes them.
struct Parameters
{
    explicit Parameters(const QVariantList &values)
        : n(int(values.size())), buffers(n), data(n, nullptr), lengths(n, 0), formats(n, 0), types(n, 0)
    {
        for (int i = 0; i < n; ++i) {
            const QVariant &v = values.at(i);
            if (v.isNull()) continue;
            if (v.typeId() == QMetaType::QByteArray) {
                constexpr unsigned int ByteaOid = 17;
                buffers[i] = v.toByteArray();
                types[i] = ByteaOid;
                formats[i] = 1;
            } else {
                buffers[i] = fParameterText(v);
            }
            data[i] = buffers[i].constData();
            lengths[i] = int(buffers[i].size());
        }
    }
    int n;
    std::vector<QByteArray> buffers;
    std::vector<const char *> data;
    std::vector<int> lengths, formats;
    std::vector<unsigned int> types;
};

bool fSend(PGconn *conn, const QByteArray &sql, const Parameters &p = Parameters({}))
{
    return PQsendQueryParams(conn, sql.constData(), p.n, p.types.data(), p.data.data(), p.lengths.data(),
                             p.formats.data(), 0) == 1;
}
} // namespace

PgResult fExecParams(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    PGconn *conn = pgConnection(db);
    if (!conn || PQstatus(conn) != CONNECTION_OK)
        return {nullptr, QStringLiteral("no connection to the server")};
    const Parameters p(values);
    return fResult(conn, PQexecParams(conn, fNumberedPlaceholders(sql).constData(), p.n, p.types.data(),
                                      p.data.data(), p.lengths.data(), p.formats.data(), 0));
}

PgResult fExecPipeline(const QSqlDatabase &db, const QList<PgStatement> &statements, int kept)
{
    PGconn *conn = pgConnection(db);
    if (!conn || PQstatus(conn) != CONNECTION_OK)
        return {nullptr, QStringLiteral("no connection to the server")};
    if (PQenterPipelineMode(conn) != 1) return {nullptr, QString::fromUtf8(PQerrorMessage(conn)).trimmed()};
    // A statement libpq refuses to send (too many values) ends the list there; those before it still run
    // and are answered, so that the connection leaves pipeline mode and a transaction they began is seen.
    int queued = 0;
    while (queued < statements.size() && fSend(conn, fNumberedPlaceholders(statements.at(queued).sql),
                                               Parameters(statements.at(queued).values)))
        ++queued;
    const auto notSent = [conn] {
        const QString error = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        return PgResult(nullptr,
                        error.isEmpty() ? QStringLiteral("the statements could not be sent") : error);
    };
    PgResult failure = queued < statements.size() ? notSent() : PgResult();
    const bool sent = PQpipelineSync(conn) == 1;
    if (!sent && failure.ok()) failure = notSent();
    PgResult outcome;
    // Each statement gives its results and then a null; those skipped after a failure come as aborted.
    for (int command = 0; sent && command < queued; ++command)
        while (PGresult *result = PQgetResult(conn)) {
            if (PQresultStatus(result) == PGRES_PIPELINE_ABORTED) {
                PQclear(result);
                continue;
            }
            const bool rolledBack = statements.at(command).sql == QLatin1String("COMMIT") &&
                                    qstrcmp(PQcmdStatus(result), "ROLLBACK") == 0;
            PgResult one = rolledBack ? PgResult(result, QStringLiteral("the transaction was rolled back"))
                                      : fResult(conn, result);
            if (!failure.ok()) continue;
            if (!one.ok())
                failure = std::move(one);
            else if (command == kept)
                outcome = std::move(one);
        }
    // The end of the pipeline.
    for (int tries = 0; sent && tries < 3; ++tries) {
        PGresult *result = PQgetResult(conn);
        const bool end = result && PQresultStatus(result) == PGRES_PIPELINE_SYNC;
        PQclear(result);
        if (end) break;
    }
    PQexitPipelineMode(conn);
    return failure.ok() ? std::move(outcome) : std::move(failure);
}

PgResult fExecParamsUnderSavepoint(const QSqlDatabase &db, const QString &savepoint, const QString &sql,
                                   const QVariantList &values)
{
    PgResult outcome = fExecPipeline(db,
                                     {{QStringLiteral("SAVEPOINT ") + savepoint},
                                      {sql, values},
                                      {QStringLiteral("RELEASE SAVEPOINT ") + savepoint}},
                                     1);
    // Released too: a caller that runs many failing statements in one transaction nests no savepoints.
    if (!outcome.ok())
        fExecText(db, QStringLiteral("ROLLBACK TO SAVEPOINT %1; RELEASE SAVEPOINT %1").arg(savepoint));
    return outcome;
}

QString fExecScript(const QSqlDatabase &db, const QString &sql)
{
    return fExecText(db, sql).error();
}
