#pragma once

// What the kinds and places windows share: the company's rows of a self-referencing table as a tree beside
// the fields of the selected node, the standard actions in a toolbar, search by name, expand and collapse.
// The list behind the tree is the form's data set, so selecting a node makes its row current; a save or
// delete runs through the form's server function and reads tree and list again on the saved node.

#include "controls/TreeModel.h"
#include "data/DataSet.h"
#include "forms/FormBase.h"

class QBoxLayout;
class QFormLayout;
class QLineEdit;
class QToolBar;
class QTreeView;

class TAss_TreeForm : public TFormBase
{
    Q_OBJECT

public:
    DataSet *ADO_Tree;
    TreeModel *Model_Tree;
    QTreeView *TreeView;
    QLineEdit *Edit_Search;
    QAction *AclFind;
    QAction *AclNextFind;
    QAction *AclBackFind;
    QAction *AclExpand;
    QAction *AclCollapse;

    // The key of the selected node, 0 when none.
    int fSelected() const;
    // Selects the node of the key (and its row).
    void pSelect(int recNo);

protected:
    // family: the record family of the nodes, whose versions the list reads with them (fEditVersion).
    TAss_TreeForm(const char *objectName, const QString &caption, const TreeSource &source,
                  const QString &family, QWidget *parent);
    ~TAss_TreeForm() override;

    void pReadList() override;
    QVariantList fSavedKey() const override;
    void AclOkExecute() override;

    QToolBar *vToolBar;
    QFormLayout *vFieldsLayout;
    QBoxLayout *vSideLayout;
    // The key a save just wrote, to select it again.
    int vSavedKey = 0;

private:
    void pFindStep(int step);
    QModelIndexList vHits;
    int vHit = -1;
};
