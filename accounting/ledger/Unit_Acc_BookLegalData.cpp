#include "ledger/Unit_Acc_BookLegalData.h"

#include "data/Session.h"

namespace {
// Amounts as printed: thousands separated, decimals only where there are any, zero blank.
const QString BookLegalAmount =
    QStringLiteral("CASE WHEN coalesce(%1, 0) = 0 THEN '' ELSE "
                   "rtrim(rtrim(to_char(%1, 'FM999,999,999,999,999,990.0000'), '0'), '.') END");

QString fBookLegalAmount(const QString &column)
{
    return BookLegalAmount.arg(column);
}

// Journal: rowsPerPage book rows a page, between "carried from" (slot 0) and "carried to" (the last slot).
// Separator rows count as rows but add nothing.
QString fBookLegalJournalSql(const QString &function)
{
    return QStringLiteral(
               "WITH b AS (SELECT *, row_number() OVER (ORDER BY coalesce(DOCKind, 1), AutoNumber) - 1 AS i "
               "FROM %7(?, ?, ?, ?, ?, 0, 0) WHERE IndexKind = 0), "
               "p AS (SELECT b.*, i / ?::integer AS pg, i % ?::integer + 1 AS line, "
               "CASE WHEN DocumentDate IS NULL THEN 0 ELSE Debtor END AS d, "
               "CASE WHEN DocumentDate IS NULL THEN 0 ELSE Creditor END AS c FROM b), "
               "t AS (SELECT pg, sum(d) AS pd, sum(c) AS pc FROM p GROUP BY pg), "
               "r AS (SELECT t.*, sum(pd) OVER (ORDER BY pg) AS td, sum(pc) OVER (ORDER BY pg) AS tc FROM t) "
               "SELECT pg + 1 AS Page, 0 AS Slot, '' AS RowNo, '' AS DocumentDate, '' AS DocumentNo, "
               "'منقول از صفحه' AS Des, '' AS PageNo, %1 AS Debtor, %2 AS Creditor FROM r "
               "UNION ALL SELECT pg + 1, line, line::text, coalesce(DocumentDate, ''), coalesce(DocumentNo, "
               "''), "
               "NameTotal, coalesce(PageNo, ''), %3, %4 FROM p "
               "UNION ALL SELECT pg + 1, ?::integer + 1, '', '', '', 'نقل به صفحه', '', %5, %6 FROM r "
               "ORDER BY 1, 2")
        .arg(fBookLegalAmount(QStringLiteral("td - pd")), fBookLegalAmount(QStringLiteral("tc - pc")),
             fBookLegalAmount(QStringLiteral("d")), fBookLegalAmount(QStringLiteral("c")),
             fBookLegalAmount(QStringLiteral("td")), fBookLegalAmount(QStringLiteral("tc")), function);
}

// General ledger: every Kol on pages of its own; slot 0 names the account, slot 1 carries the account's
// running totals in, then rowsPerPage rows (the total row among them), then the balance after the total
// or the totals carried out when the account goes on. Pages are filled up with empty slots so the next
// page starts on a page of its own; the grand total follows the last page's lines.
QString fBookLegalLedgerSql(const QString &function)
{
    return QStringLiteral(
               "WITH b AS (SELECT *, DocumentNo IS NULL AS total FROM %11(?, ?, ?, ?, ?, 1, 0) "
               "WHERE IndexKind = 1), "
               "o AS (SELECT b.*, row_number() OVER (PARTITION BY CodeTotal ORDER BY total, DocumentDate, "
               "DocumentNo::integer, AutoNumber) - 1 AS i, dense_rank() OVER (ORDER BY CodeTotal) AS k FROM "
               "b), "
               "p AS (SELECT o.*, i / ?::integer AS kp, i % ?::integer + 2 AS slot FROM o), "
               "t AS (SELECT k, kp, min(CodeTotal) AS code, min(NameTotal) AS name, "
               "coalesce(sum(Debtor) FILTER (WHERE NOT total), 0) AS pd, "
               "coalesce(sum(Creditor) FILTER (WHERE NOT total), 0) AS pc, bool_or(total) AS closed, "
               "sum(Debtor) FILTER (WHERE total) AS sd, sum(Creditor) FILTER (WHERE total) AS sc FROM p "
               "GROUP BY k, kp), "
               "r AS (SELECT t.*, row_number() OVER (ORDER BY k, kp) AS pg, "
               "sum(pd) OVER (PARTITION BY k ORDER BY kp) AS td, sum(pc) OVER (PARTITION BY k ORDER BY kp) "
               "AS tc "
               "FROM t), "
               "n AS (SELECT max(pg) AS lastpage, sum(pd) AS gd, sum(pc) AS gc FROM r), "
               "lines AS ("
               "SELECT pg, 0 AS slot, '' AS RowNo, '' AS DocumentDate, '' AS DocumentNo, "
               "'کد حساب : ' || code || '  ' || name AS Des, '' AS PageNo, '' AS Debtor, '' AS Creditor FROM "
               "r "
               "UNION ALL SELECT pg, 1, '', '', '', 'منقول از صفحه', '', %1, %2 FROM r "
               "UNION ALL SELECT r.pg, p.slot, (p.slot - 1)::text, CASE WHEN p.total THEN '' ELSE "
               "p.DocumentDate END, "
               "coalesce(p.DocumentNo, ''), CASE WHEN p.total THEN 'جــــــــــــــمــــــــــــــع' "
               "WHEN p.SystemDocument = 2 THEN 'ســـنـــد اخـــتـــتـــامـــیــه' "
               "ELSE 'نــقـــل از دفــــتر روزنـــامه' END, coalesce(p.PageNo, ''), %3, %4 "
               "FROM p JOIN r ON r.k = p.k AND r.kp = p.kp "
               "UNION ALL SELECT pg, ?::integer + 2, '', '', '', 'مـــــــــــــــانــــــــــــــده', '', "
               "CASE WHEN sc <= sd THEN %5 ELSE '' END, CASE WHEN sc > sd THEN %6 ELSE '' END FROM r WHERE "
               "closed "
               "UNION ALL SELECT pg, ?::integer + 2, '', '', '', 'نقل به صفحه', '', %7, %8 FROM r "
               "WHERE NOT closed AND (td <> 0 OR tc <> 0) "
               "UNION ALL SELECT lastpage, ?::integer + 3, '', '', '', 'جــــمـــــــــع کـــــــــــــل', "
               "'', "
               "%9, %10 FROM n WHERE lastpage IS NOT NULL) "
               "SELECT s.pg AS Page, s.slot AS Slot, coalesce(l.RowNo, '') AS RowNo, "
               "coalesce(l.DocumentDate, '') AS DocumentDate, coalesce(l.DocumentNo, '') AS DocumentNo, "
               "coalesce(l.Des, '') AS Des, coalesce(l.PageNo, '') AS PageNo, coalesce(l.Debtor, '') AS "
               "Debtor, "
               "coalesce(l.Creditor, '') AS Creditor "
               "FROM (SELECT r.pg, g AS slot FROM r CROSS JOIN n, generate_series(0, ?::integer + 3) AS g "
               "WHERE r.pg < n.lastpage) s LEFT JOIN lines l ON l.pg = s.pg AND l.slot = s.slot "
               "UNION ALL SELECT l.pg, l.slot, l.RowNo, l.DocumentDate, l.DocumentNo, l.Des, l.PageNo, "
               "l.Debtor, "
               "l.Creditor FROM lines l, n WHERE l.pg = n.lastpage "
               "ORDER BY 1, 2")
        .arg(fBookLegalAmount(QStringLiteral("td - pd")), fBookLegalAmount(QStringLiteral("tc - pc")),
             fBookLegalAmount(QStringLiteral("p.Debtor")), fBookLegalAmount(QStringLiteral("p.Creditor")),
             fBookLegalAmount(QStringLiteral("sd - sc")), fBookLegalAmount(QStringLiteral("sc - sd")),
             fBookLegalAmount(QStringLiteral("td")), fBookLegalAmount(QStringLiteral("tc")),
             fBookLegalAmount(QStringLiteral("gd")), fBookLegalAmount(QStringLiteral("gc")), function);
}
} // namespace

