#pragma once

// Transactions of the main connection, new keys from the server's counters, next values of numeric codes
// and the replication change log.
//
// A save takes its keys first (fGeneratePK, on the tunnel connection, so a rollback never takes a key
// back), then pBeginTrans, the writes, pCommitTrans; on an exception pRollbackTrans and pMsgSqlError.
// Active is true, or the showing state of the form, so that a form driven by another module leaves the
// transaction to its caller.

#include "data/Unit_Connections.h"

#include <QSqlDatabase>
#include <QString>
#include <exception>

// Stops the caller's action without a further message (the user has been told already). Whoever runs
// an action catches it and does nothing more.
class ActionAborted : public std::exception
{
public:
    const char *what() const noexcept override { return "action aborted"; }
};

// A unit of work on a connection that may run inside another one: the outermost scope begins a
// transaction, a scope inside an open transaction sets a savepoint. commit() keeps the work (commits, or
// releases the savepoint, so the work then stands or falls with the enclosing transaction); a scope left
// without commit(), also by an exception, undoes its own work only. A posting run from a document's save
// thus joins the save's transaction, and a failed posting leaves the save free to go on or roll back.
// Throws SqlError when the connection's transaction is aborted or lost, or the server refuses a step.
class TransactionScope
{
public:
    TransactionScope(); // on the main connection
    explicit TransactionScope(const QSqlDatabase &db);
    ~TransactionScope();
    TransactionScope(const TransactionScope &) = delete;
    TransactionScope &operator=(const TransactionScope &) = delete;

    void commit();

private:
    QSqlDatabase m_db;
    QString m_savepoint; // empty for the outermost scope
    bool m_done = false;
};

// Runs one statement as a unit of work of its own on db: with no transaction open, it is sent with its
// begin and commit in one round trip, so that a lock it takes (a voucher number's) is let go as soon as the
// server has committed, waiting for no turn of this client; inside an open transaction it runs under a
// savepoint, as a TransactionScope would. The outcome is the statement's result or the first failure, and
// after a failure nothing of the statement stays. Reported done only once the disk holds the commit.
PgResult fExecCommitted(const QSqlDatabase &db, const QString &sql, const QVariantList &values);

// Repairs the key counter of Table (when one is given), then begins a transaction on the main connection.
// Throws SqlError when a transaction is already open there.
void pBeginTrans(bool Active, const QString &Schema, const QString &Table);
// Commits the main connection's transaction; throws SqlError when there is none to commit or the server
// did not commit it.
void pCommitTrans(bool Active);
// Rolls the main connection's transaction back; when the server has already ended it, shows the
// connection's recorded error, if any.
void pRollbackTrans(bool Active);
// Brings the key counter of Table up to the largest key present; a failure is not reported.
void pManageDuplicatePK(const QString &Schema, const QString &Table);

// Count new keys of Table for the company, never handed out before, in one call: the result is the first,
// the others follow it one by one (a document takes the keys of all its lines at once). Inside this
// server's range when the database is replicated. Throws SqlError.
int fGeneratePK(const QString &Schema, const QString &Table, int Count = 1);
// The same on a connection of the caller's own (a worker thread's). Outside a transaction there, the
// counter's step commits without waiting for the disk (see the .cpp).
int fTakeKeys(const QSqlDatabase &db, int Company, const QString &Schema, const QString &Table,
              int Count = 1);

// The company's largest value of a numeric field plus 1. Table and Field are names written by the program;
// Condition is SQL text written by the program, starting with "And". With UseServerRange and an active
// range of this server, the maximum is taken over the rows whose RecNo lies in the range, and a RecNo field
// is kept inside it: a value above the range shows the standard error and throws ActionAborted. Inside a
// transaction the value stays reserved for it until it ends: a second caller waits, then sees the row
// written with it. Throws SqlError.
qint64 fNextFieldValue(const QString &Table, const QString &Field, const QString &Condition,
                       bool UseServerRange);
// The same on a connection of the caller's own (a worker thread's), for the company given, without the
// server's range; the connection must have an open transaction, which keeps the value as above.
qint64 fNextFieldValueOn(const QSqlDatabase &db, int Company, const QString &Table, const QString &Field,
                         const QString &Condition);

// Appends the script to the change log of every publisher of the table, inside the caller's transaction.
// Nothing is written for a table without publishers; any failure throws SqlError.
void pAddLogData(const QString &TableName, const QString &SchemaName, const QString &RunScript, int IndexTrg);

// The code of this server for the company; empty when it is not defined. Throws SqlError.
QString fServerCode();
// Whether the company sends master data to branches, or receives it; a failing query counts as no.
bool fTransferMaster();
bool fTransferBranch();
