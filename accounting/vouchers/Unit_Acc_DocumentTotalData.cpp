#include "vouchers/Unit_Acc_DocumentTotalData.h"

#include "data/Session.h"
#include "data/Unit_Connections.h"

#include <QSqlQuery>

namespace {
PgResult fSummaryExec(const QString &sql, const QVariantList &values)
{
    return fExecParams(QSqlDatabase::database(Connection::Main, false), sql, values);
}

QVariantList fSummaryLineValues(int documentNo)
{
    return {Session.CompanyCode, Session.UserCode, Session.FiscalYearStart, Session.AccLenTotal, documentNo};
}
} // namespace

int fAccIssueSummary(const QString &issue, int kind, int entry, int fromNo, int toNo,
                     const QString &documentDate, QString *error)
{
    const PgResult r = fSummaryExec(QStringLiteral("SELECT %1(?, ?, ?, ?, ?, ?, ?)").arg(issue),
                                    {Session.CompanyCode, Session.FiscalYearStart, kind, entry, fromNo, toNo,
                                     documentDate.isEmpty() ? QVariant() : QVariant(documentDate)});
    if (error) *error = r.error();
    return r.ok() ? r.text(0, 0).toInt() : 0;
}

bool fAccDeleteSummaries(const QStringList &keys, QString *error)
{
    const PgResult r = fSummaryExec(
        QStringLiteral("DELETE FROM Tbl_Acc_DocumentTotal WHERE Company = ? AND RecNo = ANY (?::integer[])"),
        {Session.CompanyCode, QString(u'{' + keys.join(u',') + u'}')});
    *error = r.error();
    return r.ok();
}

bool fAccSummaryRange(const QString &heads, const QString &scope, bool byNumber, const QVariant &from,
                      const QVariant &to, int kind, int entry, AccSummaryRange *range, QString *error)
{
    const QString sql =
        QStringLiteral(
            "SELECT min(DocumentNo), max(DocumentNo), min(DocumentDate), max(DocumentDate), count(*), "
            "count(DISTINCT DocumentDate) FROM %2 WHERE %3 AND FiscalYear = ? "
            "AND CodeDocumentSpecies <> 200 AND DocumentStateNo = 4 AND %1 "
            "AND (?::integer <> 1 OR CASE ?::integer WHEN 1 THEN coalesce(SystemDocument, 0) = 1 WHEN 2 THEN "
            "coalesce(SystemDocument, 0) = 2 ELSE coalesce(SystemDocument, 0) NOT IN (1, 2) END)")
            .arg(byNumber ? QStringLiteral("DocumentNo BETWEEN ? AND ?")
                          : QStringLiteral("DocumentDate BETWEEN ? AND ?"),
                 heads, scope);
    const PgResult r =
        fSummaryExec(sql, {Session.CompanyCode, Session.FiscalYearStart, from, to, kind, entry});
    *error = r.error();
    if (!r.ok()) return false;
    *range = {r.text(0, 0), r.text(0, 1),         r.text(0, 2),
              r.text(0, 3), r.text(0, 4).toInt(), r.text(0, 5).toInt()};
    return true;
}

QList<int> fAccSummaryAdvertNos(const QString &heads, const QString &scope, const QVariant &fromNo,
                                const QVariant &toNo)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT AdvertNo FROM %1 WHERE %2 AND FiscalYear = ? AND DocumentNo BETWEEN ? "
                       "AND ? AND CodeDocumentSpecies IS DISTINCT FROM 200 ORDER BY DocumentNo")
            .arg(heads, scope),
        {Session.CompanyCode, Session.FiscalYearStart, fromNo, toNo});
    QList<int> advertNos;
    while (q.next())
        advertNos << q.value(0).toInt();
    return advertNos;
}

SqlStatement fAccSummaryLines(const QString &bookLegal, int documentNo)
{
    return {QStringLiteral("SELECT CodeTotal, NameTotal, Debtor, Creditor FROM "
                           "%1(?, ?, ?, ?, 25, 0, ?) WHERE IndexKind = 0 "
                           "ORDER BY CASE WHEN Debtor > Creditor THEN 0 ELSE 1 END, CodeTotal")
                .arg(bookLegal),
            fSummaryLineValues(documentNo)};
}

bool fAccSummaryLineSums(const QString &bookLegal, int documentNo, QString *debtor, QString *creditor,
                         QString *error)
{
    const PgResult r =
        fSummaryExec(QStringLiteral("SELECT coalesce(sum(Debtor), 0), coalesce(sum(Creditor), 0) "
                                    "FROM %1(?, ?, ?, ?, 25, 0, ?) WHERE IndexKind = 0")
                         .arg(bookLegal),
                     fSummaryLineValues(documentNo));
    *error = r.error();
    if (!r.ok()) return false;
    *debtor = r.text(0, 0);
    *creditor = r.text(0, 1);
    return true;
}
