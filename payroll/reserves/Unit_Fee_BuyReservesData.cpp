#include "reserves/Unit_Fee_BuyReservesData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

namespace {
Exact fReserveDays(const QVariant &value)
{
    return Exact(Decimal::fromText(value.toString().remove(u',').trimmed()).value_or(Decimal()));
}

} // namespace

QList<FeeReserve::Person> fFeeReserveCandidates(const FeeReserve::Run &run, bool activeOnly, bool reserve,
                                                int minutes, int index)
{
    using FeeReserve::Kind;
    QSqlQuery q =
        run.kind == Kind::Vacation
            ? fOpenQuery(
                  QStringLiteral("SELECT PersonelCode, PersonelName, Days, PriorDays, Saved, FiatCode FROM "
                                 "dbo.SP_Fee_BuyVacation(?, ?, ?, ?, ?, ?, ?, ?)"),
                  {run.company, run.year, run.month, activeOnly, reserve, run.insurance, run.employee,
                   minutes})
            : fOpenQuery(
                  QStringLiteral("SELECT PersonelCode, PersonelName, Days, PriorDays, Saved, FiatCode FROM "
                                 "dbo.SP_Fee_BuyYearsTide(?, ?, ?, ?, ?, ?, ?)"),
                  {run.company, run.year, run.month, activeOnly, run.kind == Kind::Tide ? 2 : 1,
                   run.insurance, run.employee});
    QList<FeeReserve::Person> persons;
    while (q.next()) {
        FeeReserve::Person person;
        person.code = q.value(0).toString();
        person.name = q.value(1).toString();
        person.days = fReserveDays(q.value(2));
        person.priorDays = fReserveDays(q.value(3));
        person.saved = Money::fromText(q.value(4).toString()).value_or(Money());
        person.fiat = q.value(5).toInt();
        person.index = index;
        persons.append(person);
    }
    return persons;
}

QList<FeeStoredReserve> fFeeStoredReserves(const FeeReserve::Run &run, int index)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT r.PersonelCode, n.PersonelName, r.Days, r.Saved, r.Price, r.PriceTax, r.Pay, "
                       "r.FiatCode FROM dbo.View_Fee_Reserves r LEFT JOIN dbo.View_Fee_PersonelName n "
                       "ON n.Company = r.Company AND n.PersonelCode = r.PersonelCode WHERE r.Kind = ? "
                       "AND r.Company = ? AND r.Year = ? AND r.Month = ? AND r.EmployeeCode = ? AND "
                       "r.CodeInsurance = ? AND r.IndexKind = ? ORDER BY r.PersonelCode"),
        {FeeReserve::fKindName(run.kind), run.company, run.year, run.month, run.employee, run.insurance,
         index});
    QList<FeeStoredReserve> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                     q.value(4).toString(), q.value(5).toString(), q.value(6).toString(),
                     q.value(7).toInt()});
    return rows;
}

QHash<QString, QVariant> fFeeReserveVersions()
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT PersonelCode, ") +
                                 fRecordVersionSql(QStringLiteral("fee.reserves"), QStringLiteral("Company"),
                                                   {QStringLiteral("PersonelCode")}) +
                                 QStringLiteral(" FROM Tbl_Fee_DefinePersonel WHERE Company = ?"),
                             {Session.CompanyCode});
    QHash<QString, QVariant> versions;
    while (q.next())
        versions.insert(q.value(0).toString(), q.value(1));
    return versions;
}

QList<FeeReserveAddRefusal> fFeeReserveAddRefusals(const FeeReserve::Run &run, int index,
                                                   const QStringList &persons)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT PersonelCode, Reason, Refusal FROM dbo.Fun_Fee_ReserveAddRefusals(?, ?, ?, ?, ?, "
            "?::varchar[])"),
        {FeeReserve::fKindName(run.kind), run.company, run.year, run.month, index, fSqlTextArray(persons)});
    QList<FeeReserveAddRefusal> refusals;
    while (q.next())
        refusals.append({q.value(0).toString(), q.value(1).toInt(), q.value(2).toString()});
    return refusals;
}

void pDeleteFeeReserve(const FeeReserve::Run &run, const QString &person, int index)
{
    FeeReserve::fServerCall(
        QStringLiteral("SELECT dbo.SP_Fee_DeleteReserve(?, ?, ?, ?, ?, ?)"),
        {FeeReserve::fKindName(run.kind), run.company, person, run.year, run.month, index});
}

void pSetFeeReservePayType(const FeeReserve::Run &run, int index, const QStringList &persons, int payType)
{
    FeeReserve::fServerCall(
        QStringLiteral("SELECT dbo.SP_Fee_UpdatePayType(?, ?, ?, ?, ?, ?::varchar[], ?, ?)"),
        {FeeReserve::fKindName(run.kind), run.company, run.year, run.month, index, fSqlTextArray(persons),
         payType, run.payDate});
}

void pOpenFeeReservePrint(DataSet &rows, const FeeReserve::Run &run, int index, const QStringList &persons,
                          bool sum, bool byMonth)
{
    rows.close();
    rows.setSql(
        QStringLiteral(
            "SELECT %1 AS NameMonth, r.Year, r.PersonelCode, n.NamePersonel, n.FamilyPersonel, "
            "n.PersonelName, sum(r.Days) AS Days, sum(r.Saved) AS Saved, sum(r.Price) AS Price, "
            "sum(r.PriceTax) AS PriceTax, sum(r.ContainTax) AS ContainTax, sum(r.Pay) AS Pay FROM "
            "dbo.View_Fee_Reserves r JOIN dbo.View_Fee_PersonelName n ON n.Company = r.Company AND "
            "n.PersonelCode = r.PersonelCode LEFT JOIN Tbl_Main_StaticValue s ON s.Number = r.Month "
            "WHERE r.Kind = ? AND r.Company = ? AND r.Year = ? AND r.IndexKind = ? AND r.EmployeeCode = "
            "? AND r.CodeInsurance = ? AND CASE WHEN ? THEN r.Month <= ? ELSE r.Month = ? END AND "
            "r.PersonelCode = ANY (?::varchar[]) GROUP BY 1, r.Year, r.PersonelCode, n.NamePersonel, "
            "n.FamilyPersonel, n.PersonelName%2 ORDER BY r.PersonelCode%3")
            .arg(byMonth ? QStringLiteral("s.Month") : QStringLiteral("'تجمعی'::varchar"),
                 byMonth ? QStringLiteral(", r.Month") : QString(),
                 byMonth ? QStringLiteral(", r.Month") : QString()),
        {FeeReserve::fKindName(run.kind), run.company, run.year, index, run.employee, run.insurance, sum,
         run.month, run.month, fSqlTextArray(persons)});
    rows.open();
}
