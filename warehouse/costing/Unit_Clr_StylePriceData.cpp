#include "costing/Unit_Clr_StylePriceData.h"

#include "data/Session.h"

#include <QSqlQuery>

namespace {
QStringList fStylePriceLines(const QString &array)
{
    // The server's text[] as Qt reads it: "{a,b}" with quoted elements.
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT unnest(?::text[])"), {array});
    QStringList lines;
    while (q.next())
        lines << q.value(0).toString();
    return lines;
}

QString fStylePriceKeys(const QList<int> &items)
{
    QStringList keys;
    for (int key : items)
        keys << QString::number(key);
    return QStringLiteral("{") + keys.join(u',') + QStringLiteral("}");
}
} // namespace

KeyNames fClrStylePriceKinds()
{
    return fKeyNames(
        QStringLiteral(
            "SELECT CodeKind, NameKind FROM Tbl_Clr_DefineCellarKind WHERE Company = ? ORDER BY CodeKind"),
        {Session.CompanyCode});
}

SqlStatement fClrStylePriceRows(const QStringList &styles, const QString &standard, const QString &kind)
{
    return {
        QStringLiteral(
            "SELECT o.RecNo, o.CodeObject, o.NameObject, (SELECT k.NameKind FROM Tbl_Clr_DefineCellarKind k "
            "WHERE k.Company = o.Company AND k.CodeKind <> '' AND o.CodeObject LIKE k.CodeKind || '%' "
            "ORDER BY length(k.CodeKind) DESC LIMIT 1) AS NameKind, coalesce(o.StylePrice, 0) AS StylePrice, "
            "(ARRAY[?, ?, ?])[o.StylePrice] AS NameStyle, coalesce(o.Standard, 0) AS Standard, "
            "CASE WHEN o.Standard = 1 THEN ? END AS NameStandard "
            "FROM Tbl_Clr_DefineObject o WHERE o.Company = ? AND o.CodeObject LIKE coalesce(?, '') || '%' "
            "ORDER BY o.CodeObject"),
        {styles.at(0), styles.at(1), styles.at(2), standard, Session.CompanyCode, kind}};
}

QStringList fClrStylePriceBlocks(const QList<int> &items)
{
    return fStylePriceLines(fSqlValue(QStringLiteral("SELECT Clr.Fun_StylePriceBlocks(?::integer[])::text"),
                                      {fStylePriceKeys(items)}));
}

QStringList fClrSetStylePrice(const QList<int> &items, int style, bool standard)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Clr.SP_SetStylePrice(?::integer[], ?, ?)::text"),
                             {fStylePriceKeys(items), style, standard ? 1 : 0});
    return q.next() ? fStylePriceLines(q.value(0).toString()) : QStringList();
}
