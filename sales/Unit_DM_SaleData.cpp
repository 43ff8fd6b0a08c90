#include "Unit_DM_SaleData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"

#include <QStringList>

SqlStatement fSalFormList(const SaleFormFilter &filter)
{
    SqlStatement list;
    list.sql =
        QStringLiteral(
            "SELECT f.*,"
            " CASE WHEN f.IndexKind BETWEEN 3000 AND 3499 THEN 'فروش' ELSE 'انبار' END AS Package,"
            " CASE WHEN coalesce(f.ImageIndex, 0) = 0 THEN 'ندارد' ELSE 'دارد' END AS Image,"
            " CASE WHEN f.IsActive = 1 THEN 'فعال' ELSE 'غيرفعال' END AS Active,"
            " CASE WHEN f.Interim = 1 OR f.Conf = 1 THEN"
            "   CASE WHEN f.Warning = 1 THEN 'در حد هشدار' ELSE 'جلوگيري از عمليات' END END AS Control,"
            " CASE WHEN f.Interim = 1 AND f.Conf = 1 THEN 'موقت / تاييد' WHEN f.Interim = 1 THEN 'موقت'"
            "   WHEN f.Conf = 1 THEN 'تاييد' END AS ControlTime, ") +
        fRecordVersionSql(SaleFormFamily, QStringLiteral("f.Company"), {QStringLiteral("f.RecNo")}) +
        QStringLiteral(
            " FROM Sal.Tbl_DefineForm f WHERE f.Company = ? AND f.IndexKind IS DISTINCT FROM 1121");
    list.values = {Session.CompanyCode};
    if (filter.returnKinds) list.sql += QStringLiteral(" AND f.IndexKind NOT IN (1044, 1130, 1122)");
    if (!filter.specials.isEmpty()) {
        QStringList specials;
        for (int special : filter.specials)
            specials << QString::number(special);
        list.sql += QStringLiteral(" AND coalesce(f.IndexSpecial, 1) IN (%1)").arg(specials.join(u','));
    }
    const QString steps = QStringLiteral(
        "EXISTS (SELECT 1 FROM Sal.Tbl_ProcessForm p WHERE p.Company = f.Company AND p.RefForm = f.RecNo"
        " AND p.RefProcess = ?)");
    if (filter.process != 0) {
        list.sql += QStringLiteral(" AND ") + steps;
        list.values << filter.process;
    }
    if (filter.exceptProcess != 0) {
        list.sql += QStringLiteral(" AND NOT ") + steps;
        list.values << filter.exceptProcess;
    }
    list.sql += QStringLiteral(" ORDER BY f.RecNo");
    return list;
}

SqlStatement fSalCentreList(bool onlyActive, bool onlySelf)
{
    // A centre joins its owning server's row and the source server's; one row a centre all the same. Its
    // own columns come from its table, so that the list posts to it; the rest from the view.
    QString sql = QStringLiteral(
        "SELECT DISTINCT ON (c.SaleCenterCode, c.RecNo) c.*, v.FormalCode, v.SaleCenterName, "
        "v.SaleCenterNameEN,"
        " v.StateFormal, v.ServerDes, CASE WHEN c.IsActive = 1 THEN 'فعال' ELSE 'غيرفعال' END AS Active"
        " FROM Sal.Tbl_DefineSaleCenter c"
        " JOIN Sal.View_DefineSaleCenter v ON v.Company = c.Company AND v.RecNo = c.RecNo"
        " LEFT JOIN Rep.Tbl_DefineServer s ON s.Company = c.Company"
        "  AND (s.ServerCode = c.ServerCodeOwner OR s.ServerSource = 1)"
        " WHERE c.Company = ?");
    if (onlyActive) sql += QStringLiteral(" AND c.IsActive = 1");
    if (onlySelf) sql += QStringLiteral(" AND s.Self = 1");
    sql += QStringLiteral(" ORDER BY c.SaleCenterCode, c.RecNo");
    return {sql, {Session.CompanyCode}};
}

