#include "data/Unit_Sql.h"

#include "data/Services.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <QStringList>

namespace {
thread_local QString lastError;
thread_local QString lastState;
const QString Savepoint = QStringLiteral("tarvanel_statement");
// Connections whose open transaction is a WholeTransaction, with how many guards hold each.
thread_local QHash<QString, int> wholeTransactions;

bool fail(const QString &message, const QString &state = {})
{
    lastError = message;
    lastState = state;
    return false;
}

bool failed(const QSqlQuery &query)
{
    const QString text = query.lastError().text();
    // A connection the server dropped is closed by Qt without an error text of its own.
    return fail(text.trimmed().isEmpty() ? QStringLiteral("the connection to the server was lost") : text,
                query.lastError().nativeErrorCode());
}

// True when the text holds a further statement after a ";" (outside quotes and comments).
bool fManyStatements(const QString &sql)
{
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'$') {
            const qsizetype close = sql.indexOf(u'$', i + 1);
            const QString tag = close > i ? sql.mid(i, close - i + 1) : QString();
            const qsizetype end = tag.isEmpty() ? -1 : sql.indexOf(tag, close + 1);
            if (end > 0) i = end + tag.size() - 1;
        } else if (c == u'-' && sql.mid(i, 2) == QLatin1String("--")) {
            const qsizetype eol = sql.indexOf(u'\n', i);
            i = eol < 0 ? sql.size() : eol;
        } else if (c == u';' && !sql.mid(i + 1).trimmed().isEmpty()) {
            return true;
        }
    }
    return false;
}

bool execOnce(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    if (values.isEmpty()) return query.exec(sql) || failed(query);
    if (!query.prepare(sql)) return failed(query);
    for (const QVariant &v : values)
        query.addBindValue(v);
    return query.exec() || failed(query);
}

void execControl(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    q.exec(sql);
}

// Per-call queries: forward only, so rows are not kept twice.
QSqlQuery newQuery(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    return q;
}

QString unhashed(const QString &name)
{
    QString n = name.trimmed();
    while (n.startsWith(u'#'))
        n.remove(0, 1);
    if (n.startsWith(QLatin1String("TempDb.."), Qt::CaseInsensitive)) n.remove(0, 8);
    return n;
}
} // namespace

QSqlDatabase fDatabaseFor(const QString &database)
{
    const bool master = database.compare(QLatin1String("master"), Qt::CaseInsensitive) == 0;
    return QSqlDatabase::database(master ? Connection::Master : Connection::Main, false);
}

QString fQuoted(const QString &value)
{
    if (value.isNull()) return QStringLiteral("NULL");
    // An escape string reads the same whatever the server's standard_conforming_strings: with it off, a
    // plain literal takes a backslash as an escape, so a typed \' would end it.
    QString v = value;
    v.replace(u'\\', QLatin1String("\\\\")).replace(u'\'', QLatin1String("''"));
    return QLatin1String("E'") + v + u'\'';
}

QString fInlinedValues(const QString &sql, const QVariantList &values)
{
    QString out;
    out.reserve(sql.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        const auto skipTo = [&](const QString &end) {
            const qsizetype stop = sql.indexOf(end, i + 1);
            const qsizetype last = stop < 0 ? sql.size() : stop + end.size();
            out += QStringView(sql).mid(i, last - i);
            i = last - 1;
        };
        if (c == u'\'' || c == u'"') {
            skipTo(QString(c)); // a doubled quote is two quoted pieces in a row
        } else if (c == u'-' && sql.mid(i, 2) == QLatin1String("--")) {
            skipTo(QStringLiteral("\n"));
        } else if (c == u'/' && sql.mid(i, 2) == QLatin1String("/*")) {
            skipTo(QStringLiteral("*/"));
        } else if (c == u'?' && next < values.size()) {
            const QVariant &v = values.at(next++);
            out += v.isNull() ? QStringLiteral("NULL") : fQuoted(v.toString());
        } else {
            out += c;
        }
    }
    return out;
}

