#include "month/Unit_Fee_Supplement.h"

#include "data/Unit_Connections.h"
#include "payslip/Unit_Fee_PayslipCalc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>

namespace FeeSupplement {
namespace {
// An amount as the server takes it: four places at most, no trailing zeros.
QString fPlainText(const Exact &value)
{
    return value.convert(4).toString();
}

QJsonValue fStepValue(const std::optional<Exact> &value)
{
    return value ? QJsonValue(fPlainText(*value)) : QJsonValue();
}

// The steps of each item on the new payslip, as the report shows them: where the amount came from (the
// formula's tokens, the decree's value and the days, the work record's value), then the amount paid.
QJsonObject fSteps(const FeePayslip::Inputs &in, const FeePayslip::Result &result,
                   const FeePayslip::Steps &steps)
{
    const QHash<QString, Exact> decree = FeePayslip::fDecreeOfMonth(in);
    const Exact zero = Exact(Money());
    const auto row = [](const QString &what, const std::optional<Exact> &value,
                        const std::optional<Exact> &soFar) {
        return QJsonArray{what, fStepValue(value), fStepValue(soFar)};
    };
    QJsonObject all;
    for (auto it = result.amounts.cbegin(); it != result.amounts.cend(); ++it) {
        const QString &name = it.key();
        QJsonArray rows;
        const auto item = std::find_if(in.items.cbegin(), in.items.cend(),
                                       [&](const FeePayslip::Item &i) { return i.name() == name; });
        if (const auto formula = steps.constFind(name); formula != steps.cend()) {
            for (const formula::TokenStep &step : *formula)
                rows.append(row(step.token, step.value, step.soFar));
        } else if (item != in.items.cend() && item->kind == 0 && decree.contains(name)) {
            rows.append(row(QStringLiteral("مقدار حکم"), decree.value(name, zero), decree.value(name, zero)));
            if (item->dayCounter)
                rows.append(row(QStringLiteral("× روز کارکرد / 30"),
                                in.record.value(QStringLiteral("P100"), zero), std::nullopt));
        } else if (in.record.contains(name)) {
            rows.append(row(QStringLiteral("اطلاعات ماهانه"), in.record.value(name, zero),
                            in.record.value(name, zero)));
        }
        rows.append(row(QStringLiteral("مبلغ فیش"), std::nullopt, it.value()));
        all.insert(name, rows);
    }
    return all;
}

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
    return fInTransaction(db, error, [&]() -> QString {
        // The supplement's months, with what the supplements paid in each month itself (their totals only,
        // not the differences and new payslips other supplements keep under that month).
        const PgResult months = fExecParams(
            db,
            QStringLiteral(
                "SELECT n.Year, n.Month, (SELECT coalesce(sum(t.SumAdd), 0)::text FROM Tbl_Fee_MonthFee t"
                "   WHERE t.Company = n.Company AND t.PersonelCode = n.PersonelCode AND t.Year = n.Year"
                "     AND t.Month = n.Month AND t.OrderCode = t.Month AND t.ISFee = 1)"
                " FROM Tbl_Fee_MonthFee n JOIN Tbl_Fee_MonthFee s ON s.Company = n.Company"
                "  AND s.PersonelCode = n.PersonelCode AND s.Year = ? AND s.Month = s.OrderCode"
                "  AND s.OrderCode = ? AND s.FiscalYear = n.FiscalYear"
                " WHERE n.Company = ? AND n.PersonelCode = ? AND n.OrderCode = ? ORDER BY n.Year, n.Month"),
            {year, month, company, person, month + 100});
        if (!months.ok()) return months.error();
        QJsonArray payslips;
        for (int r = 0; r < months.rows(); ++r) {
            const int y = months.text(r, 0).toInt(), m = months.text(r, 1).toInt();
            const PgResult read =
                fExecParams(db, QStringLiteral("SELECT dbo.Fun_Fee_PayslipInputs(?, ?, ?, ?, ?)::text"),
                            {company, person, y, m, fiat});
            if (!read.ok()) return read.error();
            QString why;
            auto in = FeePayslip::Inputs::fromJson(QJsonDocument::fromJson(read.text(0, 0).toUtf8()).object(),
                                                   &why);
            if (!in) return why;
            in->person = person;
            // The decree paid: a month it starts within is shared with the decree before it.
            in->fiat = fiat;
            in->year = y;
            in->month = m;
            if (const auto paid = Decimal::fromText(months.text(r, 2))) in->otherSumAdd = Exact(*paid);
            FeePayslip::Steps steps;
            const auto result = FeePayslip::fCalculate(*in, &why, &steps);
            if (!result) return why;
            QJsonObject items, texts;
            for (auto it = result->amounts.cbegin(); it != result->amounts.cend(); ++it)
                items.insert(it.key(), fPlainText(it.value()));
            for (auto it = result->texts.cbegin(); it != result->texts.cend(); ++it)
                texts.insert(it.key(), it.value());
            payslips.append(QJsonObject{{QStringLiteral("year"), y},
                                        {QStringLiteral("month"), m},
                                        {QStringLiteral("sumAdd"), fPlainText(result->sumAdd)},
                                        {QStringLiteral("sumUnder"), fPlainText(result->sumUnder)},
                                        {QStringLiteral("pay"), fPlainText(result->pay)},
                                        {QStringLiteral("sumIncome"), fPlainText(result->sumIncome)},
                                        {QStringLiteral("items"), items},
                                        {QStringLiteral("texts"), texts},
                                        {QStringLiteral("steps"), fSteps(*in, *result, steps)}});
        }
        const PgResult stored =
            fExecParams(db, QStringLiteral("SELECT dbo.SP_Fee_CalcMotamam(?, ?, ?, ?, ?, ?::jsonb)"),
                        {company, year, month, person, fiat,
                         QString::fromUtf8(QJsonDocument(payslips).toJson(QJsonDocument::Compact))});
        return stored.ok() ? QString() : stored.error();
    });
}

} // namespace FeeSupplement
