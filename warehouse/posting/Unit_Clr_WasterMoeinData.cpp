#include "posting/Unit_Clr_WasterMoeinData.h"

#include "data/Session.h"

#include <QJsonDocument>

namespace {
// The rules of the type under a kind at one place: the element's code and title and the account's code.
const QString WasterRuleSql = QStringLiteral(
    "SELECT w.RecNo, w.RNKind, w.RNCostCenter, w.RNProject, w.RNGroup, w.RNObject, w.RNMoein, w.IndexLevel, "
    "coalesce(CASE WHEN w.RNObject IS NOT NULL THEN o.CodeObject WHEN w.RNGroup IS NOT NULL THEN g.CodeGroup "
    "WHEN w.RNProject IS NOT NULL THEN p.CodeProject WHEN w.RNCostCenter IS NOT NULL THEN c.CodeCostCenter "
    "ELSE "
    "k.CodeKind END, '') AS Code, coalesce(CASE WHEN w.RNObject IS NOT NULL THEN o.NameObject WHEN w.RNGroup "
    "IS "
    "NOT NULL THEN g.NameGroup WHEN w.RNProject IS NOT NULL THEN p.NameProject WHEN w.RNCostCenter IS NOT "
    "NULL "
    "THEN c.NameCostCenter ELSE k.NameKind END, '') AS Name, CASE c.IndexTypeCostCenter WHEN 0 THEN 'توليدي' "
    "WHEN 1 THEN 'خدماتي' WHEN 2 THEN 'اداري' END AS TypeCostCenter, concat_ws(' / ', c.CodeCostCenter, "
    "p.CodeProject) AS Place, m.CodeMoein, m.NameMoein "
    "FROM Tbl_Clr_WasterMoein w JOIN Tbl_Clr_DefineCellarKind k ON k.Company = w.Company AND k.RecNo = "
    "w.RNKind "
    "LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = w.Company AND c.RecNo = w.RNCostCenter "
    "LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = w.Company AND p.RecNo = w.RNProject "
    "LEFT JOIN Tbl_Clr_DefineGroupObject g ON g.Company = w.Company AND g.RecNo = w.RNGroup "
    "LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = w.Company AND o.RecNo = w.RNObject "
    "LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = w.Company AND m.RecNo = w.RNMoein "
    "WHERE w.Company = ? AND w.TypeWaster = ? AND %1 ORDER BY Code, w.RecNo");

SqlStatement fWasterRules(const char *where, QVariantList values)
{
    return {WasterRuleSql.arg(QLatin1String(where)), values};
}
} // namespace

SqlStatement fClrWasterKindRules(int type)
{
    return fWasterRules("w.IndexLevel = 1", {Session.CompanyCode, type});
}

SqlStatement fClrWasterCostCenterRules(int type, const QVariant &kind)
{
    return fWasterRules("w.RNKind = ? AND w.IndexLevel = 2 AND w.RNGroup IS NULL AND w.RNObject IS NULL",
                        {Session.CompanyCode, type, kind});
}

SqlStatement fClrWasterObjectRules(int type, const QVariant &kind)
{
    return fWasterRules("w.RNKind = ? AND (w.RNGroup IS NOT NULL OR w.RNObject IS NOT NULL)",
                        {Session.CompanyCode, type, kind});
}

SqlStatement fClrWasterProjectRules(int type, const QVariant &kind, const QVariant &costCenter)
{
    return fWasterRules("w.RNKind = ? AND w.RNCostCenter = ? AND w.IndexLevel = 3 AND w.RNGroup IS NULL AND "
                        "w.RNObject IS NULL",
                        {Session.CompanyCode, type, kind, costCenter});
}

SqlStatement fClrWasterKindProjectRules(int type, const QVariant &kind)
{
    return fWasterRules("w.RNKind = ? AND w.IndexLevel = 3 AND w.RNGroup IS NULL AND w.RNObject IS NULL",
                        {Session.CompanyCode, type, kind});
}

SqlStatement fClrWasterListing()
{
    const int company = Session.CompanyCode;
    return {
        QStringLiteral(
            "WITH Items AS (SELECT o.RecNo, o.CodeObject, o.NameObject, g.RecNo AS RNGroup, g.NameGroup, "
            "g.Router FROM Tbl_Clr_DefineObject o JOIN Tbl_Clr_GroupObject go ON go.Company = o.Company AND "
            "go.RNObject = o.RecNo JOIN Tbl_Clr_DefineGroupObject g ON g.Company = o.Company AND g.RecNo = "
            "go.RNGroup WHERE o.Company = ?), Rules AS (SELECT w.RNKind, w.RNCostCenter, w.RNProject, "
            "w.RNGroup, "
            "w.RNObject, m.CodeMoein, m.NameMoein FROM Tbl_Clr_WasterMoein w JOIN Tbl_Acc_DefineMoein m ON "
            "m.Company = w.Company AND m.RecNo = w.RNMoein WHERE w.Company = ?), Hits AS ("
            "SELECT r.*, i.CodeObject, i.NameObject, coalesce(nullif(dbo.Fun_Clr_Router(?, i.Router, "
            "'Group'), ''), i.NameGroup) AS GroupName "
            "FROM Rules r JOIN Items i ON i.RecNo = r.RNObject "
            "UNION ALL SELECT r.*, i.CodeObject, i.NameObject, i.NameGroup FROM Rules r JOIN Items i ON "
            "r.RNObject IS NULL AND i.RNGroup = r.RNGroup "
            "UNION ALL SELECT r.*, i.CodeObject, i.NameObject, i.NameGroup FROM Rules r CROSS JOIN Items i "
            "WHERE r.RNObject IS NULL AND r.RNGroup IS NULL) "
            "SELECT DISTINCT k.NameKind, h.GroupName, h.CodeObject, h.NameObject, c.CodeCostCenter, "
            "c.NameCostCenter, p.CodeProject, p.NameProject, h.CodeMoein, h.NameMoein FROM Hits h JOIN "
            "Tbl_Clr_DefineCellarKind k ON k.Company = ? AND k.RecNo = h.RNKind AND left(h.CodeObject, "
            "length(k.CodeKind)) = k.CodeKind LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = k.Company "
            "AND "
            "c.RecNo = h.RNCostCenter LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = k.Company AND p.RecNo "
            "= "
            "h.RNProject ORDER BY k.NameKind, h.CodeObject, c.CodeCostCenter NULLS FIRST, p.CodeProject "
            "NULLS "
            "FIRST, h.CodeMoein"),
        {company, company, company, company}};
}

void pClrPrepareWasterMoein()
{
    fExecSQL(QStringLiteral("SELECT Clr.SP_WasterMoein(?)"), {Session.CompanyCode});
}

void pClrSaveWasterMoein(const QJsonArray &changes)
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_SaveWasterMoein(?, ?::jsonb)"),
             {Session.CompanyCode, QString::fromUtf8(QJsonDocument(changes).toJson(QJsonDocument::Compact))});
}

SqlStatement fClrWasterKindItems(int kindLength, const QString &kindCode)
{
    return {QStringLiteral(" AND left(o.CodeObject, ?) = ?"), {kindLength, kindCode}};
}

SqlStatement fClrWasterLeafGroups(int kindLength, const QString &kindCode)
{
    return {QStringLiteral(" AND left(g.CodeGroup, ?) = ? AND NOT EXISTS (SELECT 1 FROM "
                           "Tbl_Clr_DefineGroupObject s WHERE s.Company = g.Company AND s.RNChild = "
                           "g.RecNo)"),
            {kindLength, kindCode}};
}
