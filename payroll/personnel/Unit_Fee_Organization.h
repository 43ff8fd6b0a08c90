#pragma once

// The organisation chart of the company: a tree of units and, under them, posts with their number of
// positions, kept in Tbl_Fee_Organization (a node's own number in Parent, the node above in Child). It is
// kept here (Tag 0, from the menus) and chosen from (choosing a unit or a post for a decree: pChoose).
// Nodes keep their place; the server refuses a move, a node under a post, and the delete of a node with
// nodes under it or one a decree names (dbo.Trg_Fee_Organization_Rules). Menu «چارت سازماني» (605); with
// pChoose the result is 2 for a unit, 3 for a post. Opening makes or renames the root after the company.
// The search's «بعدي» goes to the following hit and «قبلي» to the preceding one. A node's personnel list
// prints as "Rep_Fee_PersonelOrganization"; each print button's menu also prints the chart («چاپ چارت
// سازماني», print code 600, "Rep_Fee_Organization": the nodes the tree shows, five blanks a level). The
// same window keeps the loan fund's chart (OrganizationChart), under the same server rules.

#include "controls/TreeModel.h"
#include "data/DataSet.h"
#include "forms/FormBase.h"
#include "forms/Unit_ListPrint.h"
#include "personnel/Unit_Fee_OrganizationData.h"

class QLabel;
class QTreeView;
class TMyDBGrid;
class TMyEdit;

class TForm_Fee_Organization : public TFormBase
{
    Q_OBJECT
    // 0 keeping the chart; 1 choosing; 2 a unit chosen, 3 a post chosen (also the dialog's result).
    Q_PROPERTY(int Tag MEMBER vTag)

public:
    explicit TForm_Fee_Organization(QWidget *parent = nullptr);
    TForm_Fee_Organization(const OrganizationChart &chart, QWidget *parent);
    ~TForm_Fee_Organization() override;

    TreeModel *Model;
    QTreeView *TreeView;
    QLabel *Label_Parent; // the node the entry goes under, or the node edited
    QLabel *Label_Name;
    TMyEdit *MyEdit_ViewName; // the person a choice is made for
    TMyEdit *MyEdit_Name;
    TMyEdit *MyEdit_CostCenter;
    TMyEdit *MyEdit_SumPost;
    QWidget *Panel_Entry;
    TMyEdit *MyEdit_Search;
    DataSet *ADO_PersonelList;
    TMyDBGrid *MyDBGrid_PersonelList;
    QAction *AclNewUnit;
    QAction *AclEditUnit;
    QAction *AclDeleteUnit;
    QAction *AclNewPost;
    QAction *AclEditPost;
    QAction *AclDeletePost;
    QAction *AclExpand;
    QAction *AclCollapse;
    QAction *AclAddChild;
    QAction *AclFind;
    QAction *AclBackFind;
    QAction *AclNextFind;
    QAction *AclCostCenter;

    // True when the decree table is there: only then is the personnel list read.
    bool V_CreateFiat = false;

    // Choice mode: a unit (post false) or a post is wanted, for that person; the node shown first.
    void pChoose(bool post, const QString &personName = {}, int node = 0);
    // Selects the node of that number; false when the chart has none.
    bool fSelectNode(int node);
    // The current node's number and title.
    int fCurrentNode() const;
    QString fCurrentName() const;
    // Whether the current node is a post.
    bool fCurrentIsPost() const;

    // «چاپ چارت سازماني»: the nodes the tree shows (those under an expanded node), five blanks a level
    // before the title, with their staff numbers (Parent, Name, SumPost), through the template of print
    // code 600.
    void pPrintChart(ListPrint kind);
    DataSet *ADO_PrintTree;

    void AclAddChildExecute();
    void AclFindExecute();
    void pMoveFind(int step);

protected:
    void AclSearchExecute() override;
    void AclUndoExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    void pDone(Verb verb) override;
    void pReadList() override;
    void showEvent(QShowEvent *event) override;

private:
    OrganizationChart vChart;
    QByteArray vTableName; // the tree source keeps the name as text
    enum Entry
    {
        NewUnit,
        EditUnit,
        NewPost,
        EditPost
    };
    void pEnter(Entry entry);
    void pRemove(bool post);
    void pOpenChart(int select);
    void pOpenPersonelList();
    void pLockActions();
    void AclCostCenterExecute();

    int vTag = 0;
    bool vWantPost = false;
    Entry vEntry = NewUnit;
    int vNode = 0;       // the node saved or removed last
    int vCostCenter = 0; // the chosen cost centre's RecNo
    TreeSearch vFound;   // the search's hits
};
