#include "payslip/Unit_Fee_PayslipRun.h"

#include "data/Unit_Connections.h"
#include "data/Unit_Transactions.h"

namespace FeePayslip {

bool fCalculatePerson(const QSqlDatabase &db, int company, const QString &person, int year, int month,
                      int fiat, QString *error)
{
    // One statement: the server reads the inputs, reckons and stores them in its own transaction, or under a
    // savepoint of the caller's, so a refusal undoes the payslip only.
    const PgResult saved =
        fExecCommitted(db, QStringLiteral("SELECT dbo.SP_Fee_CalculatePayslip(?, ?, ?, ?, ?)"),
                       {company, person, year, month, fiat});
    if (saved.ok()) return true;
    *error = QStringLiteral("پرسنل %1: %2").arg(person, saved.error());
    return false;
}

RunOutcome fCalculatePersons(const QSqlDatabase &db, int company, int year, int month,
                             const QList<RunPerson> &persons, const Progress &progress,
                             const std::function<bool()> &stop)
{
    RunOutcome outcome;
    outcome.total = int(persons.size());
    for (int row = 0; row < persons.size(); ++row) {
        if (stop && stop()) {
            outcome.stopped = true;
            break;
        }
        const RunPerson &one = persons.at(row);
        QString error;
        if (fCalculatePerson(db, company, one.person, year, month, one.fiat, &error))
            ++outcome.calculated;
        else
            outcome.failures.append(error);
        if (progress) progress(row + 1, outcome.total, one.person);
    }
    return outcome;
}

RunOutcome fCalculateMonth(const QSqlDatabase &db, int company, int year, int month, int employee,
                           std::optional<int> insurance, const Progress &progress,
                           const std::function<bool()> &stop)
{
    const PgResult read = fExecParams(
        db, QStringLiteral("SELECT PersonelCode, FiatCode FROM dbo.Fun_Fee_PayslipPersons(?, ?, ?, ?, ?)"),
        {company, year, month, employee, insurance ? QVariant(*insurance) : QVariant()});
    if (!read.ok()) {
        RunOutcome outcome;
        outcome.error = read.error();
        return outcome;
    }
    QList<RunPerson> persons;
    for (int row = 0; row < read.rows(); ++row)
        persons.append({read.text(row, 0), read.text(row, 1).toInt()});
    return fCalculatePersons(db, company, year, month, persons, progress, stop);
}

} // namespace FeePayslip
