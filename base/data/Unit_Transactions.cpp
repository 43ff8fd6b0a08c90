#include "data/Unit_Transactions.h"

#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"

#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace {
QSqlDatabase mainDb()
{
    return fDatabaseFor({});
}

QSqlDatabase tunnelDb()
{
    return QSqlDatabase::database(Connection::Tunnel, false);
}

QSqlQuery &fSharedQuery(const QString &sql, const QVariantList &values = {})
{
    if (!Session.SharedQuery) throw SqlError(QStringLiteral("SharedQuery does not exist"));
    if (!fRunStatement(*Session.SharedQuery, mainDb(), sql, values)) throw SqlError(fLastSqlError());
    return *Session.SharedQuery;
}

struct ServerRange
{
    qint64 low = 0;
    qint64 high = 0;
    bool active() const { return low > 0 && high > 0; }
};

// The key range of this server when the database is replicated and the range is switched on.
ServerRange fActiveServerRange()
{
    if (!fColumnExists(QStringLiteral("Tbl_DefineServer"), {}, QStringLiteral("Rep"))) return {};
    QSqlQuery &q = fSharedQuery(QStringLiteral("SELECT LowID, HighID FROM Rep.Tbl_DefineServer"
                                               " WHERE Company = ? AND Self = 1 AND Active = 1"
                                               " ORDER BY RecNo LIMIT 1"),
                                {Session.CompanyCode});
    if (!q.next()) return {};
    return {q.value(0).toLongLong(), q.value(1).toLongLong()};
}

// The server's text, without the state that Qt appends to it, else Qt's own.
QString fDescription(const QSqlError &error)
{
    QString text = error.databaseText();
    text.remove(u'(' + error.nativeErrorCode() + u')');
    text = text.trimmed();
    return text.isEmpty() ? error.driverText() : text;
}

void pExec(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) throw SqlError(q.lastError().text());
}

const QString QuickCommit = QStringLiteral("SET LOCAL synchronous_commit = off");

// Begins the outermost transaction of db. Its commit will be seen by others, and let go of its locks (a
// document number's above all, which the next saver waits for), without waiting for the disk; set at the
// start, so that no step of the commit waits for this client.
void pBeginOpenTransaction(QSqlDatabase db)
{
    if (!db.transaction()) throw SqlError(db.lastError().text());
    pExec(db, QuickCommit);
}

const QString DurableCommit = QStringLiteral("SELECT pg_logical_emit_message(true, 'tarvanel', 'commit')");

// Commits the outermost transaction of db. Without an open transaction the server would report a commit
// of nothing as done; a transaction aborted by a failed statement is rolled back by the commit, which Qt
// reports as a failure. The caller hears of the commit only once the disk holds it: a statement that
// writes the log and commits waiting for the disk flushes the log up to itself, and so past the commit.
// Were the server to fall in between, the commit would be lost with everything written after it, never
// reported as done.
void pCommitOpenTransaction(QSqlDatabase db)
{
    const TransactionState state = fTransactionState(db);
    if (state != TransactionState::Open && state != TransactionState::Failed)
        throw SqlError(QStringLiteral("CommitTrans: the connection has no open transaction"));
    if (!db.commit()) throw SqlError(db.lastError().text());
    pExec(db, DurableCommit);
}

// Scopes end in the reverse order of their start, so a running number names each one apart.
QString fScopeName()
{
    static std::atomic<quint64> counter = 0;
    return QStringLiteral("tarvanel_scope_%1").arg(++counter);
}

// Rolls back the transaction of db when one is open; false when there was none.
bool fRollbackOpenTransaction(QSqlDatabase db)
{
    const TransactionState state = fTransactionState(db);
    if (state != TransactionState::Open && state != TransactionState::Failed) return false;
    db.rollback();
    return true;
}

// A savepoint statement of the scopes; their names are made here from a counter, never from outside.
QString fSavepointStep(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    return q.exec(sql) ? QString() : q.lastError().text();
}

bool fHasTransferRow(int isMaster)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Clr.Tbl_TransferData WHERE Company = ? AND IsMaster = ?"),
        {Session.CompanyCode, isMaster});
}
} // namespace

TransactionScope::TransactionScope() : TransactionScope(mainDb()) {}

TransactionScope::TransactionScope(const QSqlDatabase &db) : m_db(db)
{
    switch (fTransactionState(m_db)) {
    case TransactionState::None:
        pBeginOpenTransaction(m_db);
        return;
    case TransactionState::Open: {
        m_savepoint = fScopeName();
        if (const QString error = fSavepointStep(m_db, QStringLiteral("SAVEPOINT ") + m_savepoint);
            !error.isEmpty())
            throw SqlError(error);
        return;
    }
    case TransactionState::Failed:
        throw SqlError(QStringLiteral("the connection's transaction was aborted by a failed statement"));
    case TransactionState::Broken:
        break;
    }
    throw SqlError(QStringLiteral("connection %1 is not working").arg(m_db.connectionName()));
}

