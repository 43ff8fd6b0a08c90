#include "reports/Unit_Por_ReportsData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

SqlStatement fPorReportStatusRows(const QString &from, const QString &to, ReportStatusKind kind)
{
    return {QStringLiteral("SELECT * FROM dbo.Fun_Por_ReportStatus(?, ?, ?, ?, ?)"),
            {Session.CompanyCode, Session.FiscalYearStart, from, to, int(kind)}};
}

SqlStatement fPorPersonelWorkRows(const QString &from, const QString &to, bool byPerson)
{
    return {QStringLiteral("SELECT * FROM dbo.SP_Por_ReportFunctionCalculation(?, ?, ?, ?)"),
            {Session.CompanyCode, byPerson ? -1 : 0, from, to}};
}

ReportKind fPorReportKind(int report)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT IndexDocument FROM Tbl_Por_DailyReport WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, report});
    return q.next() && q.value(0).toInt() == int(ReportKind::Project) ? ReportKind::Project
                                                                      : ReportKind::Daily;
}
