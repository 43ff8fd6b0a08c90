#include "specials/Unit_Clr_ReportInformationObjectData.h"

#include "data/Session.h"

#include <QSqlQuery>

namespace {
// The user's scratch rows the gathering left.
const QString GatheredRowsSql =
    QStringLiteral(" FROM Clr.Tbl_TempObjectSpecials t WHERE t.Company = ? AND t.UserID = "
                   "COALESCE((SELECT Main.Fun_SessionUserID(?)), 0)");
} // namespace

KeyNames fClrReportLeafGroups()
{
    return fKeyNames(
        QStringLiteral(
            "SELECT g.RecNo, g.CodeGroup || ' - ' || coalesce(dbo.Fun_Clr_Router(g.Company, g.Router, "
            "'Group'), g.NameGroup) FROM Tbl_Clr_DefineGroupObject g WHERE g.Company = ? AND NOT EXISTS "
            "(SELECT 1 FROM Tbl_Clr_DefineGroupObject c WHERE c.Company = g.Company AND c.RNChild = "
            "g.RecNo) ORDER BY g.CodeGroup"),
        {Session.CompanyCode});
}

KeyNames fClrReportKinds()
{
    return fKeyNames(QStringLiteral("SELECT RecNo, CodeKind || ' - ' || NameKind FROM "
                                    "Tbl_Clr_DefineCellarKind WHERE Company = ? ORDER BY CodeKind"),
                     {Session.CompanyCode});
}

QStringList fClrGatherItemSpecials(int kind, int group)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Title FROM Clr.SP_GetObjectSpecials(?, ?)"), {kind, group});
    QStringList titles;
    while (q.next())
        titles << q.value(0).toString();
    return titles;
}

SqlStatement fClrGatheredRows(int columns)
{
    QString sql = QStringLiteral(
        "SELECT t.Seq, t.RecNo, t.CodeObject, t.NameObject, t.NameKind, t.NameGroup, t.Search");
    for (int i = 1; i <= columns; ++i)
        sql += QStringLiteral(", t.Vals[%1] AS S%1").arg(i);
    return {sql + GatheredRowsSql, {Session.CompanyCode, Session.CompanyCode}};
}

SqlStatement fClrGatheredPrintRows(const QStringList &titles, const QString &folded)
{
    QVariantList values;
    QStringList rows;
    for (int i = 0; i < titles.size(); ++i) {
        rows << QStringLiteral("(%1, ?::text)").arg(i + 1);
        values << titles[i];
    }
    const QString columns =
        rows.isEmpty() ? QStringLiteral("(SELECT NULL::integer AS ord, NULL::text AS title WHERE false)")
                       : QStringLiteral("(VALUES ") + rows.join(u',') + u')';
    QString sql =
        QStringLiteral("SELECT t.Seq, t.RecNo, t.CodeObject, t.NameObject, t.NameKind, t.NameGroup, "
                       "c.title AS SpecialName, t.Vals[c.ord] AS SpecialValue FROM "
                       "Clr.Tbl_TempObjectSpecials t LEFT JOIN ") +
        columns +
        QStringLiteral(" AS c(ord, title) ON t.Vals[c.ord] <> '' WHERE t.Company = ? AND "
                       "t.UserID = COALESCE((SELECT Main.Fun_SessionUserID(?)), 0)");
    values << Session.CompanyCode << Session.CompanyCode;
    if (!folded.isEmpty()) {
        sql += QStringLiteral(" AND strpos(t.Search, ?) > 0");
        values << folded;
    }
    return {sql + QStringLiteral(" ORDER BY t.Seq, c.ord"), values};
}
