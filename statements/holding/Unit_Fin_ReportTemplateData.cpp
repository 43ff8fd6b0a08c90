#include "holding/Unit_Fin_ReportTemplateData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

QString FinTree::table() const
{
    return kind == FinTreeKind::Cash    ? QStringLiteral("dbo.Tbl_Cash_ReportTemplate")
           : kind == FinTreeKind::Items ? QStringLiteral("Fin.Tbl_ReportItems")
                                        : QStringLiteral("Fin.Tbl_ReportTemplate");
}

QString FinTree::keyField() const
{
    return kind == FinTreeKind::Items ? QStringLiteral("RefTemplate") : QStringLiteral("RecNo");
}

SqlStatement fFinTreeNodes(const FinTree &tree)
{
    if (tree.kind == FinTreeKind::Items)
        return {QStringLiteral("SELECT * FROM Fin.Tbl_ReportItems WHERE RefReport = ?"
                               " ORDER BY coalesce(RefParent, 0), ListOrder, Title"),
                {tree.report}};
    return {QStringLiteral("SELECT * FROM %1 ORDER BY coalesce(RefParent, 0), ListOrder, Title")
                .arg(tree.table()),
            {}};
}

SqlStatement fFinTreePrint(const FinTree &tree)
{
    const bool items = tree.kind == FinTreeKind::Items;
    const QString scope = items ? QStringLiteral(" AND t.RefReport = ?") : QString();
    return {
        QStringLiteral(
            "WITH RECURSIVE tree AS (SELECT t.%1 AS Node, 1 AS Lvl, lpad(t.ListOrder::text, 6, '0') || "
            "lpad(t.RecNo::text, 10, '0') AS Path FROM %2 t WHERE t.RefParent IS NULL%3 UNION ALL SELECT "
            "t.%1, tree.Lvl + 1, tree.Path || '.' || lpad(t.ListOrder::text, 6, '0') || lpad(t.RecNo::text, "
            "10, '0') FROM %2 t JOIN tree ON t.RefParent = tree.Node%3) SELECT (row_number() OVER (ORDER BY "
            "tree.Path))::integer AS RowNo, repeat('    ', tree.Lvl - 1) || t.Title AS Title, t.ListOrder, "
            "CASE t.isNegative WHEN 1 THEN 'کاهنده' WHEN 0 THEN 'افزاينده' ELSE 'ندارد' END AS Sign, CASE "
            "WHEN t.SummaryType = 1 THEN coalesce(t.SummaryTitle, t.Title) ELSE '' END AS Summary, CASE WHEN "
            "t.HasManualData = 1 THEN 'دارد' ELSE '' END AS Manual, CASE WHEN t.Active = 1 THEN 'فعال' ELSE "
            "'غیر فعال' END AS State FROM tree JOIN %2 t ON t.%1 = tree.Node%3 ORDER BY tree.Path")
            .arg(tree.keyField(), tree.table(), scope),
        items ? QVariantList{tree.report, tree.report, tree.report} : QVariantList{}};
}

IdNames fFinTreeChoices(const FinTree &tree)
{
    const bool items = tree.kind == FinTreeKind::Items;
    const QString where = items ? QStringLiteral(" WHERE RefReport = ?") : QString();
    return fIdNames(
        QStringLiteral("SELECT %1, Title FROM %2%3 ORDER BY Title").arg(tree.keyField(), tree.table(), where),
        items ? QVariantList{tree.report} : QVariantList{});
}

bool fFinTreeNodeIsNote(const FinTree &tree, int node)
{
    const QString where =
        tree.kind == FinTreeKind::Items ? QStringLiteral(" AND RefReport = %1").arg(tree.report) : QString();
    return fSqlValue(QStringLiteral("SELECT isNote FROM %1 WHERE %2 = ?%3")
                         .arg(tree.table(), tree.keyField(), where),
                     {node})
               .toInt() == 1;
}

