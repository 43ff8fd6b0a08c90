#include "holding/Unit_Fin_ReportAmountsData.h"

#include "data/Unit_Sql.h"

#include <QSqlQuery>
#include <QStringList>

QList<FinStatementItem> fFinStatementItems(int report)
{
    QList<FinStatementItem> items;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT i.RecNo, i.RefTemplate, coalesce(i.RefParent, 0), coalesce(i.RefData, 0), i.Title,"
            " i.TitleVisible, i.HasManualData, i.HasData, i.SummaryType, coalesce(i.SummaryTitle, ''),"
            " i.SummaryTitleVisible, coalesce(i.isNegative, -1), coalesce(i.PrevIsNegative, -1), i.isNote,"
            " coalesce(p.isNote, 0), i.HasSummaryUnderline FROM Fin.Tbl_ReportItems i LEFT JOIN Fin.Tbl_ReportItems p ON"
            " p.RefReport = i.RefReport AND p.RefTemplate = i.RefParent WHERE i.RefReport = ?"
            " ORDER BY i.ListOrder, i.Title, i.RecNo"),
        {report});
    while (q.next()) {
        FinStatementItem i;
        i.recNo = q.value(0).toInt();
        i.refTemplate = q.value(1).toInt();
        i.refParent = q.value(2).toInt();
        i.refData = q.value(3).toInt();
        i.title = q.value(4).toString();
        i.titleVisible = q.value(5).toInt() == 1;
        i.manual = q.value(6).toInt() == 1;
        i.hasData = q.value(7).toInt() == 1;
        i.summaryType = q.value(8).toInt();
        i.summaryTitle = q.value(9).toString();
        i.summaryTitleVisible = q.value(10).toInt() == 1;
        i.isNegative = q.value(11).toInt();
        i.prevIsNegative = q.value(12).toInt();
        i.isNote = q.value(13).toInt() == 1;
        i.parentIsNote = q.value(14).toInt() == 1;
        i.hasSummaryUnderline = q.value(15).toInt() == 1;
        items << i;
    }
    return items;
}

QHash<int, QPair<QString, QString>> fFinStoredAmounts(int report)
{
    QHash<int, QPair<QString, QString>> stored;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT d.RefReportItem, coalesce(d.Value::text, ''),"
                                            " coalesce(d.PrevValue::text, '') FROM Fin.Tbl_ReportData d"
                                            " JOIN Fin.Tbl_ReportItems i ON i.RecNo = d.RefReportItem"
                                            " WHERE i.RefReport = ?"),
                             {report});
    while (q.next())
        stored[q.value(0).toInt()] = {q.value(1).toString(), q.value(2).toString()};
    return stored;
}

void pFinStoreAmounts(int report, const QList<int> &items, const QStringList &current,
                      const QStringList &previous, const QStringList &readCurrent,
                      const QStringList &readPrevious)
{
    QStringList keys;
    for (int item : items)
        keys << QString::number(item);
    const auto array = [](const QStringList &values) { return QString(u'{' + values.join(u',') + u'}'); };
    pExecSQL(QStringLiteral("SELECT Fin.SP_SaveReportData(?, ?::integer[], ?::numeric[], ?::numeric[],"
                            " ?::numeric[], ?::numeric[])"),
             QVariantList{report, array(keys), array(current), array(previous), array(readCurrent),
                          array(readPrevious)});
}

void pFinDeleteAmounts(int report)
{
    pExecSQL(QStringLiteral("DELETE FROM Fin.Tbl_ReportData WHERE RefReportItem IN (SELECT RecNo FROM"
                            " Fin.Tbl_ReportItems WHERE RefReport = ?)"),
             {report});
}

int fFinStatementCompany(int report)
{
    return fSqlValue(QStringLiteral("SELECT RefMainCompany FROM Fin.Tbl_Report WHERE RecNo = ?"), {report})
        .toInt();
}

QString fFinStatementYears(int report)
{
    return fSqlValue(
        QStringLiteral("SELECT FiscalYear || ' ' || PrevFiscalYear FROM Fin.Tbl_Report WHERE RecNo = ?"),
        {report});
}

QList<FinStatementPeriod> fFinCompanyPeriods(int company)
{
    QList<FinStatementPeriod> periods;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT r.RecNo, %1, %2 FROM Fin.Tbl_Report r WHERE r.RefMainCompany = ?"
                                  " ORDER BY r.EndPeriodDate")
                       .arg(fFinPeriodNameSql(QStringLiteral("r")), fFinBaseNameSql(QStringLiteral("r"))),
                   {company});
    while (q.next())
        periods.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return periods;
}

SqlStatement fFinSheetPrint(int sheet, const QString &companyName)
{
    return {
        QStringLiteral(
            "WITH RECURSIVE tree AS (SELECT i.RecNo, i.RefReport, i.RefTemplate, 1 AS Lvl, "
            "lpad(i.ListOrder::text, "
            "6, '0') || lpad(i.RecNo::text, 10, '0') AS Path FROM Fin.Tbl_ReportItems i WHERE i.RecNo = ? "
            "UNION "
            "ALL SELECT c.RecNo, c.RefReport, c.RefTemplate, tree.Lvl + 1, tree.Path || '.' || "
            "lpad(c.ListOrder::text, 6, '0') || lpad(c.RecNo::text, 10, '0') FROM tree JOIN "
            "Fin.Tbl_ReportItems c "
            "ON c.RefReport = tree.RefReport AND c.RefParent = tree.RefTemplate WHERE tree.Lvl < 5) SELECT "
            "?::varchar AS CompanyName, s.Title AS GroupName, repeat('    ', tree.Lvl - 1) "
            "|| i.Title AS LineTitle, d.Value, d.PrevValue FROM tree JOIN Fin.Tbl_ReportItems i ON i.RecNo = "
            "tree.RecNo JOIN Fin.Tbl_ReportItems s ON s.RecNo = ? LEFT JOIN Fin.Tbl_ReportData d ON "
            "d.RefReportItem = i.RecNo WHERE i.Active = 1 ORDER BY tree.Path"),
        {sheet, companyName, sheet}};
}

QString fFinTemplateTitle(int node)
{
    return fSqlValue(QStringLiteral("SELECT Title FROM Fin.Tbl_ReportTemplate WHERE RecNo = ?"), {node});
}
