#include "Unit_Fin_Data.h"

#include "data/Unit_Sql.h"

#include <QSqlQuery>

QList<FinNamed> fFinNamed(const QString &sql, const QVariantList &values)
{
    QList<FinNamed> rows;
    QSqlQuery q = fOpenQuery(sql, values);
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString()});
    return rows;
}
