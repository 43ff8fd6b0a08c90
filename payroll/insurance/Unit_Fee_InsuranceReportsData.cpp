#include "insurance/Unit_Fee_InsuranceReportsData.h"

#include "month/Unit_Fee_MonthChoicesData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

namespace {
QList<InsuranceKindArm> fKindArms(const QString &sql, const QVariantList &values)
{
    QList<InsuranceKindArm> rows;
    QSqlQuery q = fOpenQuery(sql, values);
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString()});
    return rows;
}
} // namespace

QList<InsuranceKindArm> fInsuranceKindArms()
{
    return fKindArms(
        QStringLiteral(
            "SELECT i.CodeInsurance, coalesce(a.CodeArm, 0), i.NameInsurance || coalesce(' - ' ||"
            " a.NameArm, '') FROM Tbl_Fee_DefineInsurance i LEFT JOIN Tbl_Fee_DefineArmInsurance a ON"
            " a.Company = i.Company AND a.CodeInsurance = i.CodeInsurance WHERE i.Company = ?"
            " ORDER BY i.CodeInsurance, a.CodeArm"),
        {Session.CompanyCode});
}

QString fInsurancePromiseTitle()
{
    return fFeeValue(QStringLiteral("SELECT b.FarsiBehoof FROM Main.Tbl_SystemManager s JOIN"
                                    " Tbl_Fee_BehoofMaster b ON b.Company = s.Company AND"
                                    " b.BehoofCode = s.FeePromise WHERE s.Company = ?"),
                     {Session.CompanyCode})
        .toString();
}

void pSetInsuranceLists(DataSet &lists, int year, int month)
{
    lists.setSql(
        QStringLiteral(
            "SELECT h.ReportNumber, h.Year, h.Month, h.CodeInsurance, h.CodeArmInsurance, h.PromiseNo,"
            " h.WorkPlaceNo, h.Filed, h.IsDifferent, i.NameInsurance, i.IndexKind, a.NameArm, a.NoArm,"
            " a.AddressArm, s.Month AS MonthName, CASE WHEN h.Filed = 1 THEN 'ايجاد شده' END AS FiledText"
            " FROM Tbl_Fee_InsuranceReportHeads h"
            " JOIN Tbl_Fee_DefineInsurance i ON i.Company = h.Company AND i.CodeInsurance = h.CodeInsurance"
            " LEFT JOIN Tbl_Fee_DefineArmInsurance a ON a.Company = h.Company AND a.CodeArm ="
            " h.CodeArmInsurance"
            " LEFT JOIN Tbl_Main_StaticValue s ON s.Number = h.Month"
            " WHERE h.Company = ? AND h.Year = ? AND h.Month = ? ORDER BY h.ReportNumber"),
        {Session.CompanyCode, year, month});
}

std::optional<InsuranceWorkPlace> fInsuranceWorkPlace(int code)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT WorkPlaceNO, IndexKind FROM Tbl_Fee_DefineInsurance WHERE"
                                            " Company = ? AND CodeInsurance = ?"),
                             {Session.CompanyCode, code});
    if (!q.next()) return std::nullopt;
    return InsuranceWorkPlace{q.value(0).toString(), q.value(1).toInt()};
}

QList<InsuranceKindArm> fInsuranceSameRow(int code, int arm, bool promise, const QString &promiseNo)
{
    return fKindArms(
        QStringLiteral(
            "SELECT i.CodeInsurance, coalesce(b.CodeArm, 0), i.NameInsurance || ' / ' ||"
            " coalesce(i.WorkPlaceNO, '') FROM Tbl_Fee_DefineInsurance i"
            " JOIN Tbl_Fee_DefineInsurance o ON o.Company = i.Company AND o.CodeInsurance = ?"
            " LEFT JOIN Tbl_Fee_DefineArmInsurance a ON a.Company = i.Company AND a.CodeArm = ?"
            " LEFT JOIN Tbl_Fee_DefineArmInsurance b ON b.Company = i.Company AND b.CodeInsurance ="
            " i.CodeInsurance AND b.NoArm IS NOT DISTINCT FROM a.NoArm"
            " WHERE i.Company = ? AND i.CodeInsurance <> o.CodeInsurance AND CASE WHEN ? THEN"
            " EXISTS (SELECT 1 FROM Tbl_Fee_DefinePromiseNO n WHERE n.Company = i.Company AND"
            " n.CodeArm = b.CodeArm AND n.PromiseNO = ?) ELSE i.WorkPlaceNO = o.WorkPlaceNO END"
            " ORDER BY i.CodeInsurance"),
        {code, arm, Session.CompanyCode, promise, promiseNo});
}

