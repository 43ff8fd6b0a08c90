#pragma once

// User groups: for one user, the viewer, per document system and per other user of the company, whether
// the viewer may view, edit and delete that user's documents. Every system's ticks are kept until OK
// writes them all in one transaction; Undo drops them.

#include "forms/FormBase.h"

#include <QMap>

class QCheckBox;
class QStackedWidget;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
class TMain_CheckGrid;

class TForm_Main_GroupUser : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_GroupUser(QWidget *parent = nullptr);

    // The document systems of the tree: module caption, system caption, system number.
    struct DocumentSystem
    {
        QString module;
        QString caption;
        int number;
    };
    static const QList<DocumentSystem> &fSystems();

    // Loads the viewer's groups; false (the SQL error shown) when they cannot be read.
    bool pShowFor(int viewerId, const QString &viewerName);
    int fViewer() const { return vViewer; }

    QTreeWidget *TreeView;
    QStackedWidget *Stack_Grids;
    QCheckBox *CheckBoxSetAllView;
    QCheckBox *CheckBoxSetAllEdit;
    QCheckBox *CheckBoxSetAllDelete;
    QCheckBox *CheckBoxShowDisableUsers;
    QStatusBar *StatusBar;

    // The grid of a system number; null for none.
    TMain_CheckGrid *fGrid(int system) const;
    // The system of the selected tree node, 0 for a module node.
    int fSelectedSystem() const;
    void pSelectSystem(int system);

    void AclOkExecute() override;
    void AclUndoExecute() override;
    // Reads the viewer's groups again, after a save refused for another user's change.
    void AclSearchExecute() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void TreeViewChange();
    void pSetAllCheckBox(int flag, bool on);

    int vViewer = 0;
    QString vViewerName;
    // The viewer's groups' record version, read with them: the save sends it back.
    QVariant vVersion;
    QMap<int, TMain_CheckGrid *> vGrids;
};
