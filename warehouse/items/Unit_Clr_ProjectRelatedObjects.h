#pragma once

// The activity each item is tied to, for the document rows that take it over: the items of one inventory
// kind not yet linked, the company's activities (once for each detail-account group they belong to), and
// the links made; or the same for sale services. Links are made and taken off at once, under the right of the
// window's menu item (1386), which the server holds for every writer; an item has one link at most.

#include "forms/FormBase.h"

class DataSet;
class QComboBox;
class QLabel;
class TMyDBGrid;

class TForm_Clr_ProjectRelatedObjects : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Clr_ProjectRelatedObjects(QWidget *parent = nullptr);

    // 1: items of the kind chosen; 2: sale services (no kind).
    void pManageForm(int tag);

    QComboBox *DBLookup_1;
    QLabel *Label_Kind;
    TMyDBGrid *MyDBGrid_ListObject; // not linked
    TMyDBGrid *MyDBGrid2;           // activities
    TMyDBGrid *MyDBGrid1;           // linked
    QLabel *Label_RouterProject;
    QLabel *Label_RouterLinked;
    DataSet *ADO_ListObject;
    DataSet *ADO_Project;
    DataSet *ADO_Related;
    QAction *AclProject;
    QAction *AclDeleteRelation;
    QAction *AclExportRelated;
    QAction *AclExportUnrelated;
    QAction *AclSelectAll;

    // Links the selected unlinked items (or the current one) to the current activity, all or none.
    void pProject();
    // Takes off the selected links (or the current one), all or none.
    void AclDeleteRelationExecute();
    void AclSelectAllExecute();
    // Reads both item lists again for the kind chosen.
    void pOpenItems();

private:
    // Services (mode 2) or items.
    bool fServices() const { return vTag == 2; }
    QString fWord() const;
    int vTag = 1;
    QList<int> fChosenRows(TMyDBGrid *grid, const DataSet &data) const;
};
