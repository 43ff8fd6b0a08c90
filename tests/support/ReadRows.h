#pragma once

// What a statement on the main connection (the user's role once connected) answers, as text that two
// readers' answers compare by: the access tests read the same statement as users of different rights.

#include "data/Unit_Connections.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ReadRows {
// The rows as text, a line a row and its cells joined by "|", leaving out the columns whose lower-case
// names match skipped and the times of writing; sorted when the order is not the statement's point. A
// refusal comes back as "refused", any other error as its text.
inline QString fRows(const QString &sql, const QRegularExpression &skipped, bool sorted = false)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    if (!q.exec(sql)) {
        if (q.lastError().nativeErrorCode() == QLatin1String("42501")) return QStringLiteral("refused");
        return QStringLiteral("error: ") + q.lastError().databaseText();
    }
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i) {
            if (skipped.match(q.record().fieldName(i).toLower()).hasMatch()) continue;
            if (q.value(i).metaType().id() == QMetaType::QDateTime) continue;
            cells << q.value(i).toString();
        }
        rows << cells.join(u'|');
    }
    if (sorted) rows.sort();
    return rows.join(u'\n');
}

// The amounts in an answer that are not zero, as "column=value": the columns whose lower-case names match
// amount; none when the statement fails (the callers check failures where they read the rows).
inline QStringList fAmounts(const QString &sql, const QRegularExpression &amount)
{
    static const QRegularExpression nonZero(QStringLiteral("[1-9]"));
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    if (!q.exec(sql)) return {};
    QStringList found;
    while (q.next())
        for (int i = 0; i < q.record().count(); ++i) {
            const QString name = q.record().fieldName(i).toLower();
            if (amount.match(name).hasMatch() && nonZero.match(q.value(i).toString()).hasMatch())
                found << name + u'=' + q.value(i).toString();
        }
    return found;
}
} // namespace ReadRows
