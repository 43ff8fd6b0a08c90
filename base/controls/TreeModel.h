#pragma once

// One tree model for every self-referencing table (forms, accounts, places, groups): the rows are read
// once and hung under their parents, either by a parent-key column (roots have the parent 0) or by the
// code rule (a row's parent is the row with the longest code that begins its own). Rows that never reach
// a root are not shown. The table, its columns and any SQL tail are constants of the caller (plain
// character literals); only values are bound. Each node shows its item column and carries every column
// of its row.

#include <QAbstractItemModel>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <vector>

struct TreeSource
{
    const char *table;            // "Tbl_Main_FormSystems"; read as K1
    const char *keyField;         // the node's own key
    const char *itemField;        // the node's text
    const char *parentField = {}; // the parent's key; null: the code rule over codeField
    const char *codeField = {};   // the code rule's column
    const char *tail = "";        // " AND K1.Active = ?": begins with AND; its values are bound
    const char *orderBy = {};     // the order of brothers, the item column when null
    bool byCompany = true;        // only the session company's rows (K1.Company)
    // The record family whose version each node is read with (RecordVersionColumn), for its save to send
    // back; none when null.
    const char *family = {};
};

class QTreeView;
class QWidget;
class TreeModel;

// A title search over a tree: the hits' keys in tree order, gone through round the ends (a step of 1 to
// the following hit, -1 to the preceding one).
class TreeSearch
{
public:
    // The hits of the text (trimmed; none when empty); returns the first hit's key, 0 when none.
    int fFind(const TreeModel &model, const QString &text);
    // The key of the hit the step reaches; 0 when there are none.
    int fMove(int step);
    bool isEmpty() const { return vKeys.isEmpty(); }
    void clear();

private:
    QList<int> vKeys;
    int vAt = -1;
};

class TreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit TreeModel(QObject *parent = nullptr);

    // Reads the rows; throws SqlError (the model is then empty).
    void pOpen(const TreeSource &source, const QVariantList &tailValues = {});
    void pReopen() { pOpen(vSource, vTailValues); }
    const TreeSource &fSource() const { return vSource; }

    // A node's column by name (any case); its key.
    QVariant fValue(const QModelIndex &index, const QString &field) const;
    QVariant fKey(const QModelIndex &index) const;
    QModelIndex fIndexOfKey(const QVariant &key) const;
    // The nodes whose text contains the text, in the order the tree shows them; the text is bound.
    QModelIndexList fSearch(const QString &text) const;
    int fNodeCount() const { return int(vNodes.size()); }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    struct Node
    {
        QVariantList values;
        int parent = -1; // -1: a root
        int row = 0;     // among its brothers
        std::vector<int> children;
    };
    QString fSelect(const QString &columns, const QString &more) const;
    QVariantList fBound() const;
    const Node *fNode(const QModelIndex &index) const;
    void pHang(std::vector<Node> rows, const std::vector<int> &parents);

    TreeSource vSource{"", "", ""};
    QVariantList vTailValues;
    QStringList vFields; // lower case
    int vKey = -1;
    int vItem = -1;
    std::vector<Node> vNodes;
    std::vector<int> vRoots;
    QHash<QString, int> vByKey;
};

// A read-only tree view over the model, named, with the form's keys Ctrl+E (expand every node, AclExpand) and
// Ctrl+D (collapse them, AclCollapse), also on its right-click menu, under the window's own captions.
QTreeView *fTreeView(TreeModel *model, const QString &name, QWidget *form,
                     const QString &expandCaption = QStringLiteral("باز کردن تمام موقعيت ها"),
                     const QString &collapseCaption = QStringLiteral("بستن تمام موقعيت ها"));
