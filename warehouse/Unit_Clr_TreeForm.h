#pragma once

// What the item-group tree and the physical-place tree share: a tree of nodes (a parent key, a code made
// of the parent's code and a fixed-length segment, a path of keys), whose roots another window keeps (an
// inventory kind, a warehouse), and the items listed on nodes without children. The tree is edited on
// the left, the items of the selected branch listed on the right. A node has either child nodes or
// items, never both; the server's unique index keeps an item once per node.

#include "Unit_Clr_TreeFormData.h"
#include "controls/TreeModel.h"
#include "data/DataSet.h"
#include "forms/FormBase.h"

class QLabel;
class QTreeView;
class TMyDBGrid;
class TForm_MultiList;
class TMyEdit;

class TForm_Clr_Tree : public TFormBase
{
    Q_OBJECT

public:
    TreeModel *Model;
    QTreeView *TreeView;
    TMyEdit *MyEdit_CodeParent;
    TMyEdit *MyEdit_Code;
    TMyEdit *MyEdit_Name;
    DataSet *ADO_Members;
    TMyDBGrid *MyDBGrid_Members;
    QLabel *StatusBar;
    // The title search over the tree: next and back go round the matches.
    TMyEdit *MyEdit_Search;
    QAction *AclFind;
    QAction *AclNextFind;
    QAction *AclBackFind;
    QAction *AclAdd;
    QAction *AclDel;
    QAction *AclPrintPreview;
    QAction *AclSelectAll;

    // One-item mode, for the item window: the tree holds only the nodes that may hold the item, the list only
    // its rows, adding lists that item on the selected node; the node that holds it is selected.
    void pManageForm(int item);
    // Selects the node of that key; false when the tree has none.
    bool fSelectNode(int recNo);
    int fSelectedKey() const;
    // Lists the items on the selected node (refused on a node with children); returns how many were added.
    int fAddMembers(const QList<int> &items);
    // Takes the items' rows off the selected branch.
    virtual void pRemoveMembers(const QList<int> &memberRecNos);
    // The pick list of the items the selected node may take.
    void pConfMemberList(TForm_MultiList &list) const;
    void AclAddExecute();
    void AclDelExecute();
    void AclPrintPreviewExecute();
    void AclFindExecute();
    void pMoveFind(int step);

protected:
    TForm_Clr_Tree(const ClrTreeTables &tables, QWidget *parent);

    // The tree's rows (another window keeps the roots); in one-item mode those that may hold vRNObject.
    virtual void pOpenTree() = 0;
    // The condition on items that may be listed on the node (" AND ..." over the item table o), with values.
    virtual QString fMemberCondition(int node, QVariantList &values) const = 0;
    // Why the company's items may all be kept off the node's pick list, for the line an empty list shows.
    virtual QString fNoMemberReason() const = 0;
    // The segment length of a new child: that of the node's first child, else the tree's own default.
    virtual int fSegmentLength(int node, bool &free) const;
    // The new node's columns beyond code, title, parent and path (a place's warehouse).
    virtual void pNewNodeColumns(int parent, QStringList &columns, QVariantList &values) const;
    // The columns a save writes besides the title, new or edited (a group's single-row switch).
    virtual void pNodeColumns(QStringList &columns, QVariantList &values) const;
    // Whether tree edits, and changes of the items listed, are allowed here; false (the user told) stops
    // them.
    virtual bool fMayEditTree() { return true; }
    virtual bool fMayChangeMembers() { return true; }

    void AclSearchExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    void AclUndoExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDone(Verb verb) override;
    void showEvent(QShowEvent *event) override;

    // The checks before a new child or a listed item: true (the message shown) when refused.
    bool fHasChildren(int node, bool show) const;
    bool fHasMembers(int node, bool show) const;

    ClrTreeTables vTables;
    int vRecNo = 0;
    int vRNObject = 0; // the item of one-item mode, 0 otherwise
    bool vFreeLength = false;
    TreeSearch vFound; // the keys the search matched, in tree order

private:
    void pOpenMembers();
    QString fProposedSegment(const QString &parentCode, int length) const;
};
