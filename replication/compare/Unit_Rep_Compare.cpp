#include "compare/Unit_Rep_Compare.h"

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
