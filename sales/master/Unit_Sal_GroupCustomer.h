#pragma once

// The customer groups: the main grouping (mode 1) and the sub grouping (mode 2) of customers, each a tree
// with its members, and in mode 3 the five accounts of the main grouping's groups. pManagerForm sets the
// mode after creation; vRefCustomer with the window's Tag 1 opens it for one customer.

#include "master/Unit_Sal_GroupTree.h"

#include <array>

class QTabWidget;

class TForm_Sal_GroupCustomer : public TForm_Sal_GroupTree
{
    Q_OBJECT

public:
    explicit TForm_Sal_GroupCustomer(QWidget *parent = nullptr);
    ~TForm_Sal_GroupCustomer() override;
    void pManagerForm(int vIndex);
    // The main grouping opened modally for one customer.
    static void pShowForCustomer(QWidget *owner, int customer);

    QTabWidget *PageControl;
    std::array<TMyEdit *, 5> MyEdit_Moein{};
    std::array<QLabel *, 5> Label_Moein{};
    QAction *AclMoeinEdit;
    QAction *AclMoeinOk;
    QAction *AclMoeinUndo;
    QAction *AclCopyMoein;
    int vIndexKind = 1;
    int vRefCustomer = 0;

    void AclMoeinEditExecute();
    void AclMoeinOkExecute();
    void AclMoeinUndoExecute();
    void AclCopyMoeinExecute();

protected:
    void pOpenTree() override;
    SqlStatement fMembers() const override;
    QList<int> fPickMembers() override;
    void pNewGroupColumns(QStringList &columns, QVariantList &values) const override;
    void AclSearchExecute() override;
    // Opened without a mode (a menu that gives none): the main grouping.
    void showEvent(QShowEvent *event) override;

private:
    // The five accounts of the selected group into their boxes; browse mode on the ledger page.
    void pShowMoein();
    void pLockMoein(bool browse);
    bool vCustomers = false; // the customers' view is in place
};

extern TForm_Sal_GroupCustomer *Form_Sal_GroupCustomer;
