#include "month/Unit_Fee_MonthChoicesData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

QList<FeeCodeName> fFeeCodeNames(const QString &sql, const QVariantList &values)
{
    QList<FeeCodeName> rows;
    QSqlQuery q = fOpenQuery(sql, values);
    while (q.next())
        rows.append({q.value(0), q.value(1).toString()});
    return rows;
}

QList<FeeCodeName> fFeeEmployeeTypes()
{
    return fFeeCodeNames(QStringLiteral("SELECT EmployeeCode, EmployeeName FROM Tbl_Fee_DefineEmployeeType"
                                        " WHERE Company = ? ORDER BY EmployeeCode"),
                         {Session.CompanyCode});
}

QList<FeeCodeName> fFeeInsurances()
{
    return fFeeCodeNames(QStringLiteral("SELECT CodeInsurance, NameInsurance FROM Tbl_Fee_DefineInsurance"
                                        " WHERE Company = ? ORDER BY CodeInsurance"),
                         {Session.CompanyCode});
}

QVariant fFeeValue(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = fOpenQuery(sql, values);
    return q.next() ? q.value(0) : QVariant();
}

bool fFeeAnyRow(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = fOpenQuery(sql, values);
    return q.next();
}
