#pragma once

// The chart of accounts as one tree (groups, general accounts, subsidiary accounts) read from the server
// function Acc.SP_ManageCodingsTree: the current node's codes and titles, a search by title, the definition
// window of the level below a node, the Excel export and the print of the whole chart. The budget's chart
// is shown by the same window over its own function, windows and template.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QAction;
class QLineEdit;
class QTreeView;
class TMyDBGrid;
class TreeModel;

// Which chart a tree window shows: the function of its nodes (taking the company, and the user when
// withUser), the Kol and Moein windows its "add new" opens, its print template and export title.
struct CodingsTreeChart
{
    const char *function;
    bool withUser;
    QString totalForm;
    QString moeinForm;
    QString templateName;
    QString exportTitle;
};

class TForm_Acc_CodingsTree : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_CodingsTree(QWidget *parent = nullptr);
    TForm_Acc_CodingsTree(const CodingsTreeChart &chart, QWidget *parent);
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
    // Opens the Kol or Moein window for one parent (code, title, RecNo): the chart's one non-modal window.
    virtual void pOpenLevel(const QString &formClass, const QVariantList &arguments);

private:
    void pShowNode();
    CodingsTreeChart vChart;
    QList<QLineEdit *> vShown;
};
