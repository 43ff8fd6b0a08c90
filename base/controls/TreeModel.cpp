#include "controls/TreeModel.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"

#include <QAction>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeView>
#include <algorithm>

namespace {
constexpr int Root = -1;
constexpr int Nowhere = -2;
} // namespace

TreeModel::TreeModel(QObject *parent) : QAbstractItemModel(parent) {}

QString TreeModel::fSelect(const QString &columns, const QString &more) const
{
    return QStringLiteral("SELECT %1 FROM %2 K1 WHERE %3 %4%5")
        .arg(columns, QLatin1String(vSource.table),
             vSource.byCompany ? QStringLiteral("K1.Company = ?") : QStringLiteral("true"),
             QLatin1String(vSource.tail), more);
}

QVariantList TreeModel::fBound() const
{
    QVariantList values;
    if (vSource.byCompany) values << Session.CompanyCode;
    return values + vTailValues;
}

void TreeModel::pOpen(const TreeSource &source, const QVariantList &tailValues)
{
    beginResetModel();
    vSource = source;
    vTailValues = tailValues;
    vNodes.clear();
    vRoots.clear();
    vByKey.clear();
    vFields.clear();
    try {
        const QString version =
            source.family ? QStringLiteral(", ") +
                                fRecordVersionSql(QLatin1String(source.family), QStringLiteral("K1.Company"),
                                                  {QStringLiteral("K1.") + QLatin1String(source.keyField)})
                          : QString();
        QSqlQuery q =
            fOpenQuery(fSelect(QStringLiteral("K1.*, 11 AS IconField") + version,
                               QStringLiteral(" ORDER BY K1.%1, K1.%2")
                                   .arg(QLatin1String(source.orderBy ? source.orderBy : source.itemField),
                                        QLatin1String(source.keyField))),
                       fBound());
        const QSqlRecord record = q.record();
        for (int i = 0; i < record.count(); ++i)
            vFields << record.fieldName(i).toLower();
        vKey = int(vFields.indexOf(QString::fromLatin1(source.keyField).toLower()));
        vItem = int(vFields.indexOf(QString::fromLatin1(source.itemField).toLower()));
        const int link = int(vFields.indexOf(
            QString::fromLatin1(source.parentField ? source.parentField : source.codeField).toLower()));
        std::vector<Node> rows;
        while (q.next()) {
            Node node;
            for (int i = 0; i < record.count(); ++i)
                node.values << q.value(i);
            rows.push_back(std::move(node));
        }
        QHash<QString, int> byLink; // key or code -> first row holding it
        const int own = source.parentField ? vKey : link;
        for (int i = int(rows.size()) - 1; i >= 0; --i)
            byLink[rows[i].values.value(own).toString().trimmed()] = i;
        std::vector<int> parents(rows.size(), Nowhere);
        for (int i = 0; i < int(rows.size()); ++i) {
            const QVariant value = rows[i].values.value(link);
            const QString text = value.toString().trimmed();
            if (source.parentField) {
                if (text == QLatin1String("0"))
                    parents[i] = Root;
                else if (!value.isNull())
                    parents[i] = byLink.value(text, Nowhere);
                continue;
            }
            parents[i] = Root;
            for (qsizetype length = text.size() - 1; length > 0; --length)
                if (const int found = byLink.value(text.left(length), Nowhere); found != Nowhere) {
                    parents[i] = found;
                    break;
                }
        }
        pHang(std::move(rows), parents);
    } catch (...) {
        vNodes.clear();
        vRoots.clear();
        vByKey.clear();
        endResetModel();
        throw;
    }
    endResetModel();
}

// Keeps the rows that reach a root, numbered in the order the tree shows them.
void TreeModel::pHang(std::vector<Node> rows, const std::vector<int> &parents)
{
    std::vector<std::vector<int>> children(rows.size());
    std::vector<int> roots;
    for (int i = 0; i < int(rows.size()); ++i) {
        if (parents[i] == Root)
            roots.push_back(i);
        else if (parents[i] >= 0 && parents[i] != i)
            children[parents[i]].push_back(i);
    }
    // Depth first, each row reached at most once (it has one parent, and a ring reaches no root).
    std::vector<std::pair<int, int>> stack; // (row, new parent)
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        stack.emplace_back(*it, Root);
    while (!stack.empty()) {
        const auto [row, parent] = stack.back();
        stack.pop_back();
        const int id = int(vNodes.size());
        Node node;
        node.values = std::move(rows[row].values);
        node.parent = parent;
        std::vector<int> &brothers = parent == Root ? vRoots : vNodes[parent].children;
        node.row = int(brothers.size());
        brothers.push_back(id);
        vByKey.insert(node.values.value(vKey).toString(), id);
        vNodes.push_back(std::move(node));
        for (auto child = children[row].rbegin(); child != children[row].rend(); ++child)
            stack.emplace_back(*child, id);
    }
}

