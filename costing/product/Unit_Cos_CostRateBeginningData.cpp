#include "product/Unit_Cos_CostRateBeginningData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

bool fCosOpeningRates(int line, const QStringList &columns, QList<double> &rates)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT * FROM dbo.Tbl_Cos_RatesBeginningCourse t1 "
                                            "WHERE t1.Company = ? AND t1.RefRecNo = ?"),
                             {Session.CompanyCode, line});
    if (!q.next()) return false;
    rates.clear();
    for (const QString &column : columns)
        rates << q.value(column).toDouble();
    return true;
}

QVariant fCosSaveOpeningRates(int line, const QStringList &rates, const QVariant &version)
{
    TransactionScope scope;
    pExecSQL(QStringLiteral("SELECT dbo.SP_Cos_SaveRatesBeginning(?, ?, ?::numeric[], ?)"),
             {Session.CompanyCode, line, QStringLiteral("{%1}").arg(rates.join(u',')), version});
    // Read while the save's check still holds it: no other writer comes in between.
    const QVariant saved = fRecordVersion(QStringLiteral("cos.openingrates"), {QString::number(line)});
    scope.commit();
    return saved;
}
