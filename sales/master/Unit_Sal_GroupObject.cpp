#include "master/Unit_Sal_GroupObject.h"

#include "Unit_Clr_Settings.h"
#include "Unit_DM_Sale.h"
#include "controls/MyDBGrid.h"
#include "controls/TreeModel.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_MultiList.h"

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
        fSqlValue(QStringLiteral(
                      "SELECT RefGroup FROM Sal.Tbl_GroupObjectDetail WHERE Company = ? AND RefObject = ?"),
                  {Session.CompanyCode, item})
            .toInt();
    if (!fSelectNode(holder)) AclSearchExecute();
}

void TForm_Sal_GroupObject::pOpenTree()
{
    Model->pOpen({"Sal.Tbl_GroupObject", "RecNo", "GroupName", "RNChild", {}, "", "GroupCode"});
    TreeView->expandAll();
    DM_Sale().CADO_GroupObject();
}

QString TForm_Sal_GroupObject::fMembersSql(QVariantList &values) const
{
    // The items of the group and of every group below it, by its path of keys.
    values = {vRecNo, Session.CompanyCode, vMember, vMember};
    return QStringLiteral(
        "SELECT m.RecNo, m.Company, m.RefObject, m.RefGroup, g.GroupName, g.GroupCode, g.Router, "
        "o.CodeObject,"
        " o.NameObject, Sal.Fun_Router(m.Company, g.Router, 'Object') AS RouterName"
        " FROM Sal.Tbl_GroupObjectDetail m JOIN Sal.Tbl_GroupObject g ON g.Company = m.Company AND g.RecNo = "
        "m.RefGroup"
        " JOIN Sal.Tbl_GroupObject s ON s.Company = m.Company AND s.RecNo = ?"
        " LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = m.Company AND o.RecNo = m.RefObject"
        " WHERE m.Company = ? AND left(g.Router, length(s.Router)) = s.Router AND (? = 0 OR m.RefObject = ?)"
        " ORDER BY o.CodeObject");
}

QList<int> TForm_Sal_GroupObject::fPickMembers()
{
    // The company's items that are in no sale goods group yet, with their inventory kind and, where the
    // company keeps item attributes, the attributes.
    const bool specials = fSqlValue(QStringLiteral("SELECT coalesce(ClrObjectSpecial, 0) FROM"
                                                   " Main.Tbl_SystemManager WHERE Company = ?"),
                                    {Session.CompanyCode})
                              .toInt() == 1;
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
        QStringLiteral(
            "(SELECT o.RecNo, o.Company, o.CodeObject, o.NameObject, o.DesObject, k.NameKind"
            " FROM Tbl_Clr_DefineObject o LEFT JOIN Tbl_Clr_DefineCellarKind k"
            " ON k.Company = o.Company AND k.CodeKind = Clr.Fun_ItemKindCode(o.Company, o.CodeObject)"
            " WHERE o.Company = %1 AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_GroupObjectDetail d"
            " WHERE d.Company = o.Company AND d.RefObject = o.RecNo)) AS Tbl")
            .arg(Session.CompanyCode),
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
