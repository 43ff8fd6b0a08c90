#pragma once

// The budget detail accounts of every kind together: the browser that lists them with their groups and
// keeps the group trees and the memberships, one account's membership window, and the picker other
// windows choose a detail account with. The server holds the trees' rules (dbo.Trg_Bud_DefineGroupFormal,
// dbo.Trg_Bud_GroupFormal); these windows ask first so the user reads the reason before any write. The
// browser (one row per membership) opens the kinds' windows, keeps the group tree of a kind (new, rename,
// delete, move) and the memberships of many accounts at once, filters to a group's branch, and prints
// through its own templates (Rep_Bud_DefineFormal and the Latin twin: each kind under its heading, the
// group path beside each account). The picker takes typed options (the kinds, grouped accounts only, the
// window its add button opens); modules that do not link the budget reach it through the hook
// "TForm_Bud_SelectFormal.pManageForm".

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTreeView;
class TMyDBGrid;
class TreeModel;

// A tree of budget detail groups of some kinds, with its search box.
class TBud_GroupTree : public QWidget
{
    Q_OBJECT
public:
    explicit TBud_GroupTree(QWidget *parent);
    // Reads the groups of the kinds (none: an empty tree) and expands them; a read that fails is shown.
    void pOpen(const QList<int> &kinds);
    // The chosen group's key, 0 when none; its column.
    int fCurrent() const;
    QVariant fValue(const QString &field) const;
    void pSelect(int recNo);
    // Whether the group has groups under it.
    static bool fHasChildren(int recNo);

    TreeModel *Model;
    QTreeView *TreeView;
    QLineEdit *Edit_Search;

Q_SIGNALS:
    void currentChanged(int recNo);

private:
    QList<int> vKinds;
};

// The groups one account belongs to (vRNFormal), in the tree of its kind: added to a leaf, taken out.
class TForm_Bud_DefineGroupFormal : public TFormBase
{
    Q_OBJECT
public:
    explicit TForm_Bud_DefineGroupFormal(QWidget *parent = nullptr);
    ~TForm_Bud_DefineGroupFormal() override;
    int vRNFormal = 0;
    DataSet *ADO_GroupFormal;
    TMyDBGrid *MyDBGrid_GroupFormal;
    TBud_GroupTree *Tree;
    QLabel *Label_Groups; // the status line: " {group}" per membership
    QAction *AclAdd;
    QAction *AclRemove;
    void AclAddExecute();
    void AclRemoveExecute();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pListGroups();
};

// Every detail account of the company with its groups; the group trees of one kind kept here.
class TForm_Bud_DefineFormal : public TFormBase
{
    Q_OBJECT
public:
    explicit TForm_Bud_DefineFormal(QWidget *parent = nullptr);
    ~TForm_Bud_DefineFormal() override;
    DataSet *ADO_DefineFormal;
    TMyDBGrid *MyDBGrid_DefineFormal;
    QComboBox *ComboBox_Kind; // 0 all kinds, else the kind's number
    TBud_GroupTree *Tree;
    QLineEdit *MyEdit_GroupName;
    QCheckBox *CheckBox_Top; // "سرگروه"
    QAction *AclNewFormal;
    QAction *AclNewGroup, *AclEditGroup, *AclDeleteGroup, *AclOkGroup, *AclCancelGroup;
    QAction *AclCut, *AclPaste;
    QAction *AclAddToGroup, *AclRemoveFromGroup, *AclGroupFilter;
    QLabel *Label_Status;
    int vState = 0; // 0 browse, 1 a new group, 2 a group renamed
    int vCut = 0;

    int fKind() const;
    void pChooseKind();
    void AclOkGroupExecute();
    void AclDeleteGroupExecute();
    void AclPasteExecute();
    void AclAddToGroupExecute();
    void AclRemoveFromGroupExecute();
    void pNewFormal(int kind);

private:
    void pLock();
    void pReadList();
    void pFilterByGroup();
};

// What a caller lets the picker list, and what it titles.
struct BudSelectFormalOptions
{
    // The definition form the add button opens: "View_Bud_ListFormal" (the browser) or a kind's table
    // ("Tbl_Bud_DefineCostCenter"); empty: no add button.
    QString tableName = QStringLiteral("View_Bud_ListFormal");
    QString caption = QStringLiteral("لیست تفضیلی ها");
    QString codeTitle = QStringLiteral("کد");
    QString nameTitle = QStringLiteral("عنوان");
    QList<int> kinds;         // the kinds listed; none: nothing is listed
    bool groupedOnly = false; // only accounts that belong to a group (stations)
    bool multiSelect = false;
};

// The picked account; an empty code when nothing was picked.
struct BudFormalChoice
{
    QString CodeFormal, NameFormal, NameRouter;
    int RNFormal = 0, RNGroupFormal = 0, StateFormal = 0;
};

class TForm_Bud_SelectFormal : public TFormBase
{
    Q_OBJECT
public:
    explicit TForm_Bud_SelectFormal(QWidget *parent = nullptr);
    ~TForm_Bud_SelectFormal() override;
    void pManageForm(const BudSelectFormalOptions &options);
    BudFormalChoice vChoice;
    DataSet *ADO_ListFormals;
    TMyDBGrid *MyDBGrid_ListFormals;
    TBud_GroupTree *Tree;
    QLabel *Label_Caption;
    QLabel *Label_Status;
    QAction *AclChoose, *AclAdd, *AclCancelFilter;
    void AclChooseExecute();

protected:
    bool event(QEvent *e) override;

private:
    void pRead();
    BudSelectFormalOptions vOptions;
};

// Shows the picker modally and returns the choice (empty when none).
BudFormalChoice fBudSelectFormal(QWidget *owner, const BudSelectFormalOptions &options);
