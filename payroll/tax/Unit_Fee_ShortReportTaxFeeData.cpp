#include "tax/Unit_Fee_ShortReportTaxFeeData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"

#include <QJsonDocument>
#include <QSqlQuery>

void pOpenFeeTaxSummaryOffices(DataSet &offices)
{
    offices.setSql(
        QStringLiteral("SELECT a.CodeArm, a.NameArm, a.NoArm, a.FileNO, a.TeleArm, g.Name AS NameCity"
                       " FROM Tbl_Fee_DefineArmTax a LEFT JOIN Tbl_Main_Geography g"
                       " ON g.Company = a.Company AND g.Parent = a.CityCode"
                       " WHERE a.Company = ? ORDER BY a.CodeArm"),
        {Session.CompanyCode});
}

QStringList fFeeTaxItemsOutsideLines()
{
    QStringList missing;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT LatinBehoof || ' ' || FarsiBehoof FROM"
                                            " dbo.SP_Fee_FiatMasterAndFormulTaxConflict(?)"),
                             {Session.CompanyCode});
    while (q.next())
        missing << q.value(0).toString();
    return missing;
}

std::optional<QSqlRecord> fFeeTaxSummary(int year, int month, int codeArm)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT *, ") +
            fRecordVersionSql(QStringLiteral("fee.taxsummary"), QStringLiteral("Company"),
                              {QStringLiteral("Year"), QStringLiteral("Month"), QStringLiteral("CodeArm")}) +
            QStringLiteral(" FROM Tbl_Fee_ShortReportTaxFee WHERE Company = ? AND Year = ?"
                           " AND Month = ? AND CodeArm = ?"),
        {Session.CompanyCode, year, month, codeArm});
    if (!q.next()) return std::nullopt;
    return q.record();
}

std::optional<QSqlRecord> fFeeTaxSummaryFigures(int year, int month, int codeArm)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT * FROM dbo.Fun_Fee_TaxSummaryFigures(?, ?, ?) WHERE CodeArm = ?"),
                   {Session.CompanyCode, year, month, codeArm});
    if (!q.next()) return std::nullopt;
    return q.record();
}

bool fFeeTaxSummaryLater(int year, int month, int codeArm)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Fee_ShortReportTaxFee WHERE Company = ? AND CodeArm = ?"
                       " AND (Year, Month) > (?, ?)"),
        {Session.CompanyCode, codeArm, year, month});
}

void pSaveFeeTaxSummary(int year, int month, int codeArm, bool isNew, const QJsonObject &values,
                        const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_SaveShortReportTaxFee(?, ?, ?, ?, ?, ?::jsonb, ?::bigint)"),
             {Session.CompanyCode, year, month, codeArm, isNew,
              QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact)), version});
}

void pDeleteFeeTaxSummary(int year, int month, int codeArm)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_DeleteShortReportTaxFee(?, ?, ?, ?)"),
             {Session.CompanyCode, year, month, codeArm});
}

void pOpenFeeTaxSummaryPrint(DataSet &rows, int year, int month, int codeArm, const QString &bank,
                             const QString &payType, const QString &title)
{
    rows.close();
    rows.setSql(QStringLiteral(
                    "SELECT s.*, a.NameArm AS UnitTax, a.NoArm AS CodeUnitTax, a.FileNO, g.Name AS NameCity,"
                    " ?::text AS BankName, ?::text AS PayTypeName, ?::text AS Title"
                    " FROM Tbl_Fee_ShortReportTaxFee s JOIN Tbl_Fee_DefineArmTax a ON a.Company = s.Company"
                    "  AND a.CodeArm = s.CodeArm"
                    " LEFT JOIN Tbl_Main_Geography g ON g.Company = a.Company AND g.Parent = a.CityCode"
                    " WHERE s.Company = ? AND s.Year = ? AND s.Month = ? AND s.CodeArm = ?"),
                {bank, payType, title, Session.CompanyCode, year, month, codeArm});
    rows.open();
}

void pOpenFeePercentTaxList(DataSet &rows, int year, int month, const QString &title)
{
    rows.close();
    rows.setSql(
        QStringLiteral(
            "SELECT v.NationalCode, v.NamePersonel AS FirstName, v.FamilyPersonel AS LastName,"
            " sum(coalesce(f.SumIncome, 0)) AS SumAdd, sum(coalesce(i.Amount, 0)) AS P119,"
            " sum(coalesce(f.SumIncome, 0)) - sum(coalesce(i.Amount, 0)) AS Remain, ?::text AS Title"
            " FROM Tbl_Fee_MonthFee f"
            " JOIN dbo.View_Fee_PersonelName v ON v.Company = f.Company AND v.PersonelCode = f.PersonelCode"
            " LEFT JOIN Tbl_Fee_MonthFeeItems i ON i.Company = f.Company AND i.PersonelCode = f.PersonelCode"
            "  AND i.Year = f.Year AND i.Month = f.Month AND i.OrderCode = 0 AND i.ItemName = 'P119'"
            " WHERE f.Company = ? AND f.Year = ? AND f.Month = ? AND f.OrderCode = 0"
            "  AND EXISTS (SELECT 1 FROM Tbl_Fee_CentTax c WHERE c.Company = f.Company"
            "   AND c.Year = f.Year AND c.EmployeeCode = f.EmployeeCode)"
            " GROUP BY v.NationalCode, v.NamePersonel, v.FamilyPersonel ORDER BY v.FamilyPersonel"),
        {title, Session.CompanyCode, year, month});
    rows.open();
}