QString fContainsPattern(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar c : text) {
        if (c == u'!' || c == u'%' || c == u'_') escaped += u'!';
        escaped += c;
    }
    return u'%' + escaped + u'%';
}

QString fQuotedIdent(const QString &name)
{
    QStringList parts = name.split(u'.');
    for (QString &p : parts) {
        p = p.trimmed();
        if (p.startsWith(u'[') && p.endsWith(u']')) p = p.mid(1, p.size() - 2);
        p.replace(u'"', QLatin1String("\"\""));
        p = u'"' + p.toLower() + u'"';
    }
    return parts.join(u'.');
}

QString fLastSqlError()
{
    return lastError;
}

WholeTransaction::WholeTransaction(const QSqlDatabase &db) : m_connection(db.connectionName())
{
    ++wholeTransactions[m_connection];
}

WholeTransaction::~WholeTransaction()
{
    if (--wholeTransactions[m_connection] <= 0) wholeTransactions.remove(m_connection);
}

namespace {
const QString releaseStatementSavepoint = QStringLiteral("RELEASE SAVEPOINT tarvanel_statement");
// Released too: a caller that runs many failing statements in one transaction nests no savepoints.
const QString undoStatementSavepoint =
    QStringLiteral("ROLLBACK TO SAVEPOINT tarvanel_statement; RELEASE SAVEPOINT tarvanel_statement");

// Inside an open transaction, unless it is a whole one, a statement runs under a savepoint of its own.
bool fGuarded(const QSqlDatabase &db)
{
    return fTransactionState(db) == TransactionState::Open &&
           !wholeTransactions.contains(db.connectionName());
}
} // namespace

bool fRunCommand(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    if (!db.isOpen()) return fail(QStringLiteral("connection %1 is not open").arg(db.connectionName()));
    if (!fLibpqReady(db)) {
        QSqlQuery q = newQuery(db);
        return fRunStatement(q, db, sql, values);
    }
    const bool guarded = fGuarded(db);
    if (guarded && !values.isEmpty()) {
        const PgResult result = fExecParamsUnderSavepoint(db, Savepoint, sql, values);
        return result.ok() || fail(result.error(), result.sqlState());
    }
    if (guarded) fExecText(db, QStringLiteral("SAVEPOINT tarvanel_statement"));
    // A text without values goes as it stands, also several statements, whose every outcome counts.
    const PgResult result = values.isEmpty() ? fExecText(db, sql) : fExecParams(db, sql, values);
    if (guarded) fExecText(db, result.ok() ? releaseStatementSavepoint : undoStatementSavepoint);
    return result.ok() || fail(result.error(), result.sqlState());
}

void pInsertRows(const QString &table, const QStringList &columns, const QList<QVariantList> &rows,
                 const QSqlDatabase &db)
{
    if (rows.isEmpty()) return;
    QStringList names;
    for (const QString &c : columns)
        names << fQuotedIdent(c);
    const QString head =
        QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(fQuotedIdent(table), names.join(u','));
    const QString row = u'(' + QStringList(columns.size(), QStringLiteral("?")).join(u',') + u')';
    // The server takes at most 65,535 values a statement.
    const qsizetype perStatement = std::max<qsizetype>(1, 65535 / std::max<qsizetype>(1, columns.size()));
    for (qsizetype first = 0; first < rows.size(); first += perStatement) {
        const qsizetype count = std::min(perStatement, rows.size() - first);
        QVariantList values;
        values.reserve(count * columns.size());
        for (qsizetype r = first; r < first + count; ++r) {
            if (rows.at(r).size() != columns.size())
                throw SqlError(QStringLiteral("InsertRows: row %1 has %2 values for %3 columns")
                                   .arg(r + 1)
                                   .arg(rows.at(r).size())
                                   .arg(columns.size()));
            values += rows.at(r);
        }
        if (!fRunCommand(db, head + QStringList(count, row).join(u','), values))
            throw SqlError(lastError, lastState);
    }
}

