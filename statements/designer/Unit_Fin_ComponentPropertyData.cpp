#include "designer/Unit_Fin_ComponentPropertyData.h"

#include "data/Unit_Sql.h"

#include <QSqlQuery>

FinElementColumns fFinElementColumns(int element)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT COALESCE(cHint, ''), COALESCE(DataKind, ''), "
                                  "COALESCE(Refrence_cID_Radix, 0), IsCompareYear, IsRadix, "
                                  "COALESCE(cConstValue, 0), COALESCE(cPercentValue, '0'), cCaption, "
                                  "cLineStyle FROM Fin_Components WHERE ComponentID = ?"),
                   {element});
    if (!q.next()) return {};
    FinElementColumns c;
    c.found = true;
    c.hint = q.value(0).toString();
    c.dataKind = fDataKind(q.value(1).toString());
    c.radixReference = q.value(2).toInt();
    c.compareYear = q.value(3).toInt() == 1;
    c.radix = q.value(4).toInt() == 1;
    c.constValue = q.value(5).toLongLong();
    c.percentValue = q.value(6).toString();
    c.caption = q.value(7).toString();
    c.lineStyle = q.value(8).toString();
    return c;
}

int fFinPageBooklet(int page)
{
    return fSqlValue(QStringLiteral("SELECT ReportID FROM Fin_Pages WHERE PageID = ?"), {page}).toInt();
}

QString fFinBookletBaseCurrency(int booklet)
{
    return fSqlValue(QStringLiteral("SELECT BaseCurrency FROM Fin_Reports WHERE ReportID = ?"), {booklet});
}

QString fFinElementLevel(int element)
{
    return fSqlValue(
        QStringLiteral("SELECT trim_scale(Base_Amount)::text FROM Fin_CompRelation WHERE cParent_ID = ?"),
        {element});
}

QList<FinSumRow> fFinSumRows(int element)
{
    QList<FinSumRow> rows;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT s.fID, CASE s.Add_Minus WHEN 1 THEN '+' ELSE '-' END, COALESCE(c.cHint, '') FROM "
            "Fin_FormSum s JOIN Fin_Components c ON c.ComponentID = COALESCE(s.OriginalItemID, "
            "s.cItemID) WHERE s.cSumResultID = ? ORDER BY s.fID"),
        {element});
    while (q.next())
        rows.append({q.value(0), q.value(1).toString(), q.value(2).toString()});
    return rows;
}

IdNames fFinSumCandidates(int page, int element, bool compareYear, bool all)
{
    return fIdNames(
        QStringLiteral(
            "SELECT c.ComponentID, COALESCE(c.cHint, '') FROM Fin_Components c WHERE c.cClassName = "
            "'THPanel' AND c.PageID = ? AND c.ComponentID <> ? AND c.IsCompareYear = ? AND (? OR NOT "
            "EXISTS (SELECT 1 FROM Fin_FormSum s WHERE c.ComponentID IN (s.cItemID, s.OriginalItemID))) "
            "ORDER BY c.ComponentID"),
        {page, element, int(compareYear), all});
}

QList<FinBaseElement> fFinBaseElements(int booklet, int page, bool compareYear)
{
    QList<FinBaseElement> rows;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT p.PageID, p.PageNo || ' - ' || p.PageName, c.ComponentID, COALESCE(c.cHint, '') FROM "
            "Fin_Pages p JOIN Fin_Components c ON c.PageID = p.PageID WHERE p.ReportID = ? AND p.PageID "
            "<> ? AND c.IsRadix = 1 AND c.cClassName = 'THPanel' AND c.IsCompareYear = ? ORDER BY "
            "p.PageNo, p.PageID, c.ComponentID"),
        {booklet, page, int(compareYear)});
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString(), q.value(2), q.value(3).toString()});
    return rows;
}

QList<FinAccountRow> fFinAccountRows(int element)
{
    QList<FinAccountRow> rows;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT CalcID, Add_Minus, CodeTotal, CodeMoein, COALESCE(CodeFormal, '') "
                                  "FROM Fin_Calculation WHERE ComponentID = ? ORDER BY CalcID"),
                   {element});
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(),
                     q.value(4).toString()});
    return rows;
}

bool fFinHasAccountRows(int element)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Fin_Calculation WHERE ComponentID = ?"), {element});
}

bool fFinIsBaseOfAnother(int element)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Fin_Components WHERE Refrence_cID_Radix = ? AND ComponentID <> ?"),
        {element, element});
}

bool fFinSetLineStyle(int element, const QString &style)
{
    return fExecSQL(QStringLiteral("UPDATE Fin_Components SET cLineStyle = ? WHERE ComponentID = ?"),
                    {style, element});
}

bool fFinSetElementText(int element, bool title, const QString &text)
{
    const QString column = title ? QStringLiteral("cCaption") : QStringLiteral("cHint");
    return fExecSQL(QStringLiteral("UPDATE Fin_Components SET %1 = ? WHERE ComponentID = ?").arg(column),
                    {text, element});
}

bool fFinMarkFormulaWhenRows(int element)
{
    return fExecSQL(
        QStringLiteral("UPDATE Fin_Components SET DataKind = 'F' WHERE ComponentID = ? AND EXISTS (SELECT 1 "
                       "FROM Fin_Calculation WHERE ComponentID = ?)"),
        {element, element});
}

bool fFinSetRadix(int element, bool radix)
{
    return fExecSQL(QStringLiteral("UPDATE Fin_Components SET IsRadix = ? WHERE ComponentID = ?"),
                    {int(radix), element});
}

bool fFinSetYearFlags(int element, bool compareYear, bool radix)
{
    return fExecSQL(
        QStringLiteral("UPDATE Fin_Components SET IsCompareYear = ?, IsRadix = ? WHERE ComponentID = ?"),
        {int(compareYear), int(radix), element});
}
