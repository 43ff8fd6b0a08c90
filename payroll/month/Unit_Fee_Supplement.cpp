#include "month/Unit_Fee_Supplement.h"

#include "data/Unit_Transactions.h"

namespace FeeSupplement {
namespace {
// One server step as a unit of work of its own (under a savepoint when the caller has a transaction open,
// so a refusal never throws the caller's work away); false with *error when it fails.
bool fStep(const QSqlDatabase &db, const QString &sql, const QVariantList &values, QString *error)
{
    const PgResult done = fExecCommitted(db, sql, values);
    if (done.ok()) return true;
    *error = done.error();
    return false;
}
} // namespace

bool fMake(const QSqlDatabase &db, int company, const QString &fiscalStart, int year, int month,
           int insurance, int employee, const QString &person, int fiat, const QString &payDate,
           QString *error)
{
    return fStep(
        db, QStringLiteral("SELECT count(*) FROM dbo.SP_Fee_DifferenceMonthFee(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {company, fiscalStart, year, month, insurance, employee, person, fiat, payDate}, error);
}

bool fCalculate(const QSqlDatabase &db, int company, int year, int month, const QString &person, int fiat,
                QString *error)
{
    return fStep(db, QStringLiteral("SELECT dbo.SP_Fee_CalculateSupplement(?, ?, ?, ?, ?)"),
                 {company, year, month, person, fiat}, error);
}

} // namespace FeeSupplement