bool fRunStatement(QSqlQuery &query, const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    if (!db.isOpen()) return fail(QStringLiteral("connection %1 is not open").arg(db.connectionName()));
    const bool guarded = fGuarded(db);
    if (guarded) execControl(db, QStringLiteral("SAVEPOINT tarvanel_statement"));
    bool ok;
    if (values.isEmpty() && fManyStatements(sql)) {
        // Qt reports only the first statement of a longer text: such a text runs through libpq, without
        // a result set for the caller.
        const QString error = fExecScript(db, sql);
        ok = error.isEmpty() || fail(error);
    } else {
        ok = execOnce(query, sql, values);
    }
    if (guarded) execControl(db, ok ? releaseStatementSavepoint : undoStatementSavepoint);
    return ok;
}

QStringList fParseTextArray(const QString &text)
{
    QStringList items;
    if (text.size() < 2) return items;
    QString current;
    bool quoted = false, wasQuoted = false;
    for (qsizetype i = 1; i < text.size() - 1; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'\\' && i + 1 < text.size() - 1)
                current += text.at(++i);
            else if (c == u'"')
                quoted = false;
            else
                current += c;
        } else if (c == u'"') {
            quoted = wasQuoted = true;
        } else if (c == u',') {
            items << (!wasQuoted && current == QLatin1String("NULL") ? QString() : current);
            current.clear();
            wasQuoted = false;
        } else {
            current += c;
        }
    }
    items << (!wasQuoted && current == QLatin1String("NULL") ? QString() : current);
    return items;
}

QVariant fSqlTextArray(const QStringList &items)
{
    if (items.isEmpty()) return QVariant(QMetaType(QMetaType::QString));
    QStringList quoted;
    for (QString item : items)
        quoted << u'"' + item.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")) +
                      u'"';
    return QString(u'{' + quoted.join(u',') + u'}');
}

QString fSqlIntArray(const QList<int> &items)
{
    QStringList texts;
    for (int item : items)
        texts << QString::number(item);
    return u'{' + texts.join(u',') + u'}';
}

KeyNames fKeyNames(const QString &sql, const QVariantList &values)
{
    KeyNames rows;
    QSqlQuery q = fOpenQuery(sql, values);
    while (q.next())
        rows.append({q.value(0), q.value(1).toString()});
    return rows;
}

IdNames fIdNames(const QString &sql, const QVariantList &values)
{
    IdNames rows;
    QSqlQuery q = fOpenQuery(sql, values);
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString()});
    return rows;
}

QSqlQuery fOpenQuery(const QString &sql, const QVariantList &values, const QSqlDatabase &db)
{
    // Not forward-only: a streaming query loses its unread rows when its caller runs another statement
    // on the same connection while walking them.
    QSqlQuery q(db);
    if (!fRunStatement(q, db, sql, values)) throw SqlError(lastError, lastState);
    return q;
}

void pExecSQL(const QString &sql, const QVariantList &values, const QString &database)
{
    if (!fRunCommand(fDatabaseFor(database), sql, values)) throw SqlError(lastError, lastState);
}

bool fExecSQL(const QString &sql, const QVariantList &values, const QString &database)
{
    return fRunCommand(fDatabaseFor(database), sql, values);
}

bool fExecSQLReport(const QString &sql, const QVariantList &values)
{
    return fRunCommand(QSqlDatabase::database(Connection::Report, false), sql, values);
}

QString fSqlValue(const QString &sql, const QVariantList &values, const QString &database)
{
    const QSqlDatabase db = fDatabaseFor(database);
    QSqlQuery q = newQuery(db);
    if (!fRunStatement(q, db, sql, values)) return QStringLiteral("0");
    if (!q.isSelect()) // a statement without a result set fails as a read
        return fail(QStringLiteral("statement returned no result set")), QStringLiteral("0");
    if (!q.next()) return QString();
    const QVariant v = q.value(0);
    return v.isNull() ? QString() : v.toString();
}

