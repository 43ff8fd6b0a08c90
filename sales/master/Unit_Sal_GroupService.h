#pragma once

// The service groups: a tree of groups whose kind (1 received, 2 provided services) a subtree shares, each
// leaf group holding services. Codes are the server's (the root's children 1, 2, ..., each level below two
// digits more) and never typed; the kind is chosen for a child of the root and taken from the parent below
// it. The leaf flag Base is the server's as well.

#include "master/Unit_Sal_GroupTree.h"

class QComboBox;

class TForm_Sal_GroupService : public TForm_Sal_GroupTree
{
    Q_OBJECT

public:
    explicit TForm_Sal_GroupService(QWidget *parent = nullptr);
    ~TForm_Sal_GroupService() override;

    // "نوع خدمات :": entry 0 received, 1 provided services; no choice for kind 0.
    QComboBox *ComboBox_KindService;

protected:
    void pOpenTree() override;
    SqlStatement fMembers() const override;
    QList<int> fPickMembers() override;
    void pNewGroupColumns(QStringList &columns, QVariantList &values) const override;
    void pEditColumns(QStringList &columns, QVariantList &values) const override;
    void AclSearchExecute() override;
    void AclNewExecute() override;

private:
    QVariant fChosenKind() const;
};

extern TForm_Sal_GroupService *Form_Sal_GroupService;
