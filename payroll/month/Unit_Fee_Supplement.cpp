#include "month/Unit_Fee_Supplement.h"

#include "data/Unit_Connections.h"

#include <functional>

namespace FeeSupplement {
namespace {
// Runs work in a transaction of its own on db; false with *error (rolled back) when a step fails.
bool fInTransaction(const QSqlDatabase &db, QString *error, const std::function<QString()> &work)
{
    const PgResult begun = fExecText(db, QStringLiteral("BEGIN"));
    if (!begun.ok()) {
        *error = begun.error();
        return false;
    }
    QString why = work();
    if (why.isEmpty()) {
        const PgResult committed = fExecText(db, QStringLiteral("COMMIT"));
        if (committed.ok()) return true;
        why = committed.error();
    }
    fExecText(db, QStringLiteral("ROLLBACK"));
    *error = why;
    return false;
}
} // namespace

bool fMake(const QSqlDatabase &db, int company, const QString &fiscalStart, int year, int month,
           int insurance, int employee, const QString &person, int fiat, const QString &payDate,
           QString *error)
{
    return fInTransaction(db, error, [&] {
        const PgResult made = fExecParams(
            db,
            QStringLiteral("SELECT count(*) FROM dbo.SP_Fee_DifferenceMonthFee(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {company, fiscalStart, year, month, insurance, employee, person, fiat, payDate});
        return made.ok() ? QString() : made.error();
    });
}

bool fCalculate(const QSqlDatabase &db, int company, int year, int month, const QString &person, int fiat,
                QString *error)
{
    return fInTransaction(db, error, [&] {
        const PgResult stored =
            fExecParams(db, QStringLiteral("SELECT dbo.SP_Fee_CalculateSupplement(?, ?, ?, ?, ?)"),
                        {company, year, month, person, fiat});
        return stored.ok() ? QString() : stored.error();
    });
}

} // namespace FeeSupplement
