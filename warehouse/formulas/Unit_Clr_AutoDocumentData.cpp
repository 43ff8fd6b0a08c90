#include "formulas/Unit_Clr_AutoDocumentData.h"

#include "data/Session.h"
#include "data/Unit_Access.h"

namespace AutoDocumentData {
QList<Setting> fSettings()
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT a.RecNo, a.RefAuto, a.RefBase, a.IndexFormula, a.IndexItems, a.Num, a.IndexCellar, "
            "a.IndexFormal, a.IndexCostCenter, a.IndexProject, a.IndexDate, x.NameKind, b.NameKind "
            "FROM Tbl_Clr_DefineAutoDoc a LEFT JOIN Tbl_Clr_SetupDocuments x ON x.Company = a.Company AND "
            "x.IndexKind = a.RefAuto LEFT JOIN Tbl_Clr_SetupDocuments b ON b.Company = a.Company AND "
            "b.IndexKind = a.RefBase WHERE a.Company = ? ORDER BY a.RecNo"),
        {Session.CompanyCode});
    QList<Setting> settings;
    while (q.next()) {
        Setting s;
        s.recNo = q.value(0).toInt();
        s.autoKind = q.value(1).toInt();
        s.baseKind = q.value(2).toInt();
        s.indexFormula = q.value(3).toInt();
        s.indexItems = q.value(4).toInt();
        s.num = q.value(5).toInt();
        s.cellar = q.value(6).toInt() == 1;
        s.formal = q.value(7).toInt() == 1;
        s.costCenter = q.value(8).toInt() == 1;
        s.project = q.value(9).toInt() == 1;
        s.date = q.value(10).toInt() == 1;
        s.autoName = q.value(11).toString();
        s.baseName = q.value(12).toString();
        settings << s;
    }
    return settings;
}

bool fHasSettings()
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineAutoDoc WHERE Company = ?"),
                        {Session.CompanyCode});
}

KeyNames fIssueCellars(int autoKind)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT c.RecNo, c.CodeCellar, c.NameCellar FROM Clr.Fun_UserCellars('InsertDocument') c "
            "JOIN Tbl_Clr_SetupDocuments s ON s.Company = ? AND s.IndexKind = ? "
            "WHERE Clr.Fun_CellarInKinds(?, c.RecNo, s.KindCellar) ORDER BY c.CodeCellar"),
        {Session.CompanyCode, autoKind, Session.CompanyCode});
    KeyNames cellars;
    while (q.next())
        cellars.append({q.value(0), q.value(1).toString() + QStringLiteral(" - ") + q.value(2).toString()});
    return cellars;
}

