#include "orders/Unit_Por_OrdersService.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QHash>
#include <QSqlQuery>

QList<ProductionOrderRow> TPor_OrdersService::fConfirmedOrders(const QString &fiscalYearStart,
                                                               const QString &date)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT d.DRecNo, h.RequestNo, d.ConfirmedDate, d.KindOfService, d.RNObject, d.CodeObject, "
            "v.NameObject, d.RNScruple, v.NameScruple, trim_scale(d.ConfirmedValue), d.MethodsCode "
            "FROM Tbl_Por_DetailRequest d JOIN Tbl_Por_HeadRequest h ON h.Company = d.Company AND "
            "h.RecNo = d.RefRecNo LEFT JOIN Sal.View_ObjectsAndServicesNew v ON v.Company = d.Company "
            "AND v.RecNo = d.RNObject AND v.KindOfService = d.KindOfService WHERE d.Company = ? AND "
            "h.FiscalYear = ? AND d.Status = 3 AND (coalesce(?, '') = '' OR d.ConfirmedDate <= ?) ORDER BY "
            "h.RecNo, d.DRecNo"),
        {Session.CompanyCode, fiscalYearStart, date, date});
    QList<ProductionOrderRow> rows;
    while (q.next()) {
        ProductionOrderRow row;
        row.DRecNo = q.value(0).toInt();
        row.RequestNo = q.value(1).toInt();
        row.ConfirmedDate = q.value(2).toString();
        row.KindOfService = q.value(3).toInt();
        row.RNObject = q.value(4).toInt();
        row.CodeObject = q.value(5).toString();
        row.NameObject = q.value(6).toString();
        row.RNScruple = q.value(7).toInt();
        row.NameScruple = q.value(8).toString();
        row.ConfirmedValue = q.value(9).toString();
        row.MethodsCode = q.value(10).toInt();
        rows << row;
    }
    return rows;
}

QList<ProductTreeNode> TPor_OrdersService::fBreakdown(int kindOfService, int object, int methodsCode,
                                                      const QString &quantity)
{
    // Each node's quantity is its parent's times its standard consumption (with normal waste), exact.
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "WITH RECURSIVE x AS (SELECT c.id, c.Parent, 2 AS Level, ?::numeric * c.ConSumption * (1 + "
            "c.Overheadtime / 100.0) AS Qty, ARRAY[c.id] AS route FROM Tbl_Por_NewProductTree r JOIN "
            "Tbl_Por_NewProductTree c ON c.Company = r.Company AND c.Parent = r.id WHERE r.Company = ? AND "
            "r.Parent = 0 AND r.RNObject = ? AND r.KindOfService = ? AND r.MethodsCode = ? AND "
            "r.ProductStatus = 1 "
            "UNION ALL SELECT c.id, c.Parent, x.Level + 1, x.Qty * c.ConSumption * (1 + c.Overheadtime / "
            "100.0), "
            "x.route || c.id FROM x JOIN Tbl_Por_NewProductTree c ON c.Company = ? AND c.Parent = x.id) "
            "SELECT x.id, x.Parent, x.Level, t.KindOfService, t.RNObject, v.CodeObject, v.NameObject, "
            "t.RNScruple, "
            "u.NameScruple, trim_scale(round(x.Qty, 6)), t.MethodsCode FROM x JOIN Tbl_Por_NewProductTree t "
            "ON "
            "t.Company = ? AND t.id = x.id LEFT JOIN Sal.View_ObjectsAndServicesNew v ON v.Company = "
            "t.Company AND "
            "v.RecNo = t.RNObject AND v.KindOfService = t.KindOfService LEFT JOIN Tbl_Clr_DefineScruple u ON "
            "u.Company = t.Company AND u.RecNo = t.RNScruple ORDER BY x.route"),
        {quantity.isEmpty() ? QStringLiteral("0") : quantity, Session.CompanyCode, object, kindOfService,
         methodsCode, Session.CompanyCode, Session.CompanyCode});
    QList<ProductTreeNode> nodes;
    QHash<int, int> index; // node key -> position in the list
    while (q.next()) {
        ProductTreeNode node;
        node.Parent = index.value(q.value(1).toInt(), -1);
        node.Level = q.value(2).toInt();
        node.KindOfService = q.value(3).toInt();
        node.RNObject = q.value(4).toInt();
        node.CodeObject = q.value(5).toString();
        node.NameObject = q.value(6).toString();
        node.RNScruple = q.value(7).toInt();
        node.NameScruple = q.value(8).toString();
        node.Quantity = q.value(9).toString();
        node.MethodsCode = q.value(10).toInt();
        index.insert(q.value(0).toInt(), int(nodes.size()));
        nodes << node;
    }
    return nodes;
}
