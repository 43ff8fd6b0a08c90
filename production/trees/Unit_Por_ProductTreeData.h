#pragma once

// The data layer of the product tree editor: the items, the product list, a method's root and components,
// the tree beneath it, the method's and the components' changes, the copy of a breakdown and the export of
// breakdowns. Each function throws SqlError with the server's words.
//
// The server's dbo.SP_Por_SaveProductBase (a method's root with its times), dbo.SP_Por_UpdateProductBase
// (its title, «فعال» and times; a method costing keeps for a station keeps its times),
// dbo.SP_Por_UpdateNodeTree (a component added, changed or removed, or a breakdown removed, in every tree
// the product and method stand in), dbo.SP_Por_AddNodeTree (a breakdown copied under a new root) and
// dbo.SP_Por_GetProductLists (the export) do the work; the product list is dbo.Fun_Por_ProductList and the
// component pick list dbo.Fun_Por_ComponentList, which leaves out the product, its present components and
// every product whose tree holds it.

#include "data/Unit_Sql.h"
#include "lines/Unit_Por_StationsData.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>

class DataSet;

// p_filter of dbo.Fun_Por_ProductList.
enum class ProductListFilter
{
    Items = 1,           // every goods item and service, without a method
    Methods = 2,         // one row per product and making method
    WithoutTree = 3,     // the items that head no root of their kind
    TreesHoldingItem = 4 // the roots of every breakdown an item stands in
};

// The change p_type of dbo.SP_Por_UpdateNodeTree makes.
enum class NodeChange
{
    AddComponent = 1,
    ChangeComponent = 2,
    RemoveBreakdown = 3,
    RemoveComponent = 4
};

// A product and its making method.
struct PorMethodKey
{
    int product = 0, kind = 0, method = 0;
};

// Standard labour and machine times of a method.
struct PorMethodTimes
{
    int labourHours = 0, labourMinutes = 0, labourSeconds = 0;
    int machineHours = 0, machineMinutes = 0, machineSeconds = 0;
};

// The company's goods and services, "code - name (kind)".
QList<PorItem> fPorTreeItems();
// The product list of the filter and kind (0 every kind), or the trees holding item when filtered so.
void pOpenPorProductList(DataSet &list, ProductListFilter filter, int kind, int item, int itemKind);
// The direct components of the method (id, item, kind, names, consumption, waste, method, activity).
void pOpenPorComponents(DataSet &components, const PorMethodKey &key);

struct PorMethod
{
    QString title;
    bool active = true;
    PorMethodTimes times;
    QVariant version; // the root's, read with it: its update sends it back
};
// The method's own data as stored on its root; none when it is not stored yet.
std::optional<PorMethod> fPorMethod(const PorMethodKey &key);

// A node of the method's tree, its parent's id 0 at the root; parents come before their children.
struct PorTreeNode
{
    int id = 0, parent = 0;
    QString name, consumption;
};
QList<PorTreeNode> fPorTreeNodes(const PorMethodKey &key);

// Whether the method's root is stored.
bool fPorMethodStored(const PorMethodKey &key);
// Whether the product has a root of another method (of any kind).
bool fPorHasOtherMethod(int product, int method);

// A new method's root (the activity 0 for none).
void pPorSaveProductBase(const PorMethodKey &key, const QString &title, int project,
                         const PorMethodTimes &times);
void pPorUpdateProductBase(const PorMethodKey &key, bool active, const PorMethodTimes &times,
                           const QString &title, const QVariant &version);

struct PorComponentChange
{
    int item = 0, kind = 0;
    int project = 0; // 0 none
    QString consumption = QStringLiteral("0");
    int waste = 0;  // percent
    int method = 0; // the component's own method
};
// version: the product's trees' (fPorTreeVersion) as read with the breakdown shown; a breakdown changed since
// is refused.
void pPorUpdateNodeTree(NodeChange change, const PorMethodKey &product, const PorComponentChange &component,
                        const QVariant &version);
// The version of a product's trees, read before its breakdown.
QVariant fPorTreeVersion(int product);

// The method's breakdown copied, with the times, under a new root of target's method.
void pPorCopyBreakdown(const PorMethodKey &source, const PorMethodKey &target, const PorMethodTimes &times);

// Every breakdown of the products (RecNo, KindOfService) for the export.
void pOpenPorProductBreakdowns(DataSet &rows, const QList<QPair<int, int>> &products);

// The company's goods and services for «لیست کالاها».
SqlStatement fPorItemList();
// The component pick list of the method.
SqlStatement fPorComponentList(const PorMethodKey &key);
// The item's making methods for «لیست محصولات که بیشتر از یک روش ساخت دارند».
SqlStatement fPorItemMethodList(int item, int kind);
// The item's making methods, in order.
QList<int> fPorItemMethods(int item, int kind);