SqlStatement fBaseDocuments(int baseKind, bool issued, const QString &filterSql,
                            const QVariantList &filterValues)
{
    const QString users = fViewableUsers(2500);
    return {
        QStringLiteral(
            "SELECT h.RecNo, h.DocumentNo, h.DocumentDate, h.IndexState, h.RNCellar, h.RNFormal, "
            "h.RNCostCenter, "
            "h.RNProject, c.CodeCellar, c.NameCellar, f.NameFormal, f.CodeFormal, cc.CodeCostCenter, "
            "cc.NameCostCenter, p.CodeProject, p.NameProject, u.UserName AS Issuant, "
            "CASE h.IndexState WHEN 1 THEN 'موقت' WHEN 2 THEN 'تایید' WHEN 3 THEN 'قیمت گذاری' "
            "WHEN 4 THEN 'سند تکمیل نشده' WHEN 5 THEN 'سند حسابداری' END AS State "
            "FROM Tbl_Clr_HeadDocument h "
            "LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = h.Company AND c.RecNo = h.RNCellar "
            "LEFT JOIN View_Acc_ListFormal f ON f.Company = h.Company AND f.RecNo = h.RNFormal "
            "LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = h.Company AND cc.RecNo = h.RNCostCenter "
            "LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = h.Company AND p.RecNo = h.RNProject "
            "LEFT JOIN Tbl_Main_DefineUser u ON u.Company = h.Company AND u.UserID = h.IssuantID "
            "WHERE h.Company = ? AND h.FiscalYear = ? AND h.IndexDocument = ? "
            "AND h.RNCellar IN (SELECT RecNo FROM Clr.Fun_UserCellars('ViewDocument') UNION "
            "SELECT RecNo FROM Clr.Fun_UserCellars('InsertDocument')) "
            "AND h.IssuantID = ANY (string_to_array(?, ',')::integer[]) "
            "AND EXISTS (SELECT 1 FROM Clr.Tbl_HeadAutoDocument a WHERE a.Company = h.Company AND a.RefBase "
            "= h.RecNo) "
            "= ? %1 ORDER BY h.DocumentDate, h.DocumentNo")
            .arg(filterSql.isEmpty()
                     ? QString()
                     : QStringLiteral("AND EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument T2 LEFT JOIN "
                                      "Tbl_Clr_DefineObject T3 ON T3.Company = T2.Company AND T3.RecNo = "
                                      "T2.RNObject WHERE T2.Company = h.Company AND T2.RefRecNo = h.RecNo "
                                      "AND ") +
                           filterSql + u')'),
        QVariantList{Session.CompanyCode, Session.FiscalYearStart, baseKind,
                     QString(users).remove(u'(').remove(u')').remove(u' '), issued} +
            filterValues};
}

QSqlQuery fIssuedRows(int base)
{
    return fOpenQuery(
        QStringLiteral(
            "SELECT l.Row, o.CodeObject, o.NameObject, s.NameScruple, trim_scale(l.Qty), f.Priority, "
            "d.DocumentNo, a.DocumentDate, d.IndexState, c.RecNo FROM Clr.Tbl_HeadAutoDocument a "
            "JOIN Tbl_Clr_HeadDocument d ON d.Company = a.Company AND d.RecNo = a.RefAuto "
            "LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = a.Company AND c.RecNo = a.RefCellar "
            "JOIN Clr.Tbl_DetailAutoDocument l ON l.Company = a.Company AND l.RefRecNo = a.RecNo "
            "LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = l.Company AND o.RecNo = l.RNObject "
            "LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = l.Company AND s.RecNo = l.RNScruple "
            "LEFT JOIN Tbl_Clr_HeadFormulaObject f ON f.Company = l.Company AND f.RecNo = l.RefFormula "
            "WHERE a.Company = ? AND a.RefBase = ? ORDER BY l.Row"),
        {Session.CompanyCode, base});
}

QSqlQuery fBaseRows(int setting, int base)
{
    return fOpenQuery(
        QStringLiteral("SELECT DRecNo, RowNo, CodeObject, NameObject, NameScruple, trim_scale(Qty), "
                       "RefFormula, NoFormula, RNObject FROM Clr.Fun_AutoDocumentRows(?, ?, ?)"),
        {setting, base, Session.CompanyCode});
}

KeyNames fRowFormulas(int type, const QVariant &object)
{
    return fKeyNames(
        QStringLiteral(
            "SELECT m.RecNo, m.Priority || ' - ' || m.NameFormula FROM Tbl_Clr_HeadFormulaObject m "
            "WHERE m.Company = ? AND m.Active = 1 AND m.IndexType = ? AND CASE WHEN ? = 1 THEN EXISTS "
            "(SELECT 1 FROM Tbl_Clr_DetailFormulaObject k WHERE k.Company = m.Company AND k.RefRecNo = "
            "m.RecNo AND k.RNObject = ?) ELSE m.RNObject = ? END ORDER BY m.Priority"),
        {Session.CompanyCode, type, type, object, object});
}

QString fFormalByCode(const QString &code)
{
    return fSqlValue(QStringLiteral("SELECT RecNo FROM View_Acc_ListFormal WHERE Company = ? AND "
                                    "CodeFormal = ? AND Active = 1 LIMIT 1"),
                     {Session.CompanyCode, code});
}
} // namespace AutoDocumentData
