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
    auto in = Inputs::fromJson(QJsonDocument::fromJson(read.text(0, 0).toUtf8()).object(), &why);
    if (!in) return failed(why);
    in->person = person;
    in->fiat = fiat;
    in->year = year;
    in->month = month;
    const auto result = fCalculate(*in, &why);
    if (!result) return failed(why);

    QJsonObject head{{QStringLiteral("fiscalYear"), in->fiscalYear},
                     {QStringLiteral("payDate"), in->payDate},
                     {QStringLiteral("codeTax"), in->codeTax ? QJsonValue(*in->codeTax) : QJsonValue()},
                     {QStringLiteral("employee"), in->employee},
                     {QStringLiteral("insurance"), in->insurance},
                     {QStringLiteral("armInsurance"), in->armInsurance},
                     {QStringLiteral("sumAdd"), fAmountText(result->sumAdd)},
                     {QStringLiteral("sumUnder"), fAmountText(result->sumUnder)},
                     {QStringLiteral("pay"), fAmountText(result->pay)},
                     {QStringLiteral("sumIncome"), fAmountText(result->sumIncome)}};
    QJsonArray funds;
    for (const Contribution &fund : result->funds) {
        QJsonObject row{{QStringLiteral("fund"), fund.fund}};
        if (fund.employee) row.insert(QStringLiteral("employee"), fAmountText(*fund.employee));
        if (fund.master) row.insert(QStringLiteral("master"), fAmountText(*fund.master));
        funds.append(row);
    }
    head.insert(QStringLiteral("funds"), funds);
    QJsonObject items;
    for (auto it = result->amounts.cbegin(); it != result->amounts.cend(); ++it)
        items.insert(it.key(), fAmountText(it.value()));
    QJsonObject texts;
    for (auto it = result->texts.cbegin(); it != result->texts.cend(); ++it)
        texts.insert(it.key(), it.value());
    const auto compact = [](const QJsonObject &o) {
        return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
    };
    const PgResult saved = fExecParams(
        db, QStringLiteral("SELECT dbo.SP_Fee_SavePayslip(?, ?, ?, ?, ?, ?::jsonb, ?::jsonb, ?::jsonb)"),
        {company, person, year, month, fiat, compact(head), compact(items), compact(texts)});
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
