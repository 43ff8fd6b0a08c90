#include "stocktaking/Unit_Clr_SupplyTagData.h"

#include "data/Session.h"

#include <QSqlQuery>

SqlStatement fClrTagCellarRows(int period)
{
    return {
        QStringLiteral("SELECT c.RecNo, c.CodeCellar, c.NameCellar, f.RecNo AS RNPhysical, f.NamePhysical, "
                       "m.Name, m.Count, "
                       "t.RecNo AS RNTag, t.Date FROM Tbl_Clr_PeriodInventory p "
                       "JOIN Tbl_Clr_CellarMethod m ON m.Company = p.Company AND m.RecNo = p.RNMethod "
                       "JOIN Tbl_Clr_SelectCellar s ON s.Company = p.Company AND s.RefRecNo = p.RNMethod "
                       "JOIN Tbl_Clr_DefineCellar c ON c.Company = s.Company AND c.RecNo = s.RNCellar "
                       "JOIN Tbl_Clr_PhysicalPlace f ON f.Company = c.Company AND f.RNCellar = c.RecNo AND "
                       "f.RNChild = 0 LEFT JOIN Tbl_Clr_HeadSupplyTag t ON t.Company = p.Company AND "
                       "t.RefPeriod = p.RecNo AND t.RNPhysical = f.RecNo WHERE p.Company = ? AND p.RecNo = ? "
                       "ORDER BY c.CodeCellar"),
        {Session.CompanyCode, period}};
}

QSet<int> fClrTagFirstCountItems(int period, const QVariant &cellar)
{
    QSet<int> meeting;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RNObject FROM Clr.Fun_TagCandidates(?, ?, true)"),
                             {period, cellar});
    while (q.next())
        meeting.insert(q.value(0).toInt());
    return meeting;
}

QList<ClrTagItem> fClrTagItems(int tag, int period, const QVariant &cellar)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT o.RecNo, o.CodeObject || ' - ' || o.NameObject || coalesce(' (' || nullif(d.Tag, 0) "
            "|| ')', ''), d.DRecNo IS NOT NULL FROM Tbl_Clr_DefineObject o LEFT JOIN "
            "Tbl_Clr_DetailSupplyTag d ON d.Company = o.Company AND d.RefRecNo = ? AND d.RNObject = "
            "o.RecNo AND coalesce(d.SerialObject, '') = '' WHERE o.Company = ? AND (d.DRecNo IS NOT NULL "
            "OR o.RecNo IN (SELECT c.RNObject FROM Clr.Fun_TagCandidates(?, ?, false) c)) "
            "ORDER BY o.CodeObject"),
        {tag, Session.CompanyCode, period, cellar});
    QList<ClrTagItem> list;
    while (q.next())
        list.append({q.value(0), q.value(1).toString(), q.value(2).toBool()});
    return list;
}

bool fClrTagNumbered(int tag)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Clr_DetailSupplyTag WHERE Company = ? AND RefRecNo = ? "
                       "AND Tag > 0"),
        {Session.CompanyCode, tag});
}

void pClrSaveSupplyTag(int period, int place, const QStringList &items, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_SaveSupplyTag(?, ?, ?::integer[], ?, ?::bigint)"),
             {period, place, QStringLiteral("{%1}").arg(items.join(u',')), Session.CompanyCode, version});
}

void pClrIssueTagNumbers(int tag, bool byPlace)
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_IssueTagNumbers(?, ?, ?)"), {tag, byPlace, Session.TodaySolar});
}

void pClrDeleteTagNumbers(int tag)
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_DeleteTagNumbers(?)"), {tag});
}

SqlStatement fClrTagPrintRows(int tag)
{
    return {
        QStringLiteral(
            "SELECT DISTINCT o.TechnicalSpecs, d.Tag, o.CodeObject, o.NameObject, u.NameScruple, "
            "s.NameScruple AS NameSecScruple, dbo.Fun_Clr_Router(d.Company, f.Router, 'Physical') AS "
            "NameRouter, (SELECT b.BarCode FROM Tbl_Clr_ObjectBarCode b WHERE b.Company = o.Company AND "
            "b.RNObject = o.RecNo ORDER BY b.Priority LIMIT 1) AS BarCode, c.CodeCellar "
            "FROM Tbl_Clr_DetailSupplyTag d JOIN Tbl_Clr_HeadSupplyTag t ON t.Company = d.Company AND "
            "t.RecNo = d.RefRecNo JOIN Tbl_Clr_DefineCellar c ON c.Company = t.Company AND c.RecNo = "
            "t.RNCellar JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject "
            "LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = o.Company AND u.RecNo = o.RNScruple "
            "LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = o.Company AND s.RecNo = o.RNSecScruple "
            "LEFT JOIN (Tbl_Clr_PhysicalPlaceObject p JOIN Tbl_Clr_PhysicalPlace f ON f.Company = p.Company "
            "AND f.RecNo = p.RNPhysical) ON p.Company = o.Company AND p.RNObject = o.RecNo AND f.RNCellar = "
            "t.RNCellar WHERE d.Company = ? AND d.RefRecNo = ? AND d.Tag > 0 ORDER BY d.Tag"),
        {Session.CompanyCode, tag}};
}
