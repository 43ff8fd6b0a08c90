#include "month/Unit_Fee_MonthChoicesData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>
#include <QSqlRecord>

KeyNames fFeeEmployeeTypes()
{
    return fKeyNames(QStringLiteral("SELECT EmployeeCode, EmployeeName FROM Tbl_Fee_DefineEmployeeType"
                                    " WHERE Company = ? ORDER BY EmployeeCode"),
                     {Session.CompanyCode});
}

KeyNames fFeeInsurances()
{
    return fKeyNames(QStringLiteral("SELECT CodeInsurance, NameInsurance FROM Tbl_Fee_DefineInsurance"
                                    " WHERE Company = ? ORDER BY CodeInsurance"),
                     {Session.CompanyCode});
}

QList<QVariantList> fFeeRows(const QString &sql, const QVariantList &values)
{
    QList<QVariantList> rows;
    QSqlQuery q = fOpenQuery(sql, values);
    const int columns = q.record().count();
    while (q.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << q.value(c);
        rows << row;
    }
    return rows;
}

void pSetFeeEmployeeTypeList(DataSet &list)
{
    list.setSql(
        QStringLiteral("SELECT * FROM Tbl_Fee_DefineEmployeeType WHERE Company = ? ORDER BY EmployeeCode"),
        {Session.CompanyCode});
}

QString fFeeGroupedRials(const QString &column)
{
    return QStringLiteral("to_char(%1, 'FM999,999,999,999,999,990')").arg(column);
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
