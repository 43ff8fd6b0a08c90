#include "items/Unit_Clr_GroupObject.h"

#include "Unit_Clr_Settings.h"
#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "specials/Unit_Clr_GroupObjectSpec.h"
#include "specials/Unit_DefineSerialBarcode.h"

#include <QToolBar>
#include <QTreeView>

TForm_Clr_GroupObject::TForm_Clr_GroupObject(QWidget *parent)
    : TForm_Clr_Tree({"Form_Clr_GroupObject", QStringLiteral("گروه بندي کالاها"),
                      QStringLiteral("Tbl_Clr_DefineGroupObject"), QStringLiteral("CodeGroup"),
                      QStringLiteral("NameGroup"), QStringLiteral("Tbl_Clr_GroupObject"),
                      QStringLiteral("RNGroup"), QStringLiteral("Group"), 1042, 1043, 1044, 1045, 1046,
                      QStringLiteral("Rep_Clr_DefineGroupObject")},
                     parent)
{
    AclGroupSpecials =
        fAddAction("AclGroupSpecials", QStringLiteral("تعيين ويژگي هاي گروه"), [this] { pGroupSpecials(); });
    AclSerialBarcode = fAddAction("AclSerialBarcode", QStringLiteral("تعیین ساختار سریال و بارکد"),
                                  [this] { pSerialBarcode(); });
    findChild<QToolBar *>()->addActions({AclGroupSpecials, AclSerialBarcode});
    pOpenTree();
    TreeView->setCurrentIndex(Model->index(0, 0));
    AclSearchExecute();
}

void TForm_Clr_GroupObject::pSerialBarcode()
{
    const int group = fSelectedKey();
    if (group == 0) {
        pMsgSelect(QStringLiteral("گروه کالا"));
        return;
    }
    TForm_DefineSerialBarcode form(this);
    form.vRNGroup = group;
    fShowFormModal(form);
}

void TForm_Clr_GroupObject::pGroupSpecials()
{
    const int group = fSelectedKey();
    if (group == 0) {
        pMsgSelect(QStringLiteral("گروه کالا"));
        return;
    }
    TForm_Clr_GroupObjectSpec form(this);
    form.vGroupObject_RecNo = group;
    form.StatusBar->setText(QStringLiteral("   گروه کالا: ") + MyEdit_Name->text());
    fShowFormModal(form);
}

void TForm_Clr_GroupObject::pOpenTree()
{
    // One item: the groups of its kind.
    Model->pOpen(
        {"Tbl_Clr_DefineGroupObject",
         "RecNo",
         "NameGroup",
         "RNChild",
         {},
         " AND (? = 0 OR left(K1.CodeGroup, ?) = (SELECT left(o.CodeObject, ?) FROM Tbl_Clr_DefineObject o"
         " WHERE o.Company = K1.Company AND o.RecNo = ?))",
         "CodeGroup"},
        {vRNObject, ClrSession.ClrLenKind, ClrSession.ClrLenKind, vRNObject});
    TreeView->expandAll();
}

QString TForm_Clr_GroupObject::fMemberCondition(int node, QVariantList &values) const
{
    // Items of the group's kind (the first characters of both codes), not yet in a group.
    values = {ClrSession.ClrLenKind, ClrSession.ClrLenKind, node};
    return QStringLiteral(
        " AND left(o.CodeObject, ?) = (SELECT left(g.CodeGroup, ?) FROM Tbl_Clr_DefineGroupObject g"
        " WHERE g.Company = o.Company AND g.RecNo = ?) AND NOT EXISTS (SELECT 1 FROM"
        " Tbl_Clr_GroupObject x WHERE x.Company = o.Company AND x.RNObject = o.RecNo)");
}

void TForm_Clr_GroupObject::AclNewExecute()
{
    if (vRecNo != 0 &&
        !fSqlIsEmpty(
            QStringLiteral(
                "SELECT 1 FROM Clr.Tbl_DefineGroupObjectSpec WHERE Company = ? AND RNGroup = ? LIMIT 1"),
            {Session.CompanyCode, vRecNo})) {
        pMsgError(QStringLiteral("برای شاخه انتخابی ویژگی تعریف شده است"));
        return;
    }
    TForm_Clr_Tree::AclNewExecute();
}
