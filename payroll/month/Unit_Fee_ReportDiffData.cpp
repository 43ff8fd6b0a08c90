#include "month/Unit_Fee_ReportDiffData.h"

#include "month/Unit_Fee_MonthChoicesData.h"

#include "data/DataSet.h"
#include "data/Session.h"

void pOpenSupplementDetail(DataSet &rows, int year, int month, const QString &person, int fiat)
{
    rows.setSql(
        QStringLiteral(
            "SELECT MRow, FiatCode, PName, MyType, LatinBehoof, Year, Month, OldAmount, SumMotammam, "
            "NewAmount, FinalAmount, CodeInsurance FROM dbo.SP_Fee_CalcMotamam_Initial(?, ?, ?, ?, ?)"),
        {Session.CompanyCode, year, month, person, fiat});
    rows.open();
}

QString fSupplementPay(int year, int month, const QString &person, int fiat)
{
    return fFeeValue(
               QStringLiteral("SELECT Pay FROM Tbl_Fee_MonthFee WHERE Company = ? AND PersonelCode = ? AND "
                              "Year = ? AND Month = ? AND OrderCode = ? AND FiatCode = ?"),
               {Session.CompanyCode, person, year, month, month, fiat})
        .toString();
}

void pOpenSupplementItemSteps(DataSet &steps, const FeeSupplementItem &item)
{
    steps.close();
    steps.setSql(
        // A token that begins with a Latin character ("@P5") reads left to right even in the grid's right
        // to left.
        QStringLiteral(
            "SELECT ID, CASE WHEN FORMUL ~ '^[ -~]' THEN chr(8206) || FORMUL ELSE FORMUL END AS FORMUL,"
            " val, val1, LatinBehoof, PersonelCode, CodeInsurance, Company, FiatCode, EmployeeCode, Year,"
            " Month FROM dbo.SP_Fee_GetAmount_Initial(?, ?, ?, ?, ?, ?, ?, ?)"),
        {item.item, item.person, item.insurance, Session.CompanyCode, item.fiat, item.employee, item.year,
         item.month});
    steps.open();
}
