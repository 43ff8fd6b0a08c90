#include "posting/Unit_Clr_AccountMapsData.h"

#include "data/Session.h"

SqlStatement fClrFixMoeinRows()
{
    return {
        QStringLiteral("SELECT f.RecNo, f.NameFix, f.RNMoein, m.CodeMoein, m.NameMoein FROM "
                       "Tbl_Clr_DefineFixMoein f LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = f.Company "
                       "AND m.RecNo = f.RNMoein WHERE f.Company = ? ORDER BY f.RecNo"),
        {Session.CompanyCode}};
}

void pClrSetFixMoein(const QVariant &recNo, const QVariant &moein)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Clr_DefineFixMoein SET RNMoein = ? WHERE Company = ? AND RecNo = ?"),
             {moein, Session.CompanyCode, recNo});
}

void pClrDefaultFixMoein()
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_DefaultFixMoein(?)"), {Session.CompanyCode});
}

SqlStatement fClrMapGroups()
{
    return {QStringLiteral("SELECT g.RecNo, g.CodeGroup, g.NameGroup FROM Tbl_Clr_DefineGroupObject g "
                           "WHERE g.Company = ? ORDER BY g.CodeGroup"),
            {Session.CompanyCode}};
}

SqlStatement fClrKindMoeinPrintRows()
{
    QString codes;
    for (int role = 1; role <= 14; ++role)
        codes +=
            QStringLiteral(", (SELECT m.CodeMoein FROM Tbl_Acc_DefineMoein m WHERE m.Company = k.Company "
                           "AND m.RecNo = k.RNMoein%1) AS CodeMoein%1")
                .arg(role);
    return {QStringLiteral(
                "SELECT g.*, coalesce(nullif(dbo.Fun_Clr_Router(g.Company, g.Router, 'Group'), ''), "
                "g.NameGroup) AS GroupName, "
                "coalesce(k.IndexTypeCostCenter, 3) AS IndexTypeCostCenter, CASE k.IndexTypeCostCenter "
                "WHEN 0 THEN 'توليدي' WHEN 1 THEN 'خدماتي' WHEN 2 THEN 'اداري' ELSE '' END AS "
                "TypeCostCenter, coalesce(c.CodeCostCenter, p.CodeProject) AS CodeElement, "
                "coalesce(c.NameCostCenter, p.NameProject) AS NameElement") +
                codes +
                QStringLiteral(
                    " FROM Tbl_Clr_CellarKindMoein k JOIN Tbl_Clr_DefineGroupObject g ON g.Company = "
                    "k.Company AND g.RecNo = k.RNGroup LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = "
                    "k.Company AND c.RecNo = k.RNCostCenter LEFT JOIN Tbl_Acc_DefineProject p ON p.Company "
                    "= k.Company AND p.RecNo = k.RNProject WHERE k.Company = ? AND k.KindOfService = 1 "
                    "ORDER BY g.CodeGroup, k.RNCostCenter NULLS FIRST, k.RNProject NULLS FIRST, "
                    "coalesce(k.IndexTypeCostCenter, 3), k.RecNo"),
            {Session.CompanyCode}};
}

SqlStatement fClrKindMoeinRoles(int group, int type)
{
    return {
        QStringLiteral(
            "SELECT r.n AS Role, r.NameRole, m.CodeMoein, m.NameMoein FROM "
            "unnest(Clr.Fun_KindMapRoleNames()) WITH "
            "ORDINALITY AS r(NameRole, n) LEFT JOIN Tbl_Clr_CellarKindMoein k ON k.Company = ? AND "
            "k.KindOfService = 1 AND k.RNGroup = ? AND k.RNCostCenter IS NULL AND k.RNProject IS NULL AND "
            "coalesce(k.IndexTypeCostCenter, 3) = ? LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = ? AND "
            "m.RecNo = Clr.Fun_KindMoeinColumn(k, r.n::integer) ORDER BY r.n"),
        {Session.CompanyCode, group, type, Session.CompanyCode}};
}

SqlStatement fClrKindMoeinElements(int group, bool project)
{
    return {project ? QStringLiteral("SELECT k.RNProject AS RecNo, p.CodeProject AS Code, p.NameProject AS "
                                     "Name, m.CodeMoein FROM Tbl_Clr_CellarKindMoein k JOIN "
                                     "Tbl_Acc_DefineProject p ON p.Company = k.Company AND p.RecNo = "
                                     "k.RNProject LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = k.Company "
                                     "AND m.RecNo = k.RNMoein1 WHERE k.Company = ? AND k.RNGroup = ? AND "
                                     "k.KindOfService = 1 ORDER BY p.CodeProject")
                    : QStringLiteral("SELECT k.RNCostCenter AS RecNo, c.CodeCostCenter AS Code, "
                                     "c.NameCostCenter AS Name, m.CodeMoein FROM Tbl_Clr_CellarKindMoein k "
                                     "JOIN Tbl_Acc_DefineCostCenter c ON c.Company = k.Company AND c.RecNo "
                                     "= k.RNCostCenter LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = "
                                     "k.Company AND m.RecNo = k.RNMoein1 WHERE k.Company = ? AND "
                                     "k.RNGroup = ? AND k.KindOfService = 1 ORDER BY c.CodeCostCenter"),
            {Session.CompanyCode, group}};
}

void pClrSetKindMoein(int group, int type, const QVariant &role, const QVariant &moein, int apply,
                      bool costAss)
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_CellarKindMoein(?, ?, ?, 0, 0, ?, ?, ?, ?)"),
             {Session.CompanyCode, group, type, role, moein, apply, costAss ? 1 : 0});
}

void pClrSetElementMoein(int group, int costCenter, int project, int moein)
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_CellarKindMoein(?, ?, 3, ?, ?, 1, ?, 0)"),
             {Session.CompanyCode, group, costCenter, project, moein});
}

void pClrClearElementMoein(int group, int costCenter, int project)
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_CellarKindMoein(?, ?, 3, ?, ?, 1, NULL, 0)"),
             {Session.CompanyCode, group, costCenter, project});
}
