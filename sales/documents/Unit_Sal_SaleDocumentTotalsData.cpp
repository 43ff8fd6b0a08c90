#include "documents/Unit_Sal_SaleDocumentTotalsData.h"

#include "data/Unit_Sql.h"

#include <QSqlQuery>

Money fCustomerBalanceAt(int customer, const QString &date)
{
    if (customer == 0) return {};
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Sal.Fun_CustomerBalanceAt(?, ?)"), {customer, date.trimmed()});
    return q.next() ? Money::fromText(q.value(0).toString()).value_or(Money()) : Money();
}
