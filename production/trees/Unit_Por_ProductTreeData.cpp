#include "trees/Unit_Por_ProductTreeData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

namespace {
// The six times in the order the server keeps them: labour and machine hours, then minutes, then seconds.
QVariantList fTimes(const PorMethodTimes &t)
{
    return {t.labourHours,    t.machineHours,  t.labourMinutes,
            t.machineMinutes, t.labourSeconds, t.machineSeconds};
}
QVariant fOrNull(int key)
{
    return key > 0 ? QVariant(key) : QVariant();
}
} // namespace

QList<PorItem> fPorTreeItems()
{
    QList<PorItem> items;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo, KindOfService, CodeObject, NameObject, ServiceName FROM "
                                  "Sal.View_ObjectsAndServicesNew WHERE Company = ? ORDER BY "
                                  "KindOfService, CodeObject"),
                   {Session.CompanyCode});
    while (q.next())
        items.append({QVariantList{q.value(0), q.value(1)},
                      QStringLiteral("%1 - %2 (%3)")
                          .arg(q.value(2).toString(), q.value(3).toString(), q.value(4).toString())});
    return items;
}

void pOpenPorProductList(DataSet &list, ProductListFilter filter, int kind, int item, int itemKind)
{
    list.setSql(QStringLiteral("SELECT * FROM dbo.Fun_Por_ProductList(?, ?, ?, ?, ?)"),
                {Session.CompanyCode, int(filter), kind, item, itemKind});
    list.close();
    list.open();
}

void pOpenPorComponents(DataSet &components, const PorMethodKey &key)
{
    components.setSql(
        QStringLiteral(
            "SELECT c.id, c.RNObject, c.KindOfService, v.CodeObject, v.NameObject, v.ServiceName, "
            "c.ConSumption, "
            "c.Overheadtime, round(c.ConSumption * c.Overheadtime / 100.0, 6) AS WasteValue, "
            "round(c.ConSumption * (1 + c.Overheadtime / 100.0), 6) AS TotalConSumption, c.MethodsCode, "
            "c.RNProject, p.CodeProject, p.NameProject "
            "FROM Tbl_Por_NewProductTree r JOIN Tbl_Por_NewProductTree c ON c.Company = r.Company AND "
            "c.Parent = "
            "r.id LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = c.Company AND p.RecNo = c.RNProject "
            "LEFT JOIN Sal.View_ObjectsAndServicesNew v ON v.Company = c.Company AND v.RecNo = c.RNObject "
            "AND v.KindOfService = c.KindOfService WHERE r.Company = ? AND r.Parent = 0 AND r.RNObject = ? "
            "AND r.KindOfService = ? AND r.MethodsCode = ? ORDER BY c.id"),
        {Session.CompanyCode, key.product, key.kind, key.method});
    components.close();
    components.open();
}

std::optional<PorMethod> fPorMethod(const PorMethodKey &key)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT MethodsTitle, ProductStatus, Timewage, TimewageMin, TimewageSec, TimeMachine, "
                       "TimeMachineMin, TimeMachineSec, ") +
            fRecordVersionSql(QStringLiteral("por.method"), QStringLiteral("Company"), {QStringLiteral("id")}) +
            QStringLiteral(" FROM Tbl_Por_NewProductTree WHERE Company = ? AND Parent = 0 AND RNObject = ? AND "
                           "KindOfService = ? AND MethodsCode = ?"),
        {Session.CompanyCode, key.product, key.kind, key.method});
    if (!q.next()) return std::nullopt;
    const auto time = [&q](int column) { return qRound(q.value(column).toDouble()); };
    return PorMethod{.title = q.value(0).toString(),
                     .active = q.value(1).toInt() != 0,
                     .times = {.labourHours = time(2),
                               .labourMinutes = time(3),
                               .labourSeconds = time(4),
                               .machineHours = time(5),
                               .machineMinutes = time(6),
                               .machineSeconds = time(7)},
                     .version = q.value(8)};
}

QList<PorTreeNode> fPorTreeNodes(const PorMethodKey &key)
{
    QList<PorTreeNode> nodes;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "WITH RECURSIVE x AS (SELECT t.id, t.Parent, t.RNObject, t.KindOfService, t.ConSumption, "
            "ARRAY[t.id] AS route FROM Tbl_Por_NewProductTree t WHERE t.Company = ? AND t.Parent = 0 "
            "AND t.RNObject = ? AND t.KindOfService = ? AND t.MethodsCode = ? UNION ALL "
            "SELECT c.id, c.Parent, c.RNObject, c.KindOfService, c.ConSumption, x.route || c.id "
            "FROM x JOIN Tbl_Por_NewProductTree c ON c.Company = ? AND c.Parent = x.id) "
            "SELECT x.id, x.Parent, v.NameObject, trim_scale(x.ConSumption) FROM x LEFT JOIN "
            "Sal.View_ObjectsAndServicesNew v ON v.Company = ? AND v.RecNo = x.RNObject AND "
            "v.KindOfService = x.KindOfService ORDER BY x.route"),
        {Session.CompanyCode, key.product, key.kind, key.method, Session.CompanyCode, Session.CompanyCode});
    while (q.next())
        nodes.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString()});
    return nodes;
}

