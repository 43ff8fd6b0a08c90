#pragma once

// The tree picker: the rows of a self-referencing table as a tree, searched by text, and the chosen row
// handed back after the caller's own check. A caller configures it (pConfTreeView), shows it modally and,
// when vSelected, reads the chosen row with fValue.

#include "controls/TreeModel.h"

#include <QDialog>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

class TForm_Main_TreeView : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_Main_TreeView(QWidget *parent = nullptr);

    // Reads the tree; errorValue gets the chosen key as text and answers true to refuse it (showing its
    // own message). A read that fails shows the SQL error and leaves the tree empty.
    void pConfTreeView(const TreeSource &source, std::function<bool(const QString &)> errorValue = {},
                       const QVariantList &tailValues = {});
    // A column of the current row shown under the tree with its title.
    void pSetParam(const QString &field, const QString &title);

    bool vSelected = false;
    QVariant fValue(const QString &field) const;

    TreeModel *Model;
    QTreeView *TreeView;
    QLineEdit *Edit_Search;
    QPushButton *Btn_Find;
    QPushButton *Btn_Next;
    QPushButton *Btn_Prior;
    QPushButton *Btn_Ok;
    QLabel *Label_Param;
    QLineEdit *Edit_Param;

    void AclFindExecute();
    void AclNextExecute();
    void AclPriorExecute();
    void AclOkExecute();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pSelectHit();
    void pShowParam();

    std::function<bool(const QString &)> vErrorValue;
    QString vParam;
    QModelIndexList vHits;
    int vHit = -1;
};
