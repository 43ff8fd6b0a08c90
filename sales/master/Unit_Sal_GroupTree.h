#pragma once

// What the group trees of sales share (goods groups, the customer groupings, the service groups): a
// tree of groups on one side, edited with new, edit, delete, OK and undo, and the members of the selected
// group and of every group below it on the other, added from a pick list and removed. The server holds the
// rules (a group has members or sub-groups, never both; a group or member on an issued invoice stays; codes
// under their parent's; the path from the tree); the window asks first only to show its own messages.
// A new group's code is proposed inside its saving transaction, under the server's lock for the parent.

#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/FormBase.h"

class QFormLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QToolBar;
class QTreeView;
class TMyDBGrid;
class TMyEdit;
class TreeModel;

struct SalTreeSpec
{
    const char *objectName;
    QString caption;
    const char *groupTable; // "Sal.Tbl_GroupObject"
    QString kind;           // "Object", "Customer": the tree's word for the server functions
    QString memberTable;    // "Sal.Tbl_GroupObjectDetail"
    QString memberColumn;   // "RefObject"
    QString memberNoun;     // "کالا", "مشتری": in the message of a group with members
    QString statusTitle;    // before the member's path in the status bar
    QString printTemplate;
    // Goods and customer groups are detail accounts too: their keys come from the detail accounts' one
    // series (dbo.View_Acc_ListFormal), so that a key names one detail account of the ledger.
    bool detailAccount = false;
};

class TForm_Sal_GroupTree : public TFormBase
{
    Q_OBJECT

public:
    TreeModel *Model;
    QTreeView *TreeView;
    QToolBar *ToolBar_Tree;
    QLineEdit *Edit_Search;
    TMyEdit *MyEdit_CodeParent;
    TMyEdit *MyEdit_Code;
    TMyEdit *MyEdit_Name;
    DataSet *ADO_Members;
    TMyDBGrid *MyDBGrid_Members;
    QLabel *StatusBar;
    QAction *AclAdd;
    QAction *AclDel;
    QAction *AclFind;
    QAction *AclNextFind;
    QAction *AclBackFind;
    QAction *AclPrintPreview;
    // The Latin name and the expand and collapse actions of the trees that have them (pAddNameEN,
    // pAddExpandCollapse); null in the others.
    TMyEdit *MyEdit_NameEN = nullptr;
    QAction *AclExpand = nullptr;
    QAction *AclCollapse = nullptr;

    // Selects the group of that key; false when the tree has none.
    bool fSelectNode(int recNo);
    int fSelectedKey() const;
    // Puts the members into the selected group in one transaction (refused on a group with sub-groups);
    // returns how many went in.
    int fAddMembers(const QList<int> &members);
    // Takes the member rows off, in one transaction.
    bool fRemoveMembers(const QList<int> &memberRecNos);
    void AclAddExecute();
    void AclDelExecute();
    void AclFindExecute();
    void AclNextFindExecute();
    void AclBackFindExecute();
    void AclPrintPreviewExecute();

protected:
    TForm_Sal_GroupTree(const SalTreeSpec &spec, QWidget *parent);

    // The window's layout: the tree bar, the fields (Layout_Fields takes more rows), the tree with its
    // search, and beside it the member list with those columns.
    void pBuildLayout(const QList<QPair<QString, QString>> &memberColumns);
    QFormLayout *Layout_Fields = nullptr;
    QVBoxLayout *Layout_Side = nullptr;
    // The Latin name "عنوان لاتين :" (GroupNameEN) under the name, shown, written and edited with it.
    void pAddNameEN();
    // Expand all (Ctrl+E) and collapse all (Ctrl+D) on the tree bar.
    void pAddExpandCollapse();
    // The rights of the five verbs (new, edit, delete, add, remove).
    void pSetTreeRights(int newRight, int editRight, int deleteRight, int addRight, int removeRight);
    // The tree's rows of the company (and grouping).
    virtual void pOpenTree() = 0;
    // The member list of the selected group's branch (the twin's statement).
    virtual SqlStatement fMembers() const = 0;
    // The pick list of new members; the chosen keys. Empty when the user chose none.
    virtual QList<int> fPickMembers() = 0;
    // The columns of a new group beyond key, company, parent, code and name (a grouping); by default the
    // Latin name where the window has it.
    virtual void pNewGroupColumns(QStringList &columns, QVariantList &values) const;
    // The columns an edit writes beyond the code and the name; by default the Latin name where there is one.
    virtual void pEditColumns(QStringList &columns, QVariantList &values) const;
    // The member that a member row names (to ask whether it is issued).
    int fMemberOfRow() const;
    // The member the window was opened for, 0 in group mode.
    int vMember = 0;

    void AclSearchExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    void AclUndoExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDone(Verb verb) override;
    void showEvent(QShowEvent *event) override;

    // The checks before a new child or a listed member: true (the message shown) when refused.
    bool fHasChildren(int group, bool show) const;
    bool fHasMembers(int group, bool show) const;
    // The server's reason why the group (or one member of it) may not change, shown; true when refused.
    // postedOnly: only documents posted to accounting hold (a group's ledger accounts).
    bool fIssued(int group, int member, bool show, bool postedOnly = false) const;
    // An empty tree gets its root (of that grouping, 0 for a tree without).
    void pEnsureRoot(int tree = 0);

    SalTreeSpec vSpec;
    int vRecNo = 0;
    int vRightAdd = 0;
    int vRightRemove = 0;
    bool vCodeEditable = true;
    QModelIndexList vFound;
    int vFoundAt = -1;

private:
    void pNameENColumn(QStringList &columns, QVariantList &values) const;
    void pOpenMembers();
    void pFoundSelect();
};

// The group tree windows and the services window under the class names the menus open, and the mode entry
// of the customer groups.
void pRegisterSalGroupForms();
