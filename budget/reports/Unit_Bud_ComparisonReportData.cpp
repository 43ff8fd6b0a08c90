#include "reports/Unit_Bud_ComparisonReportData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>
#include <QStringList>

namespace {
QString fOperationWord(BudComparison operation)
{
    switch (operation) {
    case BudComparison::Create:
        return QStringLiteral("CreateReport");
    case BudComparison::Save:
        return QStringLiteral("SaveReport");
    case BudComparison::Load:
        return QStringLiteral("LoadReport");
    case BudComparison::Delete:
        return QStringLiteral("DeleteReport");
    }
    return {};
}
} // namespace

KeyNames fBudComparisonArms()
{
    return fKeyNames(QStringLiteral("SELECT a.RecNo, a.NameArm FROM Tbl_Main_DefineArm a JOIN "
                                    "Tbl_Main_ArmUsers u ON u.Company = a.Company AND u.RNArm = a.RecNo "
                                    "AND u.UserID = ? WHERE a.Company = ? ORDER BY a.RecNo"),
                     {Session.UserCode, Session.CompanyCode});
}

void pOpenBudComparisonReports(DataSet &list)
{
    list.close();
    list.setSql(
        QStringLiteral("SELECT ReportCode, max(ReportName) AS ReportName, max(StartDate1) AS StartDate1, "
                       "max(EndDate1) AS EndDate1, max(StartDate2) AS StartDate2, max(EndDate2) AS "
                       "EndDate2 FROM Tbl_Bud_ComparisonReport WHERE Company = ? GROUP BY ReportCode "
                       "ORDER BY ReportCode"),
        {Session.CompanyCode});
    list.open();
}

void pOpenBudComparison(DataSet &report, BudComparison operation, const BudComparisonRequest &request)
{
    // The levels go as one array value, never as SQL text.
    QStringList flags;
    for (bool level : request.levels)
        flags << (level ? QStringLiteral("t") : QStringLiteral("f"));
    report.close();
    report.setSql(QStringLiteral("SELECT * FROM dbo.SP_Bud_ComparisonReport(?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                 "?::boolean[])"),
                  QVariantList{fOperationWord(operation), Session.CompanyCode, request.reportName,
                               request.reportCode, request.start1, request.end1, request.start2, request.end2,
                               request.arm, QString(u'{' + flags.join(u',') + u'}')});
    report.setFetchMode(DataSet::FetchMode::Whole);
    report.open();
}
