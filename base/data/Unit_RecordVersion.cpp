#include "data/Unit_RecordVersion.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

QVariant fRecordVersion(const QString &family, const QStringList &key)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Main.Fun_RecordVersion(?, ?, ?::text[])"),
                             {family, Session.CompanyCode, fSqlTextArray(key)});
    return q.next() ? q.value(0) : QVariant();
}

QString fRecordVersionSql(const QString &family, const QString &company, const QStringList &keys)
{
    QStringList texts;
    for (const QString &key : keys)
        texts << key + QStringLiteral("::text");
    return QStringLiteral("Main.Fun_RecordVersion(%1, %2, ARRAY[%3]) AS %4")
        .arg(fQuoted(family), company, texts.join(u", "), RecordVersionColumn);
}

bool fChangedElsewhere(const SqlError &error)
{
    // The version check's own state, so that no other refusal (a stale posting's serialization_failure)
    // offers to read a record again: as the server gave it, or after the message where the driver puts it.
    return error.state == QLatin1String("TV001") || error.text.contains(QLatin1String("(TV001)"));
}
