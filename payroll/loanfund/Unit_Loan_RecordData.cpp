#include "loanfund/Unit_Loan_RecordData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

bool fLoanAnyRow(const SqlStatement &query)
{
    QSqlQuery q = fOpenQuery(query.sql, query.values);
    return q.next();
}

int fLoanInsertRow(const QString &table, const QStringList &columns, const QVariantList &values)
{
    const QStringList marks(columns.size() + 1, QStringLiteral("?"));
    QSqlQuery q =
        fOpenQuery(QStringLiteral("INSERT INTO %1 (Company, %2) VALUES (%3) RETURNING Id")
                       .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                   QVariantList{Session.CompanyCode} + values);
    return q.next() ? q.value(0).toInt() : 0;
}

void pLoanUpdateRow(const QString &table, int id, const QStringList &columns, const QVariantList &values)
{
    QStringList sets;
    for (const QString &column : columns)
        sets << column + QStringLiteral(" = ?");
    pExecSQL(QStringLiteral("UPDATE %1 SET %2 WHERE Company = ? AND Id = ?")
                 .arg(table, sets.join(QStringLiteral(", "))),
             values + QVariantList{Session.CompanyCode, id});
}

void pLoanDeleteRow(const QString &table, int id)
{
    pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ? AND Id = ?").arg(table),
             {Session.CompanyCode, id});
}
