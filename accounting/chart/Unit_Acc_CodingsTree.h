#pragma once

// The chart of accounts as one tree (groups, general accounts, subsidiary accounts) read from the server
// function Acc.SP_ManageCodingsTree: the current node's codes and titles, a search by title, the definition
// window of the level below a node, the Excel export and the print of the whole chart.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QAction;
class QLineEdit;
class QTreeView;
class TMyDBGrid;
class TreeModel;

class TForm_Acc_CodingsTree : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_CodingsTree(QWidget *parent = nullptr);
    ~TForm_Acc_CodingsTree() override;

    TreeModel *Model;
    QTreeView *TreeView;
    // The rows as a list, for the export and the print.
    DataSet *ADO_Codeing;
    TMyDBGrid *MyDBGrid_Export;
    QLineEdit *Edit_Search;
    QAction *AclRefresh;
    QAction *AclAddNew;
    QAction *AclCollapse;
    QAction *AclExpand;
    QAction *AclSearch;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclExportTo;

    // Reads the rows again.
    void AclRefreshExecute();
    // Opens the definition window of the level below the current node.
    void AclAddNewExecute();
    // Goes to the first node whose title holds the searched text; stays where it is when none does.
    void AclSearchTextExecute();
    void AclPrintingExecute() override;
    void AclPrintPreviewExecute();
    void AclPrintSetupExecute();
    void AclExportToExecute();
    // A column of the current node.
    QVariant fCurrent(const QString &field) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pShowNode();
    QList<QLineEdit *> vShown;
};
