#pragma once

// Running SQL on the program's connections. The routines never show a message: they return the failure
// value the caller tests ("0", False, True, 0, as each says) and keep the server's text in fLastSqlError().
// Values that come from outside the code reach SQL only as bound values ("?" placeholders) or through
// fQuoted(); numbers held in C++ integers may be formatted into the text.

#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <stdexcept>

// A failed statement, for code that runs several statements as one piece of work (saves, opens of data sets).
class SqlError : public std::runtime_error
{
public:
    explicit SqlError(const QString &message, const QString &sqlState = {})
        : std::runtime_error(message.toStdString()), text(message), state(sqlState)
    {
    }
    QString text;
    // The server's SQLSTATE of the refusal, empty when there was none (a lost connection, a fault of the
    // program's own).
    QString state;
};

// The connection a routine's Database argument selects: "master" in any letter case selects the master
// connection, anything else the main one.
QSqlDatabase fDatabaseFor(const QString &database);

// A text value as an SQL literal (E'...' with quotes and backslashes doubled; NULL for a null string).
QString fQuoted(const QString &value);
// A list as the server reads a text[] parameter ({"a","b"}), each element quoted; null for an empty list.
QVariant fSqlTextArray(const QStringList &items);
// The server's text array as it reads back ("{a,\"b c\",NULL}") as a list, a NULL element a null string.
QStringList fParseTextArray(const QString &text);
// A list as the server reads an integer[] parameter ({1,2}; {} for an empty list).
QString fSqlIntArray(const QList<int> &items);
// A statement with its values bound ("?" marks them), as a data twin hands it to a window's list, a print,
// a shared picker or a worker connection.
struct SqlStatement
{
    QString sql;
    QVariantList values;
};

// A list box's entry: a key as the server gives it and the name shown for it.
struct KeyName
{
    QVariant key;
    QString name;
};
using KeyNames = QList<KeyName>;
// The rows of a statement whose first column is a key and the second its name, in the statement's order.
// Throws SqlError.
KeyNames fKeyNames(const QString &sql, const QVariantList &values = {});
// The same for a statement whose keys are integers.
struct IdName
{
    int key = 0;
    QString name;
};
using IdNames = QList<IdName>;
IdNames fIdNames(const QString &sql, const QVariantList &values = {});
// The pattern "contains text" for "ILIKE ? ESCAPE '!'", in which a typed %, _ or ! stands for itself.
QString fContainsPattern(const QString &text);
// A name as an SQL identifier ("..." with quotes doubled); "schema.table" is quoted part by part.
QString fQuotedIdent(const QString &name);
// The statement with each "?" placeholder outside quotes and comments replaced by its value as a literal
// (fQuoted; NULL for a null value): for a statement the server cannot prepare, as EXPLAIN.
QString fInlinedValues(const QString &sql, const QVariantList &values);

// The server's message of the last failed statement run by these routines.
QString fLastSqlError();

// While one lives, the statements of db's open transaction run without a savepoint each: for a save that
// must succeed or fail whole, where a failed statement ends the transaction (its commit then fails, and
// the caller rolls back) instead of being undone alone.
class WholeTransaction
{
public:
    explicit WholeTransaction(const QSqlDatabase &db = fDatabaseFor({}));
    ~WholeTransaction();
    WholeTransaction(const WholeTransaction &) = delete;
    WholeTransaction &operator=(const WholeTransaction &) = delete;

private:
    QString m_connection;
};

// Runs sql on db; inside an open transaction under a savepoint, so that a failure undoes only this
// statement and the transaction goes on, as callers expect. Returns false on failure.
bool fRunStatement(QSqlQuery &query, const QSqlDatabase &db, const QString &sql,
                   const QVariantList &values = {});
// The same on a new forward-only query of db; throws SqlError on failure.
QSqlQuery fOpenQuery(const QString &sql, const QVariantList &values = {},
                     const QSqlDatabase &db = fDatabaseFor({}));
// Runs a statement (or, without values, a text of several) whose rows are not wanted on db, in one round
// trip (see fExecParams); inside an open
// transaction under a savepoint unless a WholeTransaction says otherwise. Returns false on failure.
bool fRunCommand(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});
// Writes rows into table's columns (names written by the program) with as few multi-row INSERTs as the
// server takes; a failure throws SqlError. The lines of a document go this way.
void pInsertRows(const QString &table, const QStringList &columns, const QList<QVariantList> &rows,
                 const QSqlDatabase &db = fDatabaseFor({}));
// Runs a statement on the main (or master) connection and throws SqlError on failure.
void pExecSQL(const QString &sql, const QVariantList &values = {}, const QString &database = {});

// One signature each, values before the database, so a braced value can never be taken for a database name.
bool fExecSQL(const QString &sql, const QVariantList &values = {}, const QString &database = {});
bool fExecSQLReport(const QString &sql, const QVariantList &values = {});
QString fSqlValue(const QString &sql, const QVariantList &values = {}, const QString &database = {});
bool fSqlIsEmpty(const QString &sql, const QVariantList &values = {}, const QString &database = {});
int fSqlRecordCount(const QString &sql, const QVariantList &values = {});
void pCreateQuery(std::unique_ptr<QSqlQuery> &query);
QString fReadUncommitted();
QString fSelectOne();

// Catalogue helpers. Names are compared without letter case: the server keeps unquoted names in lower case.
bool fColumnExists(const QString &table, const QString &column = {}, const QString &schema = {});
bool fTempColumnExists(const QString &table, const QString &column = {});
bool fTempTableExists(const QString &name);
// Sets column to the SQL expression valueSql in every row of table (both written by the program itself).
bool fUpdateColumn(const QString &table, const QString &column, const QString &valueSql);
QString fPrimaryColumnName(const QString &first, const QString &second);
QString fIdentCurrent(const QString &table);
void pTriggerOnOff(const QString &trigger, const QString &table, const QString &state);
void pConvertField(const QString &table, const QString &field, const QString &keyField,
                   const QVariant &keyValue);
// True when a table other than table still refers to value (see the algorithm in the .cpp). Each column is
// compared in its own type (a numeric 7.0000 is 7). A check that cannot be made answers true, so that
// nothing still referred to is removed; fLastSqlError() then holds the server's text.
bool fValueInUse(const QString &table, const QString &columnText, const QString &schema,
                 const QString &restrictFlag, const QString &tableText, const QVariant &value,
                 const QString &condition = {});
