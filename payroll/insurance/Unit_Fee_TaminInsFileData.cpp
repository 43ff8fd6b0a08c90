#include "insurance/Unit_Fee_TaminInsFileData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

void pSetInsuranceListRows(DataSet &rows, int reportNumber)
{
    rows.setSql(
        QStringLiteral("SELECT r.*, h.PromiseNo AS ListPromise, coalesce(nullif(r.JobCode, ''), (SELECT"
                       " f.JobCode FROM Tbl_Fee_FiatMaster f WHERE f.Company = r.Company AND"
                       " f.PersonelCode = r.PersonelCode ORDER BY f.FiatCode DESC LIMIT 1)) AS"
                       " FileJobCode FROM Tbl_Fee_InsuranceReports r JOIN Tbl_Fee_InsuranceReportHeads h"
                       " ON h.Company = r.Company AND h.ReportNumber = r.ReportNumber WHERE r.Company = ?"
                       " AND r.ReportNumber = ? ORDER BY r.LastName, r.PersonelCode, r.RowNo"),
        {Session.CompanyCode, reportNumber});
}

std::optional<InsuranceListHead> fInsuranceListHead(int reportNumber)
{
    QSqlQuery head = fOpenQuery(
        QStringLiteral(
            "SELECT h.Year, h.Month, h.PromiseNo, h.WorkPlaceNo, c.NameCompany, c.AddressCompany FROM"
            " Tbl_Fee_InsuranceReportHeads h LEFT JOIN Tbl_Main_DefineCompany c ON c.CompanyID ="
            " h.Company WHERE h.Company = ? AND h.ReportNumber = ?"),
        {Session.CompanyCode, reportNumber});
    if (!head.next()) return std::nullopt;
    return InsuranceListHead{head.value(0).toInt(),    head.value(1).toInt(),    head.value(2).toString(),
                             head.value(3).toString(), head.value(4).toString(), head.value(5).toString()};
}

void pFileInsuranceList(int reportNumber)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_FileInsuranceReport(?, ?)"),
             {Session.CompanyCode, reportNumber});
}
