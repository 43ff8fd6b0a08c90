#include "items/Unit_Clr_PhysicalPlace.h"

#include "controls/TreeModel.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"

#include "chart/Unit_Acc_ExchangeForms.h"
#include "data/Unit_Transactions.h"
#include "exchange/Unit_Clr_MasterExchange.h"

#include <QToolBar>
#include <QTreeView>

TForm_Clr_PhysicalPlace::TForm_Clr_PhysicalPlace(QWidget *parent)
    : TForm_Clr_Tree({"Form_Clr_PhysicalPlace", QStringLiteral("محل فيزيکي کالا"),
                      QStringLiteral("Tbl_Clr_PhysicalPlace"), QStringLiteral("CodePhysical"),
                      QStringLiteral("NamePhysical"), QStringLiteral("Tbl_Clr_PhysicalPlaceObject"),
                      QStringLiteral("RNPhysical"), QStringLiteral("Physical"), 1036, 1037, 1038, 1039, 1040,
                      QStringLiteral("Rep_Clr_PhysicalPlaceObject")},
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
    if (auto *toolBar = findChild<QToolBar *>()) toolBar->insertAction(AclExit, AclImportData);
    pOpenTree();
    TreeView->setCurrentIndex(Model->index(0, 0));
    AclSearchExecute();
}

void TForm_Clr_PhysicalPlace::pOpenTree()
{
    // Places of warehouses that hold at least one kind; for one item, a kind that takes every item or its
    // own.
    Model->pOpen({"Tbl_Clr_PhysicalPlace",
                  "RecNo",
                  "NamePhysical",
                  "RNChild",
                  {},
                  " AND EXISTS (SELECT 1 FROM Tbl_Clr_CellarKind ck JOIN Tbl_Clr_DefineCellarKind k"
                  " ON k.Company = ck.Company AND k.RecNo = ck.RefKind WHERE ck.Company = K1.Company"
                  " AND ck.RefCellar = K1.RNCellar AND (? = 0 OR k.IsAllCellar = 1 OR EXISTS (SELECT 1"
                  " FROM Tbl_Clr_DefineObject o WHERE o.Company = K1.Company AND o.RecNo = ?"
                  " AND left(o.CodeObject, length(k.CodeKind)) = k.CodeKind)))",
                  "CodePhysical"},
                 {vRNObject, vRNObject});
    TreeView->expandAll();
}

QString TForm_Clr_PhysicalPlace::fMemberCondition(int node, QVariantList &values) const
{
    values = {node};
    return fPlaceMemberCondition();
}

QString fPlaceMemberCondition()
{
    return QStringLiteral(
        " AND EXISTS (SELECT 1 FROM Tbl_Clr_PhysicalPlace p JOIN Tbl_Clr_CellarKind ck ON"
        " ck.Company = p.Company AND ck.RefCellar = p.RNCellar JOIN Tbl_Clr_DefineCellarKind k ON"
        " k.Company = ck.Company AND k.RecNo = ck.RefKind WHERE p.Company = o.Company AND p.RecNo = ?"
        " AND (k.IsAllCellar = 1 OR left(o.CodeObject, length(k.CodeKind)) = k.CodeKind))");
}

int TForm_Clr_PhysicalPlace::fSegmentLength(int, bool &free) const
{
    free = false;
    return 2;
}

void TForm_Clr_PhysicalPlace::pNewNodeColumns(int parent, QStringList &columns, QVariantList &values) const
{
    columns << QStringLiteral("RNCellar");
    values << fSqlValue(QStringLiteral(
                            "SELECT RNCellar FROM Tbl_Clr_PhysicalPlace WHERE Company = ? AND RecNo = ?"),
                        {Session.CompanyCode, parent})
                  .toInt();
}

bool TForm_Clr_PhysicalPlace::fMayEditTree()
{
    if (Session.ModuleFlags.UpdateReplication) return true;
    pMsgError(QStringLiteral("محل فیزیکی برای شما فعال نیست"));
    return false;
}
