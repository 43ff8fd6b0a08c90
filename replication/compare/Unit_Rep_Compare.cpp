#include "compare/Unit_Rep_Compare.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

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
// The rows of the keys, each whole, as the server gives them.
bool fRows(const QString &connection, int company, int table, const QStringList &keys,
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
} // namespace

QList<RepDifference> fCompareTable(const QString &first, const QString &second, int company, int table,
                                   QString *error)
{
    QMap<QString, QString> a, b;
    error->clear();
    if (!fDigests(first, company, table, &a, error) || !fDigests(second, company, table, &b, error))
        return {};
    QList<RepDifference> found;
    for (auto i = a.cbegin(); i != a.cend(); ++i) {
        const auto other = b.constFind(i.key());
        if (other == b.cend())
            found.append({i.key(), RepDifference::OnlyFirst});
        else if (other.value() != i.value())
            found.append({i.key(), RepDifference::Changed});
    }
    for (auto i = b.cbegin(); i != b.cend(); ++i)
        if (!a.contains(i.key())) found.append({i.key(), RepDifference::OnlySecond});
    std::sort(found.begin(), found.end(),
              [](const RepDifference &x, const RepDifference &y) { return x.key < y.key; });
    return found;
}

int fMendTable(const QString &first, const QString &second, int company, int table,
               const QList<RepDifference> &differences, QString *error)
{
    error->clear();
    QStringList fromFirst, fromSecond;
    for (const RepDifference &d : differences)
        (d.side == RepDifference::OnlySecond ? fromSecond : fromFirst) << d.key;
    QMap<QString, QJsonObject> firstRows, secondRows;
    if (!fRows(first, company, table, fromFirst, &firstRows, error) ||
        !fRows(second, company, table, fromSecond, &secondRows, error))
        return -1;
    QJsonArray changes;
    for (const RepDifference &d : differences) {
        const bool gone = d.side == RepDifference::OnlySecond;
        const QJsonObject row = (gone ? secondRows : firstRows).value(d.key);
        // A row changed meanwhile is left for the next comparison.
        if (row.isEmpty()) continue;
        changes.append(
            gone ? QJsonObject{{QStringLiteral("kind"), QStringLiteral("D")}, {QStringLiteral("old"), row}}
                 : QJsonObject{{QStringLiteral("kind"), d.side == RepDifference::OnlyFirst
                                                            ? QStringLiteral("I")
                                                            : QStringLiteral("U")},
                               {QStringLiteral("new"), row}});
    }
    QSqlQuery q(QSqlDatabase::database(second));
    q.prepare(QStringLiteral("SELECT Rep.SP_MendRows(?, ?, ?::jsonb)"));
    q.addBindValue(company);
    q.addBindValue(table);
    q.addBindValue(QString::fromUtf8(QJsonDocument(changes).toJson(QJsonDocument::Compact)));
    if (!q.exec() || !q.next()) {
        *error = q.lastError().databaseText().section(u'\n', 0, 0);
        return -1;
    }
    return q.value(0).toInt();
}
