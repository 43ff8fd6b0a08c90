#include "loanfund/Unit_Loan_ImportData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

namespace {
QStringList fImport(const QString &sql, const QVariantList &values)
{
    TransactionScope transaction;
    QSqlQuery query = fOpenQuery(sql, values);
    QStringList refused;
    while (query.next())
        refused << QStringLiteral("در سطر ") + query.value(0).toString() + query.value(1).toString();
    query.finish();
    transaction.commit();
    return refused;
}
} // namespace

QStringList fLoanImportRows(const QString &kind, const QString &rowsJson)
{
    return fImport(QStringLiteral("SELECT SheetRow, ErrorText FROM dbo.SP_Loan_ImportRows(?, ?, ?::jsonb)"),
                   {Session.CompanyCode, kind, rowsJson});
}

QStringList fLoanImportChart(const QString &rowsJson)
{
    return fImport(
        QStringLiteral("SELECT SheetRow, ErrorText FROM dbo.SP_Loan_SaveOrganizationFromExcell(?, ?::jsonb)"),
        {Session.CompanyCode, rowsJson});
}