void pOpenBookLegalLines(DataSet &lines, TBookLegal book, int rowsPerPage, const QString &function)
{
    QVariantList values = {Session.CompanyCode, Session.UserCode, Session.FiscalYearStart,
                           Session.AccLenTotal, rowsPerPage,      rowsPerPage,
                           rowsPerPage,         rowsPerPage};
    if (book == TBookLegal::GeneralLedger) values << rowsPerPage << rowsPerPage << rowsPerPage;
    lines.close();
    lines.setSql(book == TBookLegal::Journal ? fBookLegalJournalSql(function) : fBookLegalLedgerSql(function),
                 values);
    lines.open();
}

SqlStatement fAccBookLegalRows(TBookLegal book, int rowsPerPage, const QString &function)
{
    return {QStringLiteral("SELECT * FROM %2(?, ?, ?, ?, ?, ?, 0) WHERE IndexKind = ? ORDER BY %1")
                .arg(book == TBookLegal::Journal
                         ? QStringLiteral("coalesce(DOCKind, 1), AutoNumber")
                         : QStringLiteral("CodeTotal, CASE WHEN DocumentNo IS NULL THEN '9999/99/99' ELSE "
                                          "DocumentDate END, DocumentNo::integer, AutoNumber"),
                     function),
            {Session.CompanyCode, Session.UserCode, Session.FiscalYearStart, Session.AccLenTotal, rowsPerPage,
             int(book), int(book)}};
}
