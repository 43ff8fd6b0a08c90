#include "items/Unit_Clr_PhysicalPlace.h"

#include "controls/TreeModel.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "items/Unit_Clr_PhysicalPlaceData.h"

#include "chart/Unit_Acc_ExchangeForms.h"
#include "data/Unit_Transactions.h"
#include "exchange/Unit_Clr_MasterExchange.h"

#include "controls/MyEdit.h"

#include <QAction>
#include <QFormLayout>
#include <QToolBar>
#include <QTreeView>

TForm_Clr_PhysicalPlace::TForm_Clr_PhysicalPlace(QWidget *parent)
    : TForm_Clr_Tree({"Form_Clr_PhysicalPlace", QStringLiteral("محل فيزيکي کالا"),
                      QStringLiteral("Tbl_Clr_PhysicalPlace"), QStringLiteral("CodePhysical"),
                      QStringLiteral("NamePhysical"), QStringLiteral("Tbl_Clr_PhysicalPlaceObject"),
                      QStringLiteral("RNPhysical"), QStringLiteral("Physical"), 1036, 1037, 1038, 1039, 1040,
                      QStringLiteral("Rep_Clr_PhysicalPlaceObject"), QStringLiteral("کد محل فيزيکي :"),
                      QStringLiteral("عنوان محل فيزيکي :")},
                     parent)
{
    // The head office's places and their items, on a branch.
    AclImportData = fAddAction("AclImportData", QStringLiteral("دريافت اطلاعات"), [this] {
        if (const ExchangeKind *kind = fClrExchangeKind(QStringLiteral("PhysicalPlace")))
            pOpenExchangeForm(this, *kind, false);
        const int key = fSelectedKey();
        pOpenTree();
        if (fSelectNode(key)) return;
        TreeView->setCurrentIndex(Model->index(0, 0));
        AclSearchExecute();
    });
    AclImportData->setVisible(fTransferBranch());
    // The tree view's own expand and collapse (Ctrl+E, Ctrl+D), named for places and on the toolbar.
    AclExpand = AclCollapse = nullptr;
    for (QAction *action : actions()) {
        if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_E)) AclExpand = action;
        if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_D)) AclCollapse = action;
    }
    AclExpand->setObjectName(QStringLiteral("AclExpand"));
    AclExpand->setText(QStringLiteral("باز کردن تمامي محل هاي فيزيکي"));
    AclCollapse->setObjectName(QStringLiteral("AclCollapse"));
    AclCollapse->setText(QStringLiteral("بستن تمامي محل هاي فيزيکي"));
    // Listing items in a place is the window's everyday work: Insert alone does it.
    AclAdd->setShortcut(QKeySequence(Qt::Key_Insert));
    if (auto *toolBar = findChild<QToolBar *>()) {
        toolBar->insertAction(AclExit, AclImportData);
        toolBar->insertActions(AclExit, {AclExpand, AclCollapse});
    }
    MyEdit_ViewPhysicalKind = new TMyEdit(this);
    MyEdit_ViewPhysicalKind->setObjectName(QStringLiteral("MyEdit_ViewPhysicalKind"));
    MyEdit_ViewPhysicalKind->setReadOnly(true);
    if (auto *fields = findChild<QFormLayout *>())
        fields->addRow(QStringLiteral("نوع انبار :"), MyEdit_ViewPhysicalKind);
    pOpenTree();
    TreeView->setCurrentIndex(Model->index(0, 0));
    AclSearchExecute();
}

void TForm_Clr_PhysicalPlace::pOpenTree()
{
    // Places of warehouses that hold at least one kind; for one item, a kind that takes every item or its
    // own.
    const ClrTreeQuery tree = fClrPlaceTree(vRNObject);
    Model->pOpen(tree.source, tree.values);
    TreeView->expandAll();
}

QString TForm_Clr_PhysicalPlace::fMemberCondition(int node, QVariantList &values) const
{
    // Items not listed in the place yet, of a kind its warehouse holds.
    const SqlStatement unlisted = fClrPlaceUnlistedCondition(node);
    values = unlisted.values;
    return unlisted.sql;
}

QString TForm_Clr_PhysicalPlace::fNoMemberReason() const
{
    return QStringLiteral("کالایی از انواع موجودی انبار این محل نیست که در این محل نیامده باشد.");
}

void TForm_Clr_PhysicalPlace::AclSearchExecute()
{
    TForm_Clr_Tree::AclSearchExecute();
    MyEdit_ViewPhysicalKind->setText(fClrPlaceKindName(fSelectedKey()));
}

int TForm_Clr_PhysicalPlace::fSegmentLength(int, bool &free) const
{
    free = false;
    return 2;
}

void TForm_Clr_PhysicalPlace::pNewNodeColumns(int parent, QStringList &columns, QVariantList &values) const
{
    columns << QStringLiteral("RNCellar");
    values << fClrPlaceWarehouse(parent);
}

bool TForm_Clr_PhysicalPlace::fMayChangeMembers()
{
    return !fOperationLocked(QStringLiteral("ClrCellar"), true);
}

bool TForm_Clr_PhysicalPlace::fMayEditTree()
{
    if (fOperationLocked(QStringLiteral("ClrCellar"), true)) return false;
    if (Session.ModuleFlags.UpdateReplication) return true;
    pMsgError(QStringLiteral("محل فیزیکی برای شما فعال نیست"));
    return false;
}
