#include "items/Unit_Fee_ChoicesData.h"

#include "data/Unit_Sql.h"

#include <QSqlQuery>

FeeChoices fFeeChoices(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = fOpenQuery(sql, values);
    FeeChoices rows;
    while (q.next())
        rows.append({q.value(0), q.value(1).toString()});
    return rows;
}
