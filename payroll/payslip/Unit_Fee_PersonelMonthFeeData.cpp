#include "payslip/Unit_Fee_PersonelMonthFeeData.h"

#include "month/Unit_Fee_MonthChoicesData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

namespace {
// The codes as the server's varchar[]; none as an empty array, not NULL.
QVariant fCodes(const QStringList &codes)
{
    return codes.isEmpty() ? QVariant(QStringLiteral("{}")) : fSqlTextArray(codes);
}

} // namespace

QVariant FeePayslipMonth::insuranceValue() const
{
    return insurance > 0 ? QVariant(insurance) : QVariant(QMetaType(QMetaType::Int));
}

void pOpenPayslipList(DataSet &list, const FeePayslipMonth &month, bool onList)
{
    list.close();
    list.setSql(
        QStringLiteral(
            "SELECT PersonelCode, FirstName, LastName, NameCostCenter, FiatCode, CodeInsurance, ISFee, "
            "Issued,"
            " SumAdd, SumUnder, Pay, CASE WHEN Issued = 1 THEN 'صادر شده' WHEN ISFee = 1 THEN 'محاسبه شده'"
            " ELSE 'محاسبه نشده' END AS State FROM dbo.Fun_Fee_PayslipList(?, ?, ?, ?, ?) WHERE %1 ORDER BY "
            "PersonelCode")
            .arg(onList ? QStringLiteral("OnList") : QStringLiteral("NOT OnList")),
        {Session.CompanyCode, month.year, month.month, month.employeeType, month.insuranceValue()});
    list.open();
}

QString fPayslipMessage(const FeePayslipMonth &month, const QString &person)
{
    return fFeeValue(
               QStringLiteral(
                   "SELECT Massage FROM Tbl_Fee_MonthFee WHERE Company = ? AND PersonelCode = ? AND Year = ?"
                   " AND Month = ? AND OrderCode = 0"),
               {Session.CompanyCode, person, month.year, month.month})
        .toString();
}

QString fPersonsUnpaidMonthBefore(const FeePayslipMonth &month, const QString &person)
{
    return fFeeValue(
               QStringLiteral(
                   "SELECT string_agg(m.PersonelCode, ',' ORDER BY m.PersonelCode) FROM Tbl_Fee_MonthInfo m"
                   " WHERE m.Company = ? AND m.Year = ? AND m.Month = ? AND (?::varchar IS NULL OR "
                   "m.PersonelCode = "
                   "?)"
                   " AND NOT EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee f WHERE f.Company = m.Company"
                   " AND f.PersonelCode = m.PersonelCode AND f.Year = m.Year AND f.Month = m.Month)"),
               {Session.CompanyCode, month.year, month.month - 1,
                person.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(person), person})
        .toString();
}

QString fAddPayslipPersons(const FeePayslipMonth &month, const QStringList &persons)
{
    QSqlQuery added = fOpenQuery(
        QStringLiteral(
            "SELECT array_to_string(dbo.SP_Fee_AddPayslipPersons(?, ?, ?, ?, ?, ?::varchar[]), E'\\n')"),
        {Session.CompanyCode, month.year, month.month, month.employeeType, month.insuranceValue(),
         persons.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : fCodes(persons)});
    return added.next() ? added.value(0).toString() : QString();
}

void pRemovePayslipPersons(const FeePayslipMonth &month, const QStringList &persons)
{
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Fee_RemovePayslipPersons(?, ?, ?, ?, ?::varchar[])"),
               {Session.CompanyCode, month.year, month.month, month.employeeType, fCodes(persons)});
}

QString fIssuePayslips(const FeePayslipMonth &month, const QString &payDate)
{
    return fFeeValue(QStringLiteral("SELECT dbo.SP_Fee_IssuePayslips(?, ?, ?, ?, ?, ?)"),
                     {Session.CompanyCode, month.year, month.month, month.employeeType,
                      month.insuranceValue(), payDate})
        .toString();
}

bool fPayslipsPublished(const FeePayslipMonth &month)
{
    return fFeeAnyRow(QStringLiteral("SELECT 1 FROM Tbl_Fee_WebMonthFeeActive WHERE Company = ?"
                                     " AND YearFee = ? AND MonthFee = ? AND CodeInsurance = ?"
                                     " AND EmployeeCode = ?"),
                      {Session.CompanyCode, month.year, month.month, month.insurance, month.employeeType});
}

void pPublishPayslips(const FeePayslipMonth &month, bool publish)
{
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Fee_PublishPayslips(?, ?, ?, ?, ?, ?)"),
               {Session.CompanyCode, month.year, month.month, month.insurance, month.employeeType, publish});
}

void pSavePayslipMessage(const FeePayslipMonth &month, const QStringList &persons, const QString &message)
{
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Fee_SavePayslipMessage(?, ?, ?, ?::varchar[], ?)"),
               {Session.CompanyCode, month.year, month.month, fCodes(persons), message});
}

void pOpenPayslipPrint(DataSet &rows, const FeePayslipMonth &month, const QStringList &persons,
                       const QString &message, const QString &monthName)
{
    rows.close();
    rows.setSql(
        QStringLiteral(
            "SELECT r.PersonelCode, r.PersonelName, r.NationalCode, r.EmployeeName, r.NameInsurance,"
            " r.NameCostCenter, r.Year, r.Month, r.PayDate, %1 AS SumAdd, %2 AS SumUnder, %3 AS Pay,"
            " coalesce(nullif(?, ''), r.Massage) AS Massage, r.Title, r.Side,"
            " CASE r.Side WHEN 0 THEN 'مزایا' WHEN 1 THEN 'کسور' ELSE 'سایر' END AS SideName,"
            " %4 AS Amount, ? AS MonthName"
            " FROM dbo.Fun_Fee_PrintPayslipRows(?, ?, ?, ?, ?, ?::varchar[]) r")
            .arg(fFeeGroupedRials(QStringLiteral("r.SumAdd")), fFeeGroupedRials(QStringLiteral("r.SumUnder")),
                 fFeeGroupedRials(QStringLiteral("r.Pay")), fFeeGroupedRials(QStringLiteral("r.Amount"))),
        {message.trimmed(), monthName, Session.CompanyCode, month.year, month.month, month.employeeType,
         month.insuranceValue(), fCodes(persons)});
    rows.open();
}