int fMakeInsuranceList(const InsuranceListChoice &c)
{
    QList<int> kinds, arms;
    for (const InsuranceKindArm &joined : c.joined) {
        kinds << joined.code;
        arms << joined.arm;
    }
    return fFeeValue(
               QStringLiteral(
                   "SELECT ReportNumber FROM dbo.SP_Fee_InsuranceReports(?, ?, ?, ?, ?, ?, ?, ?::integer[],"
                   " ?::integer[])"),
               {Session.CompanyCode, c.year, c.month, c.different, c.code, c.arm, c.promise,
                fSqlIntArray(kinds), fSqlIntArray(arms)})
        .toInt();
}

void pDeleteInsuranceList(int reportNumber)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_DeleteInsuranceReport(?, ?)"),
             {Session.CompanyCode, reportNumber});
}

void pSetInsuranceListExport(DataSet &rows, int reportNumber)
{
    rows.setSql(QStringLiteral("SELECT * FROM Tbl_Fee_InsuranceReports WHERE Company = ? AND"
                               " ReportNumber = ? ORDER BY LastName"),
                {Session.CompanyCode, reportNumber});
}

void pSetInsuranceListSummary(DataSet &rows, int reportNumber)
{
    rows.setSql(QStringLiteral("SELECT count(*) FILTER (WHERE indexSex = 0) AS MyCount0, count(*) FILTER"
                               " (WHERE indexSex = 1) AS MyCount1, round(sum(A2)) AS A00,"
                               " round(sum(DSW_MASH_with)) AS DSW_MASH_with, round(sum(P116)) AS A1,"
                               " round(sum(P114)) AS A2, round(sum(P113)) AS A3, round(sum(P117)) AS A4"
                               " FROM Tbl_Fee_InsuranceReports WHERE Company = ? AND ReportNumber = ?"),
                {Session.CompanyCode, reportNumber});
}

void pSetInsuranceListPrintRows(DataSet &rows, int reportNumber)
{
    rows.setSql(QStringLiteral("SELECT r.*, a.AddressArm FROM Tbl_Fee_InsuranceReports r LEFT JOIN"
                               " Tbl_Fee_DefineArmInsurance a ON a.Company = r.Company AND a.CodeInsurance ="
                               " r.CodeInsurance AND a.CodeArm = r.CodeArmInsurance WHERE r.Company = ? AND"
                               " r.ReportNumber = ? ORDER BY r.LastName, r.PersonelCode, r.RowNo"),
                {Session.CompanyCode, reportNumber});
}

void pSetInsuranceItemValues(DataSet &rows, int code, InsuranceContribution contribution, int year, int month,
                             int reportNumber)
{
    rows.setSql(
        QStringLiteral("SELECT v.PersonelCode, r.FirstName || ' ' || r.LastName AS FullPersonelName,"
                       " r.InsuranceNumber, v.cTitle, v.Value FROM"
                       " dbo.Fun_Fee_InsuranceItemValues(?, ?, ?, ?, ?) v JOIN"
                       " Tbl_Fee_InsuranceReports r ON r.Company = ? AND r.ReportNumber = ? AND"
                       " r.PersonelCode = v.PersonelCode AND r.RowNo = 1"
                       " ORDER BY r.LastName, v.PersonelCode, v.Priority"),
        {Session.CompanyCode, code, int(contribution), year, month, Session.CompanyCode, reportNumber});
}