bool fSqlIsEmpty(const QString &sql, const QVariantList &values, const QString &database)
{
    const QSqlDatabase db = fDatabaseFor(database);
    QSqlQuery q = newQuery(db);
    if (!fRunStatement(q, db, sql, values) || !q.isSelect()) return true;
    return !q.next();
}

int fSqlRecordCount(const QString &sql, const QVariantList &values)
{
    if (!Session.SharedQuery) return fail(QStringLiteral("SharedQuery does not exist")), 0;
    QSqlQuery &q = *Session.SharedQuery;
    if (!fRunStatement(q, fDatabaseFor({}), sql, values) || !q.isSelect()) return 0;
    return std::max(q.size(), 0);
}

void pCreateQuery(std::unique_ptr<QSqlQuery> &query)
{
    // Statements run without a time-out: the server's statement_timeout is left at 0.
    query = std::make_unique<QSqlQuery>(fDatabaseFor({}));
}

// The server never reads uncommitted rows, and its readers are never blocked by writers, which is
// what report queries asked for; so the prefix is empty.
QString fReadUncommitted()
{
    return QString();
}

QString fSelectOne()
{
    return QStringLiteral("Select 1");
}

bool fColumnExists(const QString &table, const QString &column, const QString &schema)
{
    QString sql =
        QStringLiteral("SELECT 1 FROM information_schema.columns WHERE lower(table_name) = lower(?)");
    QVariantList values{unhashed(table)};
    if (!column.isEmpty()) {
        sql += QLatin1String(" AND lower(column_name) = lower(?)");
        values << column;
    }
    if (!schema.isEmpty()) {
        sql += QLatin1String(" AND lower(table_schema) = lower(?)");
        values << schema;
    }
    return !fSqlIsEmpty(sql, values);
}

// Global temporary tables are unlogged tables here, one-connection ones temporary tables of the session.
bool fTempColumnExists(const QString &table, const QString &column)
{
    QString sql = QStringLiteral("SELECT 1 FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid AND "
                                 "a.attnum > 0 AND NOT a.attisdropped "
                                 "WHERE lower(c.relname) = lower(?) AND c.relkind IN ('r','p') "
                                 "AND (c.relnamespace = pg_my_temp_schema() OR c.relpersistence = 'u')");
    QVariantList values{unhashed(table)};
    if (!column.isEmpty()) {
        sql += QLatin1String(" AND lower(a.attname) = lower(?)");
        values << column;
    }
    return !fSqlIsEmpty(sql, values);
}

bool fTempTableExists(const QString &name)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM pg_class c WHERE lower(c.relname) = lower(?) "
                       "AND c.relkind IN ('r','p') "
                       "AND (c.relnamespace = pg_my_temp_schema() OR c.relpersistence = 'u')"),
        {unhashed(name)});
}

bool fUpdateColumn(const QString &table, const QString &column, const QString &valueSql)
{
    if (!Session.SharedQuery) return fail(QStringLiteral("SharedQuery does not exist"));
    return fRunStatement(
        *Session.SharedQuery, fDatabaseFor({}),
        QStringLiteral(" Update %1 Set %2 = %3").arg(fQuotedIdent(table), fQuotedIdent(column), valueSql));
}

QString fPrimaryColumnName(const QString &first, const QString &second)
{
    return fSqlValue(QStringLiteral("SELECT Main.Fun_GetPrimaryColumnName(?, ?)"), {first, second});
}

QString fIdentCurrent(const QString &table)
{
    if (table.isEmpty()) return QString();
    return fSqlValue(QStringLiteral("SELECT Main.Fun_IdentCurrent(?)"), {table});
}

void pTriggerOnOff(const QString &trigger, const QString &table, const QString &state)
{
    fExecSQL(QStringLiteral("SELECT dbo.SP_Main_TrigerONOFF(?, ?, ?)"), {trigger, table, state});
}

