#include "services/Unit_Buy_ServiceKindMoeinData.h"

#include "data/Session.h"

SqlStatement fBuyServiceGroups()
{
    return {QStringLiteral("SELECT g.RecNo, g.GroupCode, g.GroupName FROM Sal.Tbl_GroupService g "
                           "WHERE g.Company = ? ORDER BY g.GroupCode, g.RecNo"),
            {Session.CompanyCode}};
}

SqlStatement fBuyGroupServices(int group, int type)
{
    return {
        QStringLiteral(
            "SELECT s.RecNo, s.ServiceCode, s.ServiceName, CASE WHEN m.CodeMoein IS NOT NULL THEN "
            "'تعیین شده' ELSE '' END AS Selected2, m.CodeMoein FROM Sal.Tbl_DefineService s "
            "LEFT JOIN LATERAL (SELECT a.CodeMoein FROM Tbl_Clr_CellarKindMoein k JOIN Tbl_Acc_DefineMoein a "
            "ON a.Company = k.Company AND a.RecNo = k.RNMoein1 WHERE k.Company = s.Company AND "
            "k.KindOfService = 2 AND k.RNGroupService = ? AND k.RNService = s.RecNo AND k.RNCostCenter IS "
            "NULL AND k.RNProject IS NULL AND coalesce(k.IndexTypeCostCenter, 3) = ? LIMIT 1) m ON true "
            "WHERE s.Company = ? AND EXISTS (SELECT 1 FROM Sal.Tbl_GroupServiceDetail d WHERE d.Company = "
            "s.Company AND d.RefService = s.RecNo AND d.RefGroup = ?) ORDER BY s.ServiceCode, s.RecNo"),
        {group, type, Session.CompanyCode, group}};
}

SqlStatement fBuyGroupRoles(const QList<int> &roles, const QStringList &captions, int group, int type)
{
    QStringList names;
    QStringList numbers;
    for (int i = 0; i < roles.size(); ++i) {
        names << u'"' + captions.value(i) + u'"';
        numbers << QString::number(roles.at(i));
    }
    return {
        QStringLiteral(
            "SELECT r.n AS Role, r.NameRole, a.CodeMoein, a.NameMoein, k.IsCostAss FROM unnest(?::text[], "
            "?::integer[]) WITH ORDINALITY AS r(NameRole, n, o) LEFT JOIN Tbl_Clr_CellarKindMoein k ON "
            "k.Company = ? AND k.KindOfService = 2 AND k.RNGroupService = ? AND coalesce(k.RNService, 0) = 0 "
            "AND k.RNCostCenter IS NULL AND k.RNProject IS NULL AND coalesce(k.IndexTypeCostCenter, 3) = ? "
            "LEFT JOIN Tbl_Acc_DefineMoein a ON a.Company = ? AND a.RecNo = Clr.Fun_KindMoeinColumn(k, r.n) "
            "ORDER BY r.o"),
        QVariantList{QString(u'{' + names.join(u',') + u'}'), QString(u'{' + numbers.join(u',') + u'}'),
                     Session.CompanyCode, group, type, Session.CompanyCode}};
}

SqlStatement fBuyMapElements(bool project, int group, int service, int type)
{
    return {
        QStringLiteral("SELECT e.RecNo, e.Code, e.Name, a.CodeMoein FROM Tbl_Clr_CellarKindMoein k "
                       "JOIN LATERAL (SELECT c.RecNo, c.CodeCostCenter AS Code, c.NameCostCenter AS Name "
                       "FROM Tbl_Acc_DefineCostCenter c WHERE NOT ?::boolean AND c.Company = k.Company AND "
                       "c.RecNo = k.RNCostCenter UNION ALL SELECT p.RecNo, p.CodeProject, p.NameProject "
                       "FROM Tbl_Acc_DefineProject p WHERE ?::boolean AND p.Company = k.Company AND p.RecNo "
                       "= k.RNProject) e ON true LEFT JOIN Tbl_Acc_DefineMoein a ON a.Company = k.Company "
                       "AND a.RecNo = k.RNMoein1 WHERE k.Company = ? AND k.KindOfService = 2 AND "
                       "k.RNGroupService = ? AND coalesce(k.RNService, 0) = ? AND "
                       "coalesce(k.IndexTypeCostCenter, 3) = ? ORDER BY e.Code, e.RecNo"),
        {project, project, Session.CompanyCode, group, service, type}};
}

void pBuySaveServiceElementMoein(bool project, int group, int type, const QList<int> &services, int element,
                                 int moein, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Buy_SaveServiceElementMoein(?, ?, ?::integer[], ?, ?, ?, ?)"),
             {group, type, fSqlIntArray(services), project ? 0 : element, project ? element : 0,
              moein > 0 ? QVariant(moein) : QVariant(), version});
}

QString fBuyServiceMapPrintSql()
{
    QString codes;
    for (int role = 1; role <= 14; ++role)
        codes +=
            QStringLiteral(", (SELECT m.CodeMoein FROM Tbl_Acc_DefineMoein m WHERE m.Company = k.Company "
                           "AND m.RecNo = k.RNMoein%1) AS CodeMoein%1")
                .arg(role);
    return QStringLiteral(
               "SELECT g.GroupCode AS CodeGroup, coalesce(nullif(Sal.Fun_Router(g.Company, g.Router, "
               "'Service'), ''), g.GroupName) AS GroupName, CASE k.IndexTypeCostCenter WHEN 0 THEN 'توليدي' "
               "WHEN 1 THEN 'خدماتي' WHEN 2 THEN 'اداري' ELSE '' END AS TypeCostCenter, "
               "nullif(concat_ws(' - ', s.ServiceName, coalesce(c.NameCostCenter, p.NameProject)), '') AS "
               "NameElement") +
           codes +
           QStringLiteral(
               " FROM Tbl_Clr_CellarKindMoein k JOIN Sal.Tbl_GroupService g ON g.Company = k.Company AND "
               "g.RecNo = k.RNGroupService LEFT JOIN Sal.Tbl_DefineService s ON s.Company = k.Company AND "
               "s.RecNo = nullif(k.RNService, 0) LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = "
               "k.Company AND c.RecNo = k.RNCostCenter LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = "
               "k.Company AND p.RecNo = k.RNProject WHERE k.Company = ? AND k.KindOfService = 2 ORDER BY "
               "g.GroupCode, coalesce(k.RNService, 0), k.RNCostCenter NULLS FIRST, k.RNProject NULLS FIRST, "
               "coalesce(k.IndexTypeCostCenter, 3), k.RecNo");
}