TransactionScope::~TransactionScope()
{
    if (m_done) return;
    if (m_savepoint.isEmpty()) {
        fRollbackOpenTransaction(m_db);
        return;
    }
    // Back to where the scope began, which also clears an abort the scope's own work caused; an enclosing
    // transaction that has already ended leaves nothing to undo.
    if (fSavepointStep(m_db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint).isEmpty())
        fSavepointStep(m_db, QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
}

void TransactionScope::commit()
{
    if (m_done) throw SqlError(QStringLiteral("the transaction scope has already been committed"));
    if (m_savepoint.isEmpty()) {
        pCommitOpenTransaction(m_db);
    } else if (const QString error = fSavepointStep(m_db, QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
               !error.isEmpty()) {
        throw SqlError(error);
    }
    m_done = true;
}

PgResult fExecCommitted(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    switch (fTransactionState(db)) {
    case TransactionState::None: {
        // What pBeginOpenTransaction and pCommitOpenTransaction send, in one message.
        PgResult outcome = fExecPipeline(db,
                                         {{QStringLiteral("BEGIN")},
                                          {QuickCommit},
                                          {sql, values},
                                          {QStringLiteral("COMMIT")},
                                          {DurableCommit}},
                                         2);
        if (!outcome.ok()) fRollbackOpenTransaction(db);
        return outcome;
    }
    case TransactionState::Open: {
        return fExecParamsUnderSavepoint(db, fScopeName(), sql, values);
    }
    case TransactionState::Failed:
        return {nullptr, QStringLiteral("the connection's transaction was aborted by a failed statement")};
    case TransactionState::Broken:
        break;
    }
    return {nullptr, QStringLiteral("connection %1 is not working").arg(db.connectionName())};
}

void pBeginTrans(bool Active, const QString &Schema, const QString &Table)
{
    if (!Active) return;
    pManageDuplicatePK(Schema, Table);
    QSqlDatabase db = mainDb();
    // The server would only warn and carry on in the open transaction; one at a time is the rule.
    const TransactionState state = fTransactionState(db);
    if (state == TransactionState::Open || state == TransactionState::Failed)
        throw SqlError(QStringLiteral("BeginTrans: a transaction is already open on the main connection"));
    pBeginOpenTransaction(db);
}

void pCommitTrans(bool Active)
{
    if (!Active) return;
    pCommitOpenTransaction(mainDb());
}

void pRollbackTrans(bool Active)
{
    if (!Active) return;
    const QSqlDatabase db = mainDb();
    if (fRollbackOpenTransaction(db)) return;
    // Qt keeps the connection's last error only, and forgets it with a lost connection.
    const QSqlError error = db.lastError();
    if (error.type() == QSqlError::NoError) return;
    fMyMessageDlg(QStringLiteral("RollbackTrans :: ") + fDescription(error) + u' ' + error.nativeErrorCode() +
                      QStringLiteral(" Count : 1"),
                  MsgDlgType::Custom, {MsgDlgBtn::OK});
}

// On the tunnel, like the keys: the counter row is locked only for this statement, never for the length
// of a user's transaction.
void pManageDuplicatePK(const QString &Schema, const QString &Table)
{
    if (Table.isEmpty()) return;
    QSqlQuery q(tunnelDb());
    fRunStatement(q, tunnelDb(), QStringLiteral("SELECT dbo.ManageDuplicatePK(?, ?, ?)"),
                  {Session.CompanyCode, Schema, Table});
}

int fTakeKeys(const QSqlDatabase &db, int Company, const QString &Schema, const QString &Table, int Count)
{
    QString sql = QStringLiteral("SELECT Main.SP_GeneratePK(%1, %2, %3, %4)")
                      .arg(Company)
                      .arg(fQuoted(Schema), fQuoted(Table))
                      .arg(Count);
    // A step of the counter that commits on its own need not wait for the disk: a row written with one of
    // its keys commits durably later, and that flush carries the counter's step, which came first. One
    // text, so the setting and the step share their implicit transaction and nothing else.
    if (fTransactionState(db) == TransactionState::None)
        sql.prepend(QStringLiteral("SET LOCAL synchronous_commit = off; "));
    const PgResult result = fExecText(db, sql);
    if (!result.ok()) throw SqlError(result.error());
    return result.text(0, 0).toInt();
}

int fGeneratePK(const QString &Schema, const QString &Table, int Count)
{
    return fTakeKeys(tunnelDb(), Session.CompanyCode, Schema, Table, Count);
}

namespace {
// One lock per company and field for everyone who numbers it, on any connection.
const QString FieldLockSql = QStringLiteral("SELECT pg_advisory_xact_lock(?, hashtext(lower(?)))");

// Codes may be kept as numbers or as text; null and blank count as 0.
QString fMaxFieldSql(const QString &Table, const QString &Field)
{
    return QStringLiteral("SELECT trunc(max(coalesce(nullif(btrim(%1::text), ''), '0')::numeric))::bigint"
                          " FROM %2 WHERE Company = ?")
        .arg(fQuotedIdent(Field), fQuotedIdent(Table));
}
} // namespace

qint64 fNextFieldValue(const QString &Table, const QString &Field, const QString &Condition,
                       bool UseServerRange)
{
    const ServerRange range = UseServerRange ? fActiveServerRange() : ServerRange{};
    // Two savers must not both take the same value: inside a transaction the lock is held until it ends,
    // and the maximum is read after it is granted, by a statement of its own that sees what the one
    // before committed.
    if (fTransactionState(mainDb()) == TransactionState::Open)
        fSharedQuery(FieldLockSql, {Session.CompanyCode, QString(Table + u'.' + Field)});
    QString sql = fMaxFieldSql(Table, Field);
    // Only this server's rows count, whatever the field.
    if (range.active())
        sql += QStringLiteral("\n AND RecNo::bigint BETWEEN %1 AND %2").arg(range.low).arg(range.high);
    sql += u'\n' + Condition;
    QSqlQuery &q = fSharedQuery(sql, {Session.CompanyCode});
    qint64 value = (q.next() ? q.value(0).toLongLong() : 0) + 1;
    if (range.active() && Field.contains(QLatin1String("RecNo"))) {
        if (value < range.low) value = range.low;
        if (value > range.high) {
            pMsgError(QStringLiteral("سریال بزرگتر از سریال پایان است."));
            throw ActionAborted();
        }
    }
    return value;
}

qint64 fNextFieldValueOn(const QSqlDatabase &db, int Company, const QString &Table, const QString &Field,
                         const QString &Condition)
{
    if (fTransactionState(db) != TransactionState::Open)
        throw SqlError(QStringLiteral("NextFieldValue: the connection has no open transaction"));
    const PgResult lock = fExecParams(db, FieldLockSql, {Company, QString(Table + u'.' + Field)});
    if (!lock.ok()) throw SqlError(lock.error());
    const PgResult max = fExecParams(db, fMaxFieldSql(Table, Field) + u'\n' + Condition, {Company});
    if (!max.ok()) throw SqlError(max.error());
    return (max.rows() > 0 ? max.text(0, 0).toLongLong() : 0) + 1;
}

void pAddLogData(const QString &TableName, const QString &SchemaName, const QString &RunScript, int IndexTrg)
{
    QSqlQuery publishers = fOpenQuery(
        QStringLiteral("SELECT DISTINCT P.PublisherCode"
                       " FROM Rep.Tbl_DefinePublisher P"
                       " JOIN Rep.Tbl_TablePublisher T ON T.Company = P.Company AND T.RefPublisher = P.RecNo"
                       " WHERE P.Company = ?"
                       " AND T.RefTable = (SELECT D.RecNo FROM Main.Tbl_DicTable D"
                       "                    WHERE lower(D.SchemaName || '.' || D.TableName) = lower(?)"
                       "                    ORDER BY D.RecNo LIMIT 1)"
                       " ORDER BY 1"),
        {Session.CompanyCode, QString(SchemaName + u'.' + TableName)});
    QList<int> codes;
    while (publishers.next())
        codes << publishers.value(0).toInt();
    if (codes.isEmpty()) return;
    const QString serverCode = fServerCode();
    if (serverCode.isEmpty())
        throw SqlError(QStringLiteral("AddLogData: this server is not defined in Rep.Tbl_DefineServer"));
    for (const int publisher : codes) {
        // Every part of the name is a number read from the server.
        const QString logTable = QStringLiteral("Tbl_LogData_%1_%2_%3")
                                     .arg(serverCode.toInt())
                                     .arg(Session.CompanyCode)
                                     .arg(publisher);
        // From the counter, so that two savers never write the same RecNo.
        const int recNo = fGeneratePK(QStringLiteral("Rep"), logTable);
        pExecSQL(QStringLiteral("INSERT INTO %1 (RecNo, RefRecNo, ServerCode, PublisherCode, SchemaName, "
                                "TableName, CreateDate, IndexTrg, RunScript) "
                                "VALUES (?, 0, ?, ?, ?, ?, localtimestamp, ?, ?)")
                     .arg(fQuotedIdent(QStringLiteral("Rep.") + logTable)),
                 {recNo, serverCode.toInt(), publisher, SchemaName, TableName, IndexTrg, RunScript});
    }
}

QString fServerCode()
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT ServerCode FROM Rep.Tbl_DefineServer"
                                            " WHERE Company = ? AND Self = 1 ORDER BY RecNo LIMIT 1"),
                             {Session.CompanyCode});
    return q.next() ? q.value(0).toString() : QString();
}

bool fTransferMaster()
{
    return fHasTransferRow(1);
}

bool fTransferBranch()
{
    return fHasTransferRow(0);
}
