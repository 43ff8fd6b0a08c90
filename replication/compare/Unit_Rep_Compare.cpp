#include "compare/Unit_Rep_Compare.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {
bool fDigests(const QString &connection, int company, int table, QMap<QString, QString> *rows, QString *error)
{
    QSqlQuery q(QSqlDatabase::database(connection));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT KeyText, RowHash FROM Rep.Fun_TableDigest(?, ?)"));
    q.addBindValue(company);
    q.addBindValue(table);
    if (!q.exec()) {
        *error = q.lastError().databaseText().section(u'\n', 0, 0);
        return false;
    }
    while (q.next())
        rows->insert(q.value(0).toString(), q.value(1).toString());
    return true;
}
// Both servers' digests matched by key: the rows apart, and how many are the same.
QList<RepDifference> fMatch(const QMap<QString, QString> &a, const QMap<QString, QString> &b, int *same)
{
    QList<RepDifference> found;
    *same = 0;
    for (auto i = a.cbegin(); i != a.cend(); ++i) {
        const auto other = b.constFind(i.key());
        if (other == b.cend())
            found.append({i.key(), RepDifference::OnlyFirst});
        else if (other.value() != i.value())
            found.append({i.key(), RepDifference::Changed});
        else
            ++*same;
    }
    for (auto i = b.cbegin(); i != b.cend(); ++i)
        if (!a.contains(i.key())) found.append({i.key(), RepDifference::OnlySecond});
    std::sort(found.begin(), found.end(),
              [](const RepDifference &x, const RepDifference &y) { return x.key < y.key; });
    return found;
}

struct TableColumns
{
    QString schema, name, title;
    QList<RepColumn> columns;
};

bool fColumns(const QString &connection, int company, QMap<int, TableColumns> *tables, QString *error)
{
    QSqlQuery q(QSqlDatabase::database(connection));
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("SELECT RefTable, SchemaName, TableName, Title, ColumnName, DataType, IsNullable "
                       "FROM Rep.Fun_CompareColumns(?)"));
    q.addBindValue(company);
    if (!q.exec()) {
        *error = q.lastError().databaseText().section(u'\n', 0, 0);
        return false;
    }
    while (q.next()) {
        TableColumns &t = (*tables)[q.value(0).toInt()];
        t.schema = q.value(1).toString();
        t.name = q.value(2).toString();
        t.title = q.value(3).toString();
        t.columns.append({q.value(4).toString(), q.value(5).toString(), q.value(6).toBool()});
    }
    return true;
}

// The column pass of one table: the first server's columns in their order, then the second's it lacks.
RepStatus fPairColumns(const QList<RepColumn> &a, const QList<RepColumn> &b, QList<RepColumnPair> *pairs)
{
    for (const RepColumn &c : a) {
        const auto other =
            std::find_if(b.cbegin(), b.cend(), [&](const RepColumn &x) { return x.name == c.name; });
        if (other == b.cend())
            pairs->append({RepStatus::OnlyFirst, c, {}});
        else
            pairs->append({other->type == c.type && other->nullable == c.nullable ? RepStatus::Same
                                                                                  : RepStatus::Different,
                           c, *other});
    }
    for (const RepColumn &c : b)
        if (std::none_of(a.cbegin(), a.cend(), [&](const RepColumn &x) { return x.name == c.name; }))
            pairs->append({RepStatus::OnlySecond, {}, c});
    if (b.isEmpty()) return RepStatus::OnlyFirst;
    if (a.isEmpty()) return RepStatus::OnlySecond;
    return std::all_of(pairs->cbegin(), pairs->cend(),
                       [](const RepColumnPair &p) { return p.status == RepStatus::Same; })
               ? RepStatus::Same
               : RepStatus::Different;
}
} // namespace

bool fTableRows(const QString &connection, int company, int table, const QStringList &keys,
                QMap<QString, QJsonObject> *rows, QString *error)
{
    if (keys.isEmpty()) return true;
    QSqlQuery q(QSqlDatabase::database(connection));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT KeyText, RowData::text FROM Rep.Fun_TableRows(?, ?, "
                             "ARRAY(SELECT jsonb_array_elements_text(?::jsonb)))"));
    q.addBindValue(company);
    q.addBindValue(table);
    q.addBindValue(
        QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(keys)).toJson(QJsonDocument::Compact)));
    if (!q.exec()) {
        *error = q.lastError().databaseText().section(u'\n', 0, 0);
        return false;
    }
    while (q.next())
        rows->insert(q.value(0).toString(), QJsonDocument::fromJson(q.value(1).toString().toUtf8()).object());
    return true;
}