bool fPorMethodStored(const PorMethodKey &key)
{
    return fOpenQuery(
               QStringLiteral("SELECT 1 FROM Tbl_Por_NewProductTree WHERE Company = ? AND Parent = 0 AND "
                              "RNObject = ? AND KindOfService = ? AND MethodsCode = ?"),
               {Session.CompanyCode, key.product, key.kind, key.method})
        .next();
}

bool fPorHasOtherMethod(int product, int method)
{
    return fOpenQuery(
               QStringLiteral("SELECT 1 FROM Tbl_Por_NewProductTree WHERE Company = ? AND Parent = 0 AND "
                              "RNObject = ? AND MethodsCode <> ?"),
               {Session.CompanyCode, product, method})
        .next();
}

void pPorSaveProductBase(const PorMethodKey &key, const QString &title, int project,
                         const PorMethodTimes &times)
{
    fPorCall(QStringLiteral(
                 "SELECT dbo.SP_Por_SaveProductBase(?, ?, ?, ?, ?, ?, ARRAY[?, ?, ?, ?, ?, ?]::numeric[])"),
             QVariantList{Session.CompanyCode, key.product, key.kind, key.method, title, fOrNull(project)} +
                 fTimes(times));
}

void pPorUpdateProductBase(const PorMethodKey &key, bool active, const PorMethodTimes &times,
                           const QString &title, const QVariant &version)
{
    fPorCall(
        QStringLiteral(
            "SELECT dbo.SP_Por_UpdateProductBase(?, ?, ?, ?, ?, 0, ARRAY[?, ?, ?, ?, ?, ?]::numeric[], ?, ?)"),
        QVariantList{Session.CompanyCode, key.product, key.kind, key.method, active ? 1 : 0} + fTimes(times) +
            QVariantList{title, version});
}

void pPorUpdateNodeTree(NodeChange change, const PorMethodKey &product, const PorComponentChange &component,
                        const QVariant &version)
{
    fPorCall(
        QStringLiteral("SELECT dbo.SP_Por_UpdateNodeTree(?, ?, ?, ?, ?, NULL, ?, ?::numeric, ?, ?, ?, ?, ?)"),
        {int(change), product.kind, product.product, component.kind, component.item,
         fOrNull(component.project), component.consumption, component.waste, component.method, product.method,
         Session.CompanyCode, version});
}

QVariant fPorTreeVersion(int product)
{
    return fRecordVersion(QStringLiteral("por.tree"), {QString::number(product)});
}

void pPorCopyBreakdown(const PorMethodKey &source, const PorMethodKey &target, const PorMethodTimes &times)
{
    // The new root with the times and the copy beneath it, in one statement: the copied rows name the
    // receiving product.
    fPorCall(
        QStringLiteral("WITH r AS (SELECT dbo.SP_Por_SaveProductBase(?, ?, ?, ?, NULL, NULL, "
                       "ARRAY[?, ?, ?, ?, ?, ?]::numeric[]) AS id) "
                       "SELECT dbo.SP_Por_AddNodeTree(r.id, ?, ?, ?, r.id::text, ?, ?) FROM r"),
        QVariantList{Session.CompanyCode, target.product, target.kind, target.method} + fTimes(times) +
            QVariantList{source.kind, target.product, source.product, Session.CompanyCode, source.method});
}

void pOpenPorProductBreakdowns(DataSet &rows, const QList<QPair<int, int>> &products)
{
    QList<int> objects, kinds;
    for (const auto &p : products) {
        objects << p.first;
        kinds << p.second;
    }
    rows.setSql(QStringLiteral("SELECT * FROM dbo.SP_Por_GetProductLists(?, ?::integer[], ?::integer[])"),
                {Session.CompanyCode, fSqlIntArray(objects), fSqlIntArray(kinds)});
    rows.open();
}

SqlStatement fPorItemList()
{
    return {QStringLiteral(
                "SELECT RecNo, KindOfService, ServiceName, CodeObject, NameObject, TechnicalSpecs FROM "
                "Sal.View_ObjectsAndServicesNew WHERE Company = ? ORDER BY KindOfService, CodeObject"),
            {Session.CompanyCode}};
}

SqlStatement fPorComponentList(const PorMethodKey &key)
{
    return {QStringLiteral("SELECT * FROM dbo.Fun_Por_ComponentList(?, ?, ?, ?)"),
            {Session.CompanyCode, key.product, key.kind, key.method}};
}

SqlStatement fPorItemMethodList(int item, int kind)
{
    return {QStringLiteral("SELECT v.ServiceName, v.CodeObject, r.MethodsTitle, r.MethodsCode FROM "
                           "Tbl_Por_NewProductTree r JOIN Sal.View_ObjectsAndServicesNew v ON v.Company = "
                           "r.Company AND v.RecNo = r.RNObject AND v.KindOfService = r.KindOfService WHERE "
                           "r.Company = ? AND r.Parent = 0 AND r.RNObject = ? AND r.KindOfService = ? AND "
                           "r.MethodsCode > 0 ORDER BY r.MethodsCode"),
            {Session.CompanyCode, item, kind}};
}

QList<int> fPorItemMethods(int item, int kind)
{
    QList<int> methods;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT MethodsCode FROM Tbl_Por_NewProductTree WHERE Company = ? AND "
                                  "Parent = 0 AND RNObject = ? AND KindOfService = ? AND MethodsCode > 0 "
                                  "ORDER BY MethodsCode"),
                   {Session.CompanyCode, item, kind});
    while (q.next())
        methods << q.value(0).toInt();
    return methods;
}
