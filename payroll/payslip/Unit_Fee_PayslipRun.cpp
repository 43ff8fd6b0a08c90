#include "payslip/Unit_Fee_PayslipRun.h"

#include "data/Unit_Connections.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace FeePayslip {

bool fCalculatePerson(const QSqlDatabase &db, int company, const QString &person, int year, int month,
                      int fiat, QString *error)
{
    const auto failed = [&](const QString &why) {
        fExecText(db, QStringLiteral("ROLLBACK"));
        *error = QStringLiteral("پرسنل %1: %2").arg(person, why);
        return false;
    };
    PgResult begun = fExecText(db, QStringLiteral("BEGIN"));
    if (!begun.ok()) return failed(begun.error());
    const PgResult read =
        fExecParams(db, QStringLiteral("SELECT dbo.Fun_Fee_PayslipInputs(?, ?, ?, ?, ?)::text"),
                    {company, person, year, month, fiat});
    if (!read.ok()) return failed(read.error());
    QString why;
    const auto in = Inputs::fromJson(QJsonDocument::fromJson(read.text(0, 0).toUtf8()).object(), person, year,
                                     month, fiat, &why);
    if (!in) return failed(why);
    const auto result = fCalculate(*in, &why);
    if (!result) return failed(why);
    const SaveObjects payslip = fSaveObjects(*in, *result);
    const auto compact = [](const QJsonObject &o) {
        return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
    };
    const PgResult saved = fExecParams(
        db, QStringLiteral("SELECT dbo.SP_Fee_SavePayslip(?, ?, ?, ?, ?, ?::jsonb, ?::jsonb, ?::jsonb)"),
        {company, person, year, month, fiat, compact(payslip.head), compact(payslip.items),
         compact(payslip.texts)});
    if (!saved.ok()) return failed(saved.error());
    const PgResult committed = fExecText(db, QStringLiteral("COMMIT"));
    if (!committed.ok()) return failed(committed.error());
    return true;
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
