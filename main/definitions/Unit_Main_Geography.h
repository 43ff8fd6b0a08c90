#pragma once

// The company's tree of places (countries, provinces, cities, villages and deeper), kept with rights 602 to
// 604 and offered to the other modules as a place picker: a caller sets vTag to 1, shows the window
// modally and, when vTag comes back as 2, reads the chosen place from the current row of
// DM_Main().ADO_Geography (Code, Name, Parent: its key, Child: the key of the place above it).

#include "forms/FormBase.h"

class QLabel;
class QModelIndex;
class QTreeView;
class TMyEdit;
class TreeModel;

class TForm_Main_Geography : public TFormBase
{
    Q_OBJECT
    Q_PROPERTY(int vTag MEMBER vTag)

public:
    explicit TForm_Main_Geography(QWidget *parent = nullptr);

    // 0 plain, 1 picker, 2 a place was chosen.
    int vTag = 0;

    // One line per shown place in the order shown: its name indented by five spaces per level, its own
    // code ("0" when it has none) and key.
    struct ExportRow
    {
        QString name;
        QString code;
        int key = 0;
    };
    QList<ExportRow> fExportRows() const;

    void AclFindExecute();
    void AclNextFindExecute();
    void AclBackFindExecute();
    void AclPrintExecute();
    void AclPreviewExecute();
    void AclDesignExecute();
    void AclExportExecute();

    // The place's node in the tree, invalid when it is not there; selecting it makes it current.
    QModelIndex fNode(int key) const;
    void pSelectPlace(int key);
    int fCurrentKey() const;

    TreeModel *Model;
    QTreeView *TreeView_Geography;
    QWidget *Panel_Edit;
    TMyEdit *MyEdit_Name;
    TMyEdit *MyEdit_Code;
    TMyEdit *MyEdit_Search;
    QLabel *Label_Count;
    QAction *AclFind;
    QAction *AclNextFind;
    QAction *AclBackFind;
    QAction *AclPrint;
    QAction *AclPreview;
    QAction *AclDesign;
    QAction *AclExport;

protected:
    void showEvent(QShowEvent *event) override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;
    bool fErrorInsert() override;
    void pSave() override;

private:
    void pReadTree();
    void pBrowse();
    void pCurrentChanged();
    void pActivated(const QModelIndex &index);
    void pPrintTree(int how);

    QList<int> vHits;
    int vHit = -1;
    int vNewKey = 0;
};

// A place chosen in the geography window (picking mode): its key, name, dialling code and the key of the
// place above it; key 0 when nothing was chosen.
struct PickedPlace
{
    int key = 0;
    int above = 0;
    QString name;
    QString code;
};
PickedPlace fPickPlace(QWidget *owner);

// The countries a place list offers: the places right under the tree's root (place 1), key and name by
// name, the company bound first. The company's tree is copied from the delivered one first when it has
// none yet, so a company that never opened the tree offers the delivered country.
QString fCountriesSql();
void pEnsurePlaces();
