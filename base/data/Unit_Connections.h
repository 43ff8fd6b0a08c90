#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <utility>

// Names of the program's database connections; each is one named Qt SQL connection.
namespace Connection {
inline const QString Main = QStringLiteral("ADOConnection_Main");
// A separate server session on the main database, for work that must stay outside the user's transaction.
inline const QString Tunnel = QStringLiteral("ADOConnection_Tunnel");
inline const QString AttachLog = QStringLiteral("ADOConnection_Attach_Log");
inline const QString Report = QStringLiteral("ADOConnection_Report");
inline const QString Master = QStringLiteral("ADOConnection_Master");
inline const QString Default = QStringLiteral("ADOConnection_Default");
inline const QString FireDac = QStringLiteral("FDConnection1");
} // namespace Connection

// Where one connection goes. ServerName is a socket folder ("/run/..."), a host, or "host:port" /
// "host,port". There is no password here: the server takes it from the password file (~/.pgpass) or peer
// authentication, or it is the one the user typed at log-in (Password, never stored). SslMode is libpq's
// sslmode over TCP: empty for verify-full (the server's certificate checked against ~/.postgresql/root.crt
// and its name), else verify-ca or require; a connection without TLS is refused (a computer that needs none
// uses the server's Unix socket instead). A socket folder takes no TLS and ignores it.
struct ConnectionTarget
{
    QString ServerName;
    QString DataBaseName;
    QString UserName;
    QString Password;
    QString SslMode;
};

// The sslmode values a connection over TCP may take.
inline const QStringList AllowedSslModes{QStringLiteral("verify-full"), QStringLiteral("verify-ca"),
                                         QStringLiteral("require")};

// (Re)opens the named connection; returns the server's error text, empty on success.
QString fOpenConnection(const QString &name, const ConnectionTarget &target);
// Opens several connections at once, each on a thread of its own (the server's handshake is most of the
// wait), and hands them to the calling thread; one that exists already is reopened in turn. Returns the
// server's error text of each, in order, empty on success.
QStringList fOpenConnections(const QList<std::pair<QString, ConnectionTarget>> &connections);
// Closes and forgets the named connection.
void pRemoveConnection(const QString &name);
// The target an open connection was made with (password left out).
ConnectionTarget fConnectionTarget(const QString &name);
// The SCRAM verifier of a password, the form in which the server keeps a role's password, made here with
// the server's parameters of the open connection name: a new password reaches the server, and so its
// statement texts and logs, only in this form. Empty when the connection is not open.
QString fPasswordVerifier(const QString &name, const QString &password);

enum class TransactionState
{
    None,
    Open,
    Failed,
    Broken
};
// What the server says of the connection's transaction: none, open, aborted by a failed statement,
// or no working connection at all.
TransactionState fTransactionState(const QSqlDatabase &db);

// libpq's handle of an open connection; null when it is not one of the server's.
typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;
PGconn *pgConnection(const QSqlDatabase &db);

// The outcome of statements sent straight through libpq; owns the server's result.
class PgResult
{
public:
    PgResult() = default;
    PgResult(PGresult *result, const QString &error) : m_result(result), m_error(error) {}
    PgResult(PgResult &&other) noexcept;
    PgResult &operator=(PgResult &&other) noexcept;
    ~PgResult();
    bool ok() const { return m_error.isEmpty(); }
    // The server's text of a failure; empty on success.
    const QString &error() const { return m_error; }
    // Of a failure: the SQLSTATE code and the server's detail text (empty when it gave none).
    QString sqlState() const;
    QString errorDetail() const;
    int rows() const;
    // The value as the server writes it; empty for NULL.
    QString text(int row, int column) const;

private:
    PGresult *m_result = nullptr;
    QString m_error;
};

// True when libpq may take the connection: it is the server's and no other statement is still running on it
// (a query walking its rows one at a time keeps it busy).
bool fLibpqReady(const QSqlDatabase &db);
// Runs a text of one or more statements as one message (one implicit transaction when none is open).
PgResult fExecText(const QSqlDatabase &db, const QString &sql);
// Runs one statement with its values as parameters ("?" marks them), as one unnamed execution: a single
// round trip, no statement kept on the server. Byte arrays go as binary bytea, nulls as NULL, the rest as
// text that the server reads as the type the statement gives the place.
PgResult fExecParams(const QSqlDatabase &db, const QString &sql, const QVariantList &values);

// One statement of a pipeline: its text ("?" marks its values) and its values.
struct PgStatement
{
    QString sql;
    QVariantList values = {};
};
// Sends the statements in order in one round trip (libpq's pipeline mode); after a failure the server skips
// the rest. The outcome is the first failure, else the result of the statement at kept. A COMMIT that the
// server turned into a rollback counts as a failure.
PgResult fExecPipeline(const QSqlDatabase &db, const QList<PgStatement> &statements, int kept);

// The same between a savepoint and its release, sent with it in one round trip; on failure the transaction
// goes back to the savepoint (a second one) and goes on.
PgResult fExecParamsUnderSavepoint(const QSqlDatabase &db, const QString &savepoint, const QString &sql,
                                   const QVariantList &values);

// Runs a text of one or more statements straight through libpq and returns the server's error text, empty
// on success. Qt reports only the first statement's outcome of such a text, so a failure further down would
// pass for success.
QString fExecScript(const QSqlDatabase &db, const QString &sql);
