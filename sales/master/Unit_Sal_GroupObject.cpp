#include "master/Unit_Sal_GroupObject.h"

#include "Unit_Clr_Settings.h"
#include "Unit_DM_Sale.h"
#include "controls/MyDBGrid.h"
#include "controls/TreeModel.h"
#include "data/DataSet.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_MultiList.h"
#include "master/Unit_Sal_GroupTreeData.h"

#include <QTreeView>

TForm_Sal_GroupObject *Form_Sal_GroupObject = nullptr;

TForm_Sal_GroupObject::TForm_Sal_GroupObject(QWidget *parent)
    : TForm_Sal_GroupTree({"Form_Sal_GroupObject", QStringLiteral("گروه بندي کالا فروش"),
                           "Sal.Tbl_GroupObject", QStringLiteral("Object"),
                           QStringLiteral("Sal.Tbl_GroupObjectDetail"), QStringLiteral("RefObject"),
                           QStringLiteral("کالا"), QStringLiteral(" مسیر محل فیزیکی : "),
                           QStringLiteral("Rep_Sal_GroupObject"), true},
                          parent)
{
    Form_Sal_GroupObject = this;
    pSetTreeRights(3142, 3143, 3144, 3145, 3146);
    pBuildLayout({{QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                  {QStringLiteral("NameObject"), QStringLiteral("نام کالا")},
                  {QStringLiteral("GroupName"), QStringLiteral("نام گروه")}});
    pOpenTree();
    pEnsureRoot();
    TreeView->setCurrentIndex(Model->index(0, 0));
    AclSearchExecute();
}

TForm_Sal_GroupObject::~TForm_Sal_GroupObject()
{
    if (Form_Sal_GroupObject == this) Form_Sal_GroupObject = nullptr;
}

void TForm_Sal_GroupObject::pManageForm(int item)
{
    vMember = item;
    setProperty("Tag", 1);
    MyDBGrid_Members->setSelectionMode(QAbstractItemView::SingleSelection);
    const int holder =
        fSalObjectGroupOf(item);
    if (!fSelectNode(holder)) AclSearchExecute();
}

void TForm_Sal_GroupObject::pOpenTree()
{
    Model->pOpen({"Sal.Tbl_GroupObject", "RecNo", "GroupName", "RNChild", {}, "", "GroupCode"});
    TreeView->expandAll();
    DM_Sale().CADO_GroupObject();
}

SqlStatement TForm_Sal_GroupObject::fMembers() const
{
    return fSalObjectGroupMembers(vRecNo, vMember);
}

QList<int> TForm_Sal_GroupObject::fPickMembers()
{
    // The company's items that are in no sale goods group yet, with their inventory kind and, where the
    // company keeps item attributes, the attributes.
    const bool specials = fSalItemAttributesKept();
    TForm_MultiList list(this);
    list.pPopupForm(QStringLiteral("Clr_DefineObject"));
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("CodeObject"), QStringLiteral("کد کالا"), QStringLiteral("70"),
                   QStringLiteral("Char"), QStringLiteral("edDigit"), QStringLiteral("3"));
    list.ColumnAdd(QStringLiteral("NameObject"), QStringLiteral("عنوان کالا"), QStringLiteral("215"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
    list.ColumnAdd(QStringLiteral("NameKind"), QStringLiteral("نوع کالا"), QStringLiteral("160"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
    if (specials)
        list.ColumnAdd(QStringLiteral("DesObject"), QStringLiteral("ویژگی ها"), QStringLiteral("258"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("250"));
    list.FormInit(
        fSalUngroupedItems(),
        QStringLiteral("لیست کالاها"), QString(), true, 0, 0, false);
    list.ConfigForm(specials ? 770 : 496);
    if (fShowFormModal(list) != QDialog::Accepted) return {};
    QList<int> items;
    for (int row : list.fChosenRecNos()) {
        list.ADO_MultiList->setRecNo(row);
        items << list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
    }
    return items;
}
