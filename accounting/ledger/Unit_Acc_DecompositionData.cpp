#include "ledger/Unit_Acc_DecompositionData.h"

#include "data/Session.h"

#include <QSqlQuery>

namespace {
// The user's rows of a view (0 all, 1 matched, 2 open); the session gives the user.
const QString DecompositionRows =
    QStringLiteral("FROM View_Acc_TempDecomposition WHERE Company = ? AND UserID = "
                   "COALESCE((SELECT Main.Fun_SessionUserID(?)), 0) AND (? = 0 OR ? = 1 AND RelationNo > 0 "
                   "OR ? = 2 AND RelationNo = 0)");

QVariantList fDecompositionUserValues(int view)
{
    return {Session.CompanyCode, Session.CompanyCode, view, view, view};
}
} // namespace

SqlStatement fAccDecompositionClear()
{
    return {QStringLiteral("DELETE FROM Tbl_Acc_TempDecomposition WHERE Company = ? AND UserID = "
                           "COALESCE((SELECT Main.Fun_SessionUserID(?)), 0)"),
            {Session.CompanyCode, Session.CompanyCode}};
}

QList<int> fAccDecompositionVarying(const QStringList &codes)
{
    QStringList counts;
    for (const QString &code : codes)
        counts << QStringLiteral("count(DISTINCT COALESCE(%1, ''))").arg(code);
    QSqlQuery varying =
        fOpenQuery(QStringLiteral("SELECT %1 FROM Tbl_Acc_TempDecomposition WHERE Company = ? AND "
                                  "UserID = COALESCE((SELECT Main.Fun_SessionUserID(?)), 0)")
                       .arg(counts.join(QStringLiteral(", "))),
                   {Session.CompanyCode, Session.CompanyCode});
    varying.next();
    QList<int> numbers;
    for (qsizetype c = 0; c < codes.size(); ++c)
        numbers << varying.value(int(c)).toInt();
    return numbers;
}

SqlStatement fAccDecompositionRows(int view, const QString &filterSql, const QVariantList &filterValues)
{
    return {QStringLiteral("SELECT * ") + DecompositionRows +
                (filterSql.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(filterSql)) +
                QStringLiteral(" ORDER BY DocumentDate, DaysNo, AutoNumber"),
            fDecompositionUserValues(view) + filterValues};
}

SqlStatement fAccDecompositionPrintRows(int view, const QVariantList &headings)
{
    return {QStringLiteral("SELECT *, ?::varchar AS Title, ?::varchar AS StartDate, ?::varchar AS "
                           "EndDate, ?::varchar AS StartDocumentNo, ?::varchar AS EndDocumentNo, "
                           "?::varchar AS FullDes ") +
                DecompositionRows + QStringLiteral(" ORDER BY DocumentDate, DaysNo, AutoNumber"),
            headings + fDecompositionUserValues(view)};
}

SqlStatement fAccAddRelation(const QList<int> &lines)
{
    return {QStringLiteral("SELECT dbo.SP_Acc_AddRelation(?, ?::integer[])"),
            {Session.CompanyCode, fSqlIntArray(lines)}};
}

SqlStatement fAccAutoRelation(bool date, bool des, bool dateDetection, bool noDetection)
{
    return {QStringLiteral("SELECT dbo.SP_Acc_AutoRelation(?, ?, ?, ?, ?)"),
            {Session.CompanyCode, date, des, dateDetection, noDetection}};
}

SqlStatement fAccDelRelation(const QList<int> &lines)
{
    return {QStringLiteral("SELECT dbo.SP_Acc_DelRelation(?, ?::integer[])"),
            {Session.CompanyCode, fSqlIntArray(lines)}};
}

SqlStatement fAccDelAllRelations()
{
    return {QStringLiteral("SELECT dbo.SP_Acc_DelRelation(?, NULL)"), {Session.CompanyCode}};
}

bool fAccAnyRelation()
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Acc_Decomposition WHERE Company = ? LIMIT 1"),
                        {Session.CompanyCode});
}
