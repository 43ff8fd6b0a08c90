#pragma once

// What the tests of payment requests share: a statement on the main connection (the user's role once
// connected) answered by its first value or by the server's refusal.

#include "data/Unit_Sql.h"

#include <QSqlQuery>

namespace RequestTest {
// The server's refusal without its level and context.
inline QString fRefusalOf(const SqlError &e)
{
    return QString::fromUtf8(e.what()).remove(QStringLiteral("ERROR:  ")).section(u'\n', 0, 0);
}

// The main connection's answer to a statement, or its refusal.
inline QString fMine(const QString &sql, const QVariantList &values = {})
{
    try {
        QSqlQuery q = fOpenQuery(sql, values);
        return q.next() ? q.value(0).toString() : QString();
    } catch (const SqlError &e) {
        return fRefusalOf(e);
    }
}
} // namespace RequestTest
