#include "month/Unit_Fee_DifferenceMonthFeeData.h"

#include "month/Unit_Fee_MonthChoicesData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QStringList>

QList<QVariantList> fSupplementCandidates(const FeeSupplementMonth &month)
{
    return fFeeRows(
        QStringLiteral("SELECT PersonelCode, FirstName, LastName, FiatCode FROM dbo.SP_Fee_MonthInfo(?, "
                       "?, ?, NULL, 1, ?, ?, ?, NULL) ORDER BY PersonelCode"),
        {Session.CompanyCode, month.year, month.month, month.insurance, month.employee, month.yearMonth});
}

namespace {
// The month's supplements under the list's captions, which their export keeps.
const QString SupplementPayslips = QStringLiteral(
    "SELECT f.PersonelCode AS \"کد پرسنلي\", a.NamePersona AS \"نام\", a.FamilyPersona AS \"نام خانوادگي\","
    " f.FiatCode AS \"شماره حکم\", f.SumAdd AS \"جمع مزايا\", f.SumUnder AS \"جمع کسورات\","
    " f.Pay AS \"خالص پرداختي\""
    " FROM Tbl_Fee_MonthFee f JOIN Tbl_Fee_DefinePersonel p ON p.Company = f.Company"
    "  AND p.PersonelCode = f.PersonelCode"
    " JOIN Tbl_Acc_DefinePersona a ON a.Company = p.Company AND a.RecNo = p.RNFormal"
    " WHERE f.Company = ? AND f.Year = ? AND f.Month = ? AND f.OrderCode = f.Month"
    "  AND f.FiscalYear = ? AND f.CodeInsurance = ? AND f.EmployeeCode = ? ORDER BY f.PersonelCode");

QVariantList fSupplementPayslipValues(const FeeSupplementMonth &month)
{
    return {Session.CompanyCode, month.year, month.month, month.fiscalStart, month.insurance, month.employee};
}
} // namespace

QList<QVariantList> fSupplementPayslips(const FeeSupplementMonth &month)
{
    return fFeeRows(SupplementPayslips, fSupplementPayslipValues(month));
}

void pOpenSupplementPayslips(DataSet &rows, const FeeSupplementMonth &month)
{
    rows.close();
    rows.setSql(SupplementPayslips, fSupplementPayslipValues(month));
    rows.open();
}

void pDropUncalculatedSupplements(const FeeSupplementMonth &month)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_DropUncalculatedSupplements(?, ?, ?, ?, ?)"),
             {Session.CompanyCode, month.year, month.month, month.insurance, month.employee});
}

void pDeleteSupplements(const FeeSupplementMonth &month, const QString &person)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_DeleteSupplements(?, ?, ?, ?, ?, ?, ?)"),
             {Session.CompanyCode, month.fiscalStart, month.year, month.month, month.insurance,
              month.employee, person.isEmpty() ? QVariant() : QVariant(person)});
}

void pOpenSupplementPrint(DataSet &rows, const FeeSupplementMonth &month, int kind,
                          const QStringList &persons)
{
    rows.close();
    rows.setSql(
        QStringLiteral(
            "SELECT r.RowKey, r.PersonelCode, r.PersonelName, r.FirstName, r.LastName, r.NationalCode,"
            " r.InsuranceNumber, r.AccountNumber, r.NameBank, r.NameArmBank, r.NameInsurance,"
            " r.NameArmInsurance, r.CodeArmInsurance, r.Unit, r.Post, r.EmployeeName, r.Year, r.Month,"
            " r.PayDate, r.MonthName, %1 AS SumAdd, %2 AS SumUnder, %3 AS Pay, r.ItemName, r.Title,"
            " r.Side, CASE r.Side WHEN 0 THEN 'مزایا' WHEN 1 THEN 'کسور' ELSE 'سایر' END AS SideName,"
            " %4 AS Amount"
            " FROM dbo.Fun_Fee_PrintSupplementRows(?, ?, ?, ?, ?, ?, ?,"
            " string_to_array(?, E'\\n')::varchar[]) r")
            .arg(fFeeGroupedRials(QStringLiteral("r.SumAdd")), fFeeGroupedRials(QStringLiteral("r.SumUnder")),
                 fFeeGroupedRials(QStringLiteral("r.Pay")), fFeeGroupedRials(QStringLiteral("r.Amount"))),
        {Session.CompanyCode, month.fiscalStart, month.year, month.month, month.employee, month.insurance,
         kind, persons.join(u'\n')});
    rows.open();
}
