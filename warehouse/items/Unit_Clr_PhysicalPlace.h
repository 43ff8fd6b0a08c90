#pragma once

// The physical places of every warehouse (each warehouse's root kept by the warehouses window) and the
// items listed in them: an item only in places of warehouses that hold its kind, or a kind that takes
// every item. Places are edited only where the company's replication switch allows it.

#include "Unit_Clr_TreeForm.h"

class TForm_Clr_PhysicalPlace : public TForm_Clr_Tree
{
    Q_OBJECT

public:
    explicit TForm_Clr_PhysicalPlace(QWidget *parent = nullptr);

    QAction *AclImportData;
    QAction *AclExpand;
    QAction *AclCollapse;
    // "نوع انبار :": an inventory kind the place's warehouse holds.
    TMyEdit *MyEdit_ViewPhysicalKind;

protected:
    void pOpenTree() override;
    QString fMemberCondition(int node, QVariantList &values) const override;
    QString fNoMemberReason() const override;
    int fSegmentLength(int node, bool &free) const override;
    void pNewNodeColumns(int parent, QStringList &columns, QVariantList &values) const override;
    bool fMayEditTree() override;
    bool fMayChangeMembers() override;
    void AclSearchExecute() override;
};
