#include "reports/Unit_Sal_GoodsReportsData.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace SalGoodsReportsData {
SpecialShape fSpecialShape(const SqlStatement &call)
{
    SpecialShape shape;
    QSqlQuery columns =
        fOpenQuery(QStringLiteral("SELECT * FROM (") + call.sql + QStringLiteral(") r LIMIT 0"), call.values);
    const QSqlRecord record = columns.record();
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i);
        if (name.compare(QLatin1String("titles"), Qt::CaseInsensitive) != 0 &&
            name.compare(QLatin1String("vals"), Qt::CaseInsensitive) != 0)
            shape.own << name;
    }
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT t.title FROM (SELECT r.Titles FROM (") + call.sql +
                       QStringLiteral(") r LIMIT 1) x, unnest(x.Titles) WITH ORDINALITY t(title, n) "
                                      "ORDER BY t.n"),
                   call.values);
    while (q.next())
        shape.specials << q.value(0).toString();
    return shape;
}

SqlStatement fSpecialRows(const SqlStatement &call, const QStringList &own, int specials)
{
    QStringList columns;
    for (const QString &name : own)
        columns << QStringLiteral("r.%1").arg(fQuotedIdent(name));
    for (int i = 1; i <= specials; ++i)
        columns << QStringLiteral("r.Vals[%1] AS S%1").arg(i);
    return {QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") +
                call.sql + QStringLiteral(") r ORDER BY 1"),
            call.values};
}
} // namespace SalGoodsReportsData
