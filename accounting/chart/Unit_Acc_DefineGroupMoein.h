#pragma once

// The groups of the subsidiary accounts of one general account, as a tree: the root stands for the
// general account (made from it the first time), every other node adds a code part to its parent's full
// code. A node with subsidiary accounts under its code, or with children, is neither changed nor deleted.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QLineEdit;
class QTreeView;
class TMyEdit;
class TreeModel;

class TForm_Acc_DefineGroupMoein : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_DefineGroupMoein(QWidget *parent = nullptr);
    ~TForm_Acc_DefineGroupMoein() override;

    // The general account's RecNo, as text; set by the caller before showing.
    QString vRNTotal;
    int vRecNo = 0;

    TreeModel *Model;
    QTreeView *TreeView;
    TMyEdit *MyEdit_Code;
    TMyEdit *MyEdit_CodeParent;
    TMyEdit *MyEdit_Name;
    QLineEdit *Edit_Search;
    QAction *AclFind;
    QAction *AclFindNext;
    QAction *AclFindPrior;

    // Makes the root when the general account has none, reads the tree and shows its first node.
    void AclFormShowExecute();
    // The full code of a node: its parent's full code followed by its own part.
    static QString fFullCode(const QString &codeParent, const QString &codeGroup);
    // Selects the node of that key; false when the tree has none.
    bool fSelectNode(int recNo);
    // True (its message shown) when the selected node has subsidiary accounts under its code or children.
    bool fErrorDelete();

    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;

protected:
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    // The tree read again on the saved node.
    void pDone(Verb verb) override;
    // The tree read again on the node shown (after a refused save the user chose to read again).
    void pReadList() override;
    void showEvent(QShowEvent *event) override;

private:
    QVariant fCurrent(const QString &field) const;
    void pReadTree(int selectRecNo);
    void pFind(int step);

    int vParent = 0;
    QVariant vVersion; // the edited group's, read with the tree
    QModelIndexList vHits;
    int vHit = -1;
};