void pConvertField(const QString &table, const QString &field, const QString &keyField,
                   const QVariant &keyValue)
{
    fExecSQL(QStringLiteral("SELECT Main.SP_ConvertField(?, ?, ?, ?)"),
             {table, field, keyField, keyValue.toString()});
}

bool fValueInUse(const QString &table, const QString &columnText, const QString &schema,
                 const QString &restrictFlag, const QString &tableText, const QVariant &value,
                 const QString &condition)
{
    // Every column of every table that may refer to the value: in the schema (or, with tableText, a table
    // whose name contains it), not the table itself, a column whose name contains columnText, and not a
    // scratch table.
    const QString schemaName = schema.isEmpty() ? QStringLiteral("dbo") : schema;
    const QString ownTable = table.section(u'.', -1);
    QString find = QStringLiteral(
        "SELECT c.table_schema, c.table_name, c.column_name, "
        "c.data_type IN ('smallint', 'integer', 'bigint', 'numeric', 'real', 'double precision') "
        "FROM information_schema.columns c "
        "JOIN information_schema.tables t ON t.table_schema = c.table_schema AND t.table_name = c.table_name "
        "AND t.table_type = 'BASE TABLE' "
        "WHERE lower(c.table_name) <> lower(?) AND c.column_name ILIKE '%' || ? || '%' "
        "AND c.table_name NOT ILIKE '%temp%' "
        "AND EXISTS (SELECT 1 FROM information_schema.columns k WHERE k.table_schema = c.table_schema "
        "            AND k.table_name = c.table_name AND k.column_name = 'company') AND (");
    QVariantList findValues{ownTable, columnText};
    find += QLatin1String("(lower(c.table_schema) = lower(?)");
    findValues << schemaName;
    if (!restrictFlag.isEmpty()) {
        find += QLatin1String(" AND c.table_name ILIKE '%' || ? || '%'");
        findValues << tableText;
    }
    find += u')';
    if (!tableText.isEmpty()) {
        find += QLatin1String(" OR c.table_name ILIKE '%' || ? || '%'");
        findValues << tableText;
    }
    find += u')';
    QSqlQuery columns;
    try {
        columns = fOpenQuery(find, findValues);
    } catch (const SqlError &) {
        return true;
    }
    // Numbers compare as numbers of any width; a value that is no number cannot be in a numeric column.
    // Other columns take the value in their own type.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[-+]?(\d+\.?\d*|\.\d+)\s*$)"));
    const QString text = value.toString();
    const bool isNumber = number.match(text).hasMatch();
    QStringList probes;
    QVariantList values;
    while (columns.next()) {
        const bool numeric = columns.value(3).toBool();
        if (numeric && !isNumber) continue;
        QString probe =
            QStringLiteral("SELECT 1 FROM %1.%2 WHERE Company = ? AND %3 = %4")
                .arg(fQuotedIdent(columns.value(0).toString()), fQuotedIdent(columns.value(1).toString()),
                     fQuotedIdent(columns.value(2).toString()),
                     numeric ? QStringLiteral("CAST(? AS numeric)") : QStringLiteral("?"));
        if (!condition.trimmed().isEmpty()) probe += QLatin1String(" AND (") + condition + u')';
        probes << u'(' + probe + QLatin1String(" LIMIT 1)");
        values << Session.CompanyCode << text;
    }
    if (probes.isEmpty()) return false;
    try {
        QSqlQuery used = fOpenQuery(
            QStringLiteral("SELECT EXISTS (") + probes.join(QLatin1String(" UNION ALL ")) + u')', values);
        return used.next() && used.value(0).toBool();
    } catch (const SqlError &) {
        return true;
    }
}

QList<MacroChoice> fMacroChoices(const QString &sql, const QVariantList &values)
{
    QList<MacroChoice> choices;
    QSqlQuery query = fOpenQuery(sql, values);
    while (query.next())
        choices << MacroChoice{query.value(0).toInt(), query.value(1).toString(), query.value(2).toString()};
    return choices;
}
