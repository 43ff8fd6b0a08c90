#pragma once

// Every detail account of the company with its groups: choose a kind, keep the kind's group tree, file
// accounts under leaf groups and take them out, open a kind's definition form for new accounts.

#include <QDialog>
#include <QVariant>

class DataSet;
class QComboBox;
class QLabel;
class QToolButton;
class QTreeView;
class TMyDBGrid;
class TMyEdit;
class TreeModel;

class TForm_Acc_DefineFormal : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Acc_DefineFormal(QWidget *owner = nullptr);
    ~TForm_Acc_DefineFormal() override;

    enum class TreeMode
    {
        Browse,
        Insert,
        Edit
    };

    QComboBox *ComboBox_TypeFormal;
    DataSet *ADO_DefineFormal;
    TMyDBGrid *MyDBGrid_ListFormal;
    TreeModel *Model;
    QTreeView *TreeView;
    TMyEdit *MyEdit_NameGroupFormal;
    TMyEdit *MyEdit_Find;
    QAction *AclNew;
    QAction *AclCut;
    QAction *AclPaste;
    QToolButton *ToolButton_New, *ToolButton_Edit, *ToolButton_Ok, *ToolButton_Undo, *ToolButton_Delete,
        *ToolButton_AddToGroap, *ToolButton_DeleteFromGroup, *ToolButton_GroupFilter;
    QLabel *StatusBar;

    int vStateFormal = 0;

    // Shows the kind (0: all kinds), its list and its group tree.
    void pChooseKind(int kind);
    // Lists the accounts of the selected group and every group below it; a base group lists its whole kind.
    void pTreeMoved();
    void ToolButton_NewClick();
    void ToolButton_EditClick();
    void ToolButton_OkClick();
    void ToolButton_UndoClick();
    void ToolButton_DeleteClick();
    // True, with its message shown, when the group may be neither renamed nor deleted.
    bool fErrorChangeNode(int group);
    void ToolButton_AddToGroapClick();
    void ToolButton_DeleteFromGroupClick();
    void ToolButton_FindClick();
    void AclNewExecute();
    // Marks the chosen group; the paste moves it, with every group below it, under the group then chosen.
    void AclCutExecute();
    void AclPasteExecute();
    // On: choosing a group lists its accounts; off: the list stays on the kind. Either way the list shows
    // the whole kind again.
    void pSetGroupFilter(bool on);
    // The kind's accounts (all kinds when none is chosen) with their groups into a workbook the user
    // names.
    void pExportList();
    // The kind's groups through the shared export window.
    void pExportGroups();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pOpenList(int kind, int group = 0);
    void pOpenTree(int selectKey = 0);
    int fSelectedGroup() const;
    QList<int> fChosenRows() const;
    void pLock();

    TreeMode vMode = TreeMode::Browse;
    QVariant vVersion; // the renamed group's, read with the tree
    int RNChild = 0;
    int RNCuted = 0;
    bool vShown = false;
    bool vGroupFilter = true;
};
