#include "holding/Unit_Fin_InspectorsData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

IdNames fFinInspectorTypes()
{
    return fIdNames(QStringLiteral("SELECT RecNo, Title FROM Fin.Tbl_InspectorTypes ORDER BY Title"));
}

IdNames fFinInspectorPeriods(int company, int fiscalYear)
{
    return fIdNames(QStringLiteral("SELECT r.RecNo, %1 FROM Fin.Tbl_Report r WHERE r.RefMainCompany = ? AND"
                                   " r.FiscalYear = ? ORDER BY r.EndPeriodDate")
                        .arg(fFinPeriodNameSql(QStringLiteral("r"))),
                    {company, fiscalYear});
}

SqlStatement fFinInspectorList()
{
    return {
        QStringLiteral("SELECT h.*, c.CompanyName FROM Fin.Tbl_HeadInspector h JOIN Fin.View_Companies c ON"
                       " c.RecNo = h.RefMainCompany JOIN Fin.Tbl_UserCompanyAccess a ON a.RefMainCompany ="
                       " h.RefMainCompany AND a.Company = ? AND a.RefUser = ? ORDER BY c.CompanyName,"
                       " h.FiscalYear"),
        {Session.CompanyCode, Session.UserCode}};
}

SqlStatement fFinInspectorPrintHead(int report)
{
    return {QStringLiteral("SELECT h.*, c.CompanyName, r.FiscalYear AS ReportFiscalYear, %1 AS"
                           " calcBasePay, %2 AS PeriodName, r.Name AS reportName, t.Title FROM"
                           " Fin.Tbl_HeadInspector h JOIN Fin.View_Companies c ON c.RecNo ="
                           " h.RefMainCompany JOIN Fin.Tbl_Report r ON r.RecNo = h.RefReport JOIN"
                           " Fin.Tbl_InspectorTypes t ON t.RecNo = h.RefInspectorType WHERE h.RecNo = ?")
                .arg(fFinBaseNameSql(QStringLiteral("r")), fFinPeriodNameSql(QStringLiteral("r"))),
            {report}};
}

SqlStatement fFinInspectorPrintClauses(int report)
{
    return {QStringLiteral("SELECT d.*, CASE WHEN d.RefInspectorType = 1 THEN 'بازرس قانونی' ELSE"
                           " 'حسابرس' END AS calcInspectorType, CASE WHEN d.IsImportant = 1 THEN"
                           " 'با اهمیت' ELSE '' END AS calcImportant FROM Fin.Tbl_DetailInspector d"
                           " WHERE d.RefRecNo = ? ORDER BY d.RefInspectorType, d.Description"),
            {report}};
}

QString fFinInspectorClauseCounts(int report)
{
    return fSqlValue(
        QStringLiteral(
            "SELECT 'تعداد بندهای حسابرس : ' || count(*) FILTER (WHERE RefInspectorType = 0) || ' (' ||"
            " count(*) FILTER (WHERE RefInspectorType = 0 AND IsImportant = 1) || 'بند با اهمیت )' || "
            "chr(13) ||"
            " 'تعداد بندهای بازرس قانونی : ' || count(*) FILTER (WHERE RefInspectorType = 1) || ' ( ' ||"
            " count(*) FILTER (WHERE RefInspectorType = 1 AND IsImportant = 1) || 'بند با اهمیت )'"
            " FROM Fin.Tbl_DetailInspector WHERE RefRecNo = ?"),
        {report});
}

bool fFinInspectorTaken(int company, int fiscalYear, const QVariant &statement, int recNo)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Fin.Tbl_HeadInspector WHERE RefMainCompany = ? AND FiscalYear = ? AND"
                       " RefReport = ? AND RecNo <> ?"),
        {company, fiscalYear, statement, recNo});
}

bool fFinInspectorHasClauses(int report)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Fin.Tbl_DetailInspector WHERE RefRecNo = ?"), {report});
}

SqlStatement fFinInspectorClauseList(int report, InspectorType kind)
{
    return {QStringLiteral(
                "SELECT RecNo, RefRecNo, RefInspectorType, Description, IsImportant, CASE WHEN IsImportant"
                " = 1 THEN '✓' ELSE '' END AS ImportantText FROM Fin.Tbl_DetailInspector WHERE RefRecNo ="
                " ? AND RefInspectorType = ? ORDER BY Description"),
            {report, int(kind)}};
}

bool fFinInspectorClauseTaken(int report, InspectorType kind, const QString &text, int recNo)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Fin.Tbl_DetailInspector WHERE RefRecNo = ? AND RefInspectorType = ? AND"
                       " Description = ? AND RecNo <> ?"),
        {report, int(kind), text, recNo});
}

SqlStatement fFinInspectorTypeList()
{
    return {
        QStringLiteral("SELECT RecNo, InspType, Title FROM Fin.Tbl_InspectorTypes ORDER BY InspType, Title"),
        {}};
}

bool fFinInspectorTypeTaken(const QString &title, int recNo)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Fin.Tbl_InspectorTypes WHERE Title = ? AND RecNo <> ?"),
                        {title, recNo});
}

bool fFinInspectorTypeUsed(int type)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Fin.Tbl_HeadInspector WHERE RefInspectorType = ?"),
                        {type});
}