QString fFinTreeNextOrder(const FinTree &tree, int parent)
{
    return fSqlValue(QStringLiteral("SELECT coalesce(max(ListOrder), 0) + 1 FROM %1 WHERE Company = ?"
                                    " AND coalesce(RefParent, 0) = ?")
                         .arg(tree.table()),
                     {Session.CompanyCode, parent});
}

bool fFinTreeHasChildren(const FinTree &tree, int node)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM %1 WHERE RefParent = ?").arg(tree.table()), {node});
}

bool fFinTemplateNodeCopied(int node)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Fin.Tbl_ReportItems WHERE RefTemplate = ?"), {node});
}

int fFinSaveTreeNode(const FinTree &tree, bool isNew, int recNo, bool refOnly, QVariantList values,
                     const QVariant &refData)
{
    const QString table = tree.table();
    const QString columns =
        QStringLiteral("RefParent, HasManualData, HasData, ListOrder, TitleVisible, Title, SummaryTitle,"
                       " SummaryType, SummaryTitleVisible, isNegative, PrevIsNegative,"
                       " HasSummaryUnderline, Active, isNote, Company");
    if (tree.kind == FinTreeKind::Items) {
        // An item's data reference is its template node's; its title stays.
        values.removeAt(5);
        values.removeLast();
        pExecSQL(QStringLiteral(
                     "UPDATE Fin.Tbl_ReportItems SET (RefParent, HasManualData, HasData, ListOrder,"
                     " TitleVisible, SummaryTitle, SummaryType, SummaryTitleVisible, isNegative,"
                     " PrevIsNegative, HasSummaryUnderline, Active, isNote) = (?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                     " ?, ?, ?) WHERE RecNo = ? AND RefReport = ?"),
                 values << recNo << tree.report);
        return recNo;
    }
    values << refData;
    if (isNew) {
        const int key = fGeneratePK(table.section(u'.', 0, 0), table.section(u'.', 1));
        pExecSQL(QStringLiteral(
                     "INSERT INTO %1 (%2, RefData, RecNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                     " ?, ?, ?)")
                     .arg(table, columns),
                 values << key);
        return key;
    }
    if (refOnly)
        pExecSQL(QStringLiteral("UPDATE %1 SET RefData = ? WHERE RecNo = ?").arg(table), {refData, recNo});
    else
        pExecSQL(
            QStringLiteral("UPDATE %1 SET (%2, RefData) = (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                           " WHERE RecNo = ?")
                .arg(table, columns),
            values << recNo);
    return recNo;
}

void pFinDeleteTreeNode(const FinTree &tree, int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM %1 WHERE RecNo = ?").arg(tree.table()), {recNo});
}

bool fFinStatementHasAmounts(int report)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Fin.Tbl_ReportData d JOIN Fin.Tbl_ReportItems i ON i.RecNo ="
                       " d.RefReportItem WHERE i.RefReport = ?"),
        {report});
}

void pFinDeleteStatementItems(int report)
{
    pExecSQL(QStringLiteral("DELETE FROM Fin.Tbl_ReportItems WHERE RefReport = ?"), {report});
}

void pFinAddTemplateToItems(int report)
{
    pExecSQL(QStringLiteral("SELECT Fin.SP_AddTemplateToItems(?)"), {report});
}

SqlStatement fFinCompanyStatementList()
{
    return {QStringLiteral(
                "SELECT r.*, c.CompanyName FROM Fin.Tbl_Report r JOIN Fin.View_Companies c ON c.RecNo ="
                " r.RefMainCompany JOIN Fin.Tbl_UserCompanyAccess a ON a.RefMainCompany = r.RefMainCompany"
                " AND a.Company = ? AND a.RefUser = ? ORDER BY c.CompanyName, r.EndPeriodDate"),
            {Session.CompanyCode, Session.UserCode}};
}

int fFinCompanyFiscalStartMonth(int company)
{
    return fSqlValue(QStringLiteral("SELECT StartFiscalYearMonth FROM Fin.View_Companies WHERE RecNo = ?"),
                     {company})
        .toInt();
}