const TreeModel::Node *TreeModel::fNode(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this) return nullptr;
    return &vNodes[index.internalId()];
}

QVariant TreeModel::fValue(const QModelIndex &index, const QString &field) const
{
    const Node *node = fNode(index);
    return node ? node->values.value(vFields.indexOf(field.toLower())) : QVariant();
}

QVariant TreeModel::fKey(const QModelIndex &index) const
{
    const Node *node = fNode(index);
    return node ? node->values.value(vKey) : QVariant();
}

QModelIndex TreeModel::fIndexOfKey(const QVariant &key) const
{
    const int id = vByKey.value(key.toString(), -1);
    return id < 0 ? QModelIndex() : createIndex(vNodes[id].row, 0, quintptr(id));
}

QModelIndexList TreeModel::fSearch(const QString &text) const
{
    QSqlQuery q = fOpenQuery(
        fSelect(QStringLiteral("K1.%1").arg(QLatin1String(vSource.keyField)),
                QStringLiteral(" AND strpos(K1.%1::text, ?) > 0").arg(QLatin1String(vSource.itemField))),
        fBound() << text);
    std::vector<int> ids;
    while (q.next())
        if (const int id = vByKey.value(q.value(0).toString(), -1); id >= 0) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    QModelIndexList hits;
    for (const int id : ids)
        hits << createIndex(vNodes[id].row, 0, quintptr(id));
    return hits;
}

int TreeSearch::fFind(const TreeModel &model, const QString &text)
{
    clear();
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return 0;
    for (const QModelIndex &hit : model.fSearch(trimmed))
        vKeys << model.fKey(hit).toInt();
    return fMove(1);
}

int TreeSearch::fMove(int step)
{
    if (vKeys.isEmpty()) return 0;
    vAt = (vAt + step + int(vKeys.size())) % int(vKeys.size());
    return vKeys.at(vAt);
}

void TreeSearch::clear()
{
    vKeys.clear();
    vAt = -1;
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0) return {};
    const std::vector<int> &brothers = parent.isValid() ? fNode(parent)->children : vRoots;
    if (row >= int(brothers.size())) return {};
    return createIndex(row, 0, quintptr(brothers[row]));
}

QModelIndex TreeModel::parent(const QModelIndex &child) const
{
    const Node *node = fNode(child);
    if (!node || node->parent == Root) return {};
    return createIndex(vNodes[node->parent].row, 0, quintptr(node->parent));
}

int TreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid()) return int(vRoots.size());
    return parent.column() == 0 ? int(fNode(parent)->children.size()) : 0;
}

int TreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant TreeModel::data(const QModelIndex &index, int role) const
{
    const Node *node = fNode(index);
    if (!node || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
    return node->values.value(vItem);
}

QTreeView *fTreeView(TreeModel *model, const QString &name, QWidget *form, const QString &expandCaption,
                     const QString &collapseCaption)
{
    auto *tree = new QTreeView(form);
    tree->setObjectName(name);
    tree->setModel(model);
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *expand = new QAction(expandCaption, form);
    expand->setObjectName(QStringLiteral("AclExpand"));
    expand->setShortcut(Qt::CTRL | Qt::Key_E);
    QObject::connect(expand, &QAction::triggered, tree, &QTreeView::expandAll);
    auto *collapse = new QAction(collapseCaption, form);
    collapse->setObjectName(QStringLiteral("AclCollapse"));
    collapse->setShortcut(Qt::CTRL | Qt::Key_D);
    QObject::connect(collapse, &QAction::triggered, tree, &QTreeView::collapseAll);
    form->addActions({expand, collapse});
    tree->setContextMenuPolicy(Qt::ActionsContextMenu);
    tree->addActions({expand, collapse});
    return tree;
}