namespace {
SqlStatement fSalActiveCodeList(const QString &table, const QString &codeColumn, bool onlyActive)
{
    return {QStringLiteral("SELECT t.*, CASE WHEN t.IsActive = 1 THEN 'فعال' ELSE 'غيرفعال' END AS Active"
                           " FROM %1 t WHERE t.Company = ?%2 ORDER BY t.%3, t.RecNo")
                .arg(table, onlyActive ? QStringLiteral(" AND t.IsActive = 1") : QString(), codeColumn),
            {Session.CompanyCode}};
}
} // namespace

SqlStatement fSalMethodList(bool onlyActive)
{
    return fSalActiveCodeList(QStringLiteral("Sal.Tbl_DefineSaleMethod"), QStringLiteral("MethodCode"),
                              onlyActive);
}

SqlStatement fSalDeliverySiteList(bool onlyActive)
{
    return fSalActiveCodeList(QStringLiteral("Sal.Tbl_DefineDeliverySite"), QStringLiteral("SiteCode"),
                              onlyActive);
}

SqlStatement fSalGoodsGroupList(bool withServices)
{
    const QString goods =
        QStringLiteral("SELECT g.RecNo, g.Company, g.RNChild, g.GroupCode, g.GroupName, g.Router,"
                       " g.CodeFormal, 1 AS KindOfService, 28 AS IndexIcon FROM"
                       " Sal.Tbl_GroupObject g WHERE g.Company = ?");
    if (!withServices) return {goods + QStringLiteral(" ORDER BY g.GroupCode"), {Session.CompanyCode}};
    return {goods + QStringLiteral(" UNION ALL SELECT s.RecNo, s.Company, s.RNChild, s.GroupCode,"
                                   " s.GroupName, s.Router, NULL, 2, 28 FROM Sal.Tbl_GroupService s"
                                   " WHERE s.Company = ? ORDER BY 4, 8"),
            {Session.CompanyCode, Session.CompanyCode}};
}

SqlStatement fSalCustomerGroupList()
{
    return {QStringLiteral("SELECT g.*, 28 AS IndexIcon FROM Sal.Tbl_GroupCustomer g WHERE g.Company = ?"
                           " ORDER BY g.IndexKind, g.GroupCode"),
            {Session.CompanyCode}};
}

QString fCustomerListSql(const FilterClause &filter, QVariantList &values)
{
    // GroupName: the customer's group of the main grouping.
    QString sql = QStringLiteral(
        "SELECT v.*, (SELECT g.GroupName FROM Sal.Tbl_GroupCustomerDetail d JOIN Sal.Tbl_GroupCustomer g"
        " ON g.Company = d.Company AND g.RecNo = d.RefGroup WHERE d.Company = v.Company AND d.RefCustomer ="
        " v.RecNo AND coalesce(g.IndexKind, 1) = 1 ORDER BY g.RecNo LIMIT 1) AS GroupName"
        " FROM Sal.View_DefineCustomer v WHERE Company = ?");
    values = {Session.CompanyCode};
    if (!filter.isEmpty()) {
        sql += QStringLiteral(
                   " AND RecNo IN (SELECT c.RecNo FROM Sal.View_DefineCustomer c"
                   " LEFT JOIN Sal.Tbl_InfoCustomer i ON i.Company = c.Company AND i.RefCustomer = c.RecNo"
                   " LEFT JOIN Sal.Tbl_GroupCustomerDetail g ON g.Company = c.Company AND g.RefCustomer = "
                   "c.RecNo"
                   " WHERE c.Company = ? AND (") +
               filter.sql + QStringLiteral("))");
        values << Session.CompanyCode;
        values += filter.values;
    }
    return sql;
}

void pSalPutDefaultForms()
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_PutDefaultForms(?)"), {Session.CompanyCode});
}
