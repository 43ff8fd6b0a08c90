#pragma once

// The data layer shared by the item-group and place trees (TForm_Clr_Tree's windows): the statements over
// a tree's node and member tables, which ClrTreeTables names. The tree's rules for every writer are the
// server's (dbo.Trg_Clr_TreeNode, dbo.Trg_Clr_TreeMember). Every call throws SqlError unless it says
// otherwise.

#include "controls/TreeModel.h"
#include "data/Unit_Sql.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

struct ClrTreeTables
{
    const char *objectName;
    QString caption;
    QString nodeTable;   // Tbl_Clr_DefineGroupObject, Tbl_Clr_PhysicalPlace
    QString codeField;   // CodeGroup, CodePhysical
    QString nameField;   // NameGroup, NamePhysical
    QString memberTable; // Tbl_Clr_GroupObject, Tbl_Clr_PhysicalPlaceObject
    QString memberNode;  // RNGroup, RNPhysical
    QString routerKind;  // "Group", "Physical" (dbo.Fun_Clr_Router)
    int rightNew, rightEdit, rightDelete, rightAdd, rightRemove;
    QString printTemplate; // printed over the items of the selected branch
    QString codeCaption, nameCaption;
};

// A tree's source with the values its tail binds.
struct ClrTreeQuery
{
    TreeSource source;
    QVariantList values;
};

// The members' list before a node is chosen: no rows.
SqlStatement fClrNoMemberRows();
// The items of the node and of every node below it, by its path (for one item only when item is not 0).
SqlStatement fClrTreeMemberRows(const ClrTreeTables &tables, int node, int item);
// The first node listing the item; 0 when none. Does not throw.
int fClrTreeHolder(const ClrTreeTables &tables, int item);
// A node's code; empty when none. Does not throw.
QString fClrTreeNodeCode(const ClrTreeTables &tables, int node);
// The code of the node's first child; empty when it has none. Does not throw.
QString fClrTreeFirstChildCode(const ClrTreeTables &tables, int node);
// True when the node has children, or lists items, or another node has the code; false also when the
// check could not be made.
bool fClrTreeHasChildren(const ClrTreeTables &tables, int node);
bool fClrTreeHasMembers(const ClrTreeTables &tables, int node);
bool fClrTreeCodeHeld(const ClrTreeTables &tables, const QString &code);
// The largest segment of digits of the length after the parent's code among the other nodes (RecNo other
// than recNo); empty when none. Does not throw.
QString fClrTreeLargestSegment(const ClrTreeTables &tables, const QString &parentCode, int length, int recNo);
// A node's title and the window's own columns (columns, written by the program, with their values).
void pClrUpdateTreeNode(const ClrTreeTables &tables, int node, const QString &name, const QStringList &columns,
                        const QVariantList &values);
// A new node below parent with its path: the key, parent, code and title, and the window's own columns.
void pClrInsertTreeNode(const ClrTreeTables &tables, int key, int parent, const QString &code,
                        const QString &name, const QStringList &columns, const QVariantList &values);
// A node that is no root.
void pClrDeleteTreeNode(const ClrTreeTables &tables, int node);
// Lists the item in the node under key when it meets condition (on o, with its values) and is not listed
// there yet; false when it was not listed.
bool fClrAddTreeMember(const ClrTreeTables &tables, int key, int node, int item, const SqlStatement &condition);
void pClrRemoveTreeMember(const ClrTreeTables &tables, int recNo);
// The items' pick list (with each item's kind) under condition on o, in code order.
SqlStatement fClrTreeItemPickRows(const SqlStatement &condition);
// True when the company has an item; false also when the check could not be made.
bool fClrCompanyHasItems();