QList<RepDifference> fCompareTable(const QString &first, const QString &second, int company, int table,
                                   QString *error)
{
    QMap<QString, QString> a, b;
    error->clear();
    if (!fDigests(first, company, table, &a, error) || !fDigests(second, company, table, &b, error))
        return {};
    int same = 0;
    return fMatch(a, b, &same);
}

QList<RepTableSummary> fCompareTables(const QString &first, const QString &second, int company,
                                      const QList<int> &tables, QString *error,
                                      const std::function<void(int, int)> &progress)
{
    error->clear();
    QMap<int, TableColumns> a, b;
    if (!fColumns(first, company, &a, error) || !fColumns(second, company, &b, error)) return {};
    QList<RepTableSummary> result;
    // The first server's tables: one only on the second is not listed, as the chooser lists this server's.
    for (auto i = a.cbegin(); i != a.cend(); ++i) {
        if (!tables.isEmpty() && !tables.contains(i.key())) continue;
        RepTableSummary t;
        t.table = i.key();
        t.schema = i->schema;
        t.name = i->name;
        t.title = i->title;
        t.structure = fPairColumns(i->columns, b.value(i.key()).columns, &t.columns);
        result.append(t);
    }
    int done = 0;
    for (RepTableSummary &t : result) {
        if (progress) progress(done++, int(result.size()));
        if (t.structure != RepStatus::Same) continue;
        QMap<QString, QString> x, y;
        if (!fDigests(first, company, t.table, &x, &t.error) ||
            !fDigests(second, company, t.table, &y, &t.error))
            continue;
        t.compared = true;
        t.differences = fMatch(x, y, &t.same);
        for (const RepDifference &d : t.differences)
            ++(d.side == RepDifference::OnlyFirst    ? t.missing
               : d.side == RepDifference::OnlySecond ? t.additional
                                                     : t.different);
    }
    if (progress) progress(done, int(result.size()));
    return result;
}

int fMendTables(const QString &first, const QString &second, int company,
                const QMap<int, QList<RepDifference>> &differences, QMap<QString, QString> *refused,
                QString *error)
{
    error->clear();
    QJsonArray changes;
    for (auto t = differences.cbegin(); t != differences.cend(); ++t) {
        QStringList fromFirst, fromSecond;
        for (const RepDifference &d : t.value())
            (d.side == RepDifference::OnlySecond ? fromSecond : fromFirst) << d.key;
        QMap<QString, QJsonObject> firstRows, secondRows;
        if (!fTableRows(first, company, t.key(), fromFirst, &firstRows, error) ||
            !fTableRows(second, company, t.key(), fromSecond, &secondRows, error))
            return -1;
        for (const RepDifference &d : t.value()) {
            const bool gone = d.side == RepDifference::OnlySecond;
            const QJsonObject row = (gone ? secondRows : firstRows).value(d.key);
            // A row changed meanwhile is left for the next comparison.
            if (row.isEmpty()) continue;
            changes.append(QJsonObject{{QStringLiteral("table"), t.key()},
                                       {QStringLiteral("kind"), gone ? QStringLiteral("D")
                                                                : d.side == RepDifference::OnlyFirst
                                                                    ? QStringLiteral("I")
                                                                    : QStringLiteral("U")},
                                       {gone ? QStringLiteral("old") : QStringLiteral("new"), row}});
        }
    }
    QSqlQuery q(QSqlDatabase::database(second));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT RefTable, KeyText, Refusal FROM Rep.SP_MendRows(?, ?::jsonb)"));
    q.addBindValue(company);
    q.addBindValue(QString::fromUtf8(QJsonDocument(changes).toJson(QJsonDocument::Compact)));
    if (!q.exec()) {
        *error = q.lastError().databaseText().section(u'\n', 0, 0);
        return -1;
    }
    int mended = 0;
    while (q.next()) {
        if (q.value(2).isNull())
            ++mended;
        else
            refused->insert(QStringLiteral("%1|%2").arg(q.value(0).toInt()).arg(q.value(1).toString()),
                            q.value(2).toString());
    }
    return mended;
}
