#pragma once

// The groups of one detail account: its kind's group tree, and the leaf groups it is filed under. Adding
// and removing write at once; removing asks first.
//   TForm_Acc_DefineGroupFormal form(owner);
//   form.vRNFormal = QString::number(recNo);
//   fShowFormModal(form);

#include <QDialog>

class DataSet;
class QLabel;
class QTreeView;
class TMyDBGrid;
class TMyEdit;
class TreeModel;

class TForm_Acc_DefineGroupFormal : public QDialog
{
    Q_OBJECT
    // The detail windows open this one through the registry and name the account as a property.
    Q_PROPERTY(QString vRNFormal MEMBER vRNFormal)

public:
    explicit TForm_Acc_DefineGroupFormal(QWidget *owner = nullptr);
    ~TForm_Acc_DefineGroupFormal() override;

    QString vRNFormal; // the account's RecNo, set by the caller
    QString vCodeformal;
    int vStateFormal = 0;

    DataSet *ADO_GroupFormal;
    TreeModel *Model;
    QTreeView *TreeView;
    TMyDBGrid *MyDBGrid_GroupFormal;
    TMyEdit *MyEdit_Find;
    QLabel *StatusBar;

    void AclFormShowExecute();
    // Files the account under the selected group.
    void AclNewExecute();
    // Takes the account out of the selected membership, after asking.
    void pRemoveExecute();
    void AclFindExecute();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pOpenMemberships();
    bool vShown = false;
};
