#include "master/Unit_Sal_GroupService.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_MultiList.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QTreeView>

TForm_Sal_GroupService *Form_Sal_GroupService = nullptr;

TForm_Sal_GroupService::TForm_Sal_GroupService(QWidget *parent)
    : TForm_Sal_GroupTree({"Form_Sal_GroupService", QStringLiteral("گروه بندي خدمات"), "Sal.Tbl_GroupService",
                           QStringLiteral("Service"), QStringLiteral("Sal.Tbl_GroupServiceDetail"),
                           QStringLiteral("RefService"), QStringLiteral("خدمات"),
                           QStringLiteral(" مسیر گروه خدمات : "), QString()},
                          parent)
{
    Form_Sal_GroupService = this;
    vCodeEditable = false;
    pSetTreeRights(3057, 3058, 3059, 3262, 3263);
    AclAdd->setText(QStringLiteral("افزودن خدمت به گروه"));
    AclDel->setText(QStringLiteral("حذف خدمت از گروه"));
    pBuildLayout({{QStringLiteral("ServiceCode"), QStringLiteral("کد خدمات")},
                  {QStringLiteral("ServiceName"), QStringLiteral("نام خدمات")},
                  {QStringLiteral("RouterName"), QStringLiteral("مسير گروه")}});
    // The code is the server's, never typed; the window has no printing.
    MyEdit_Code->setReadOnly(true);
    AclPrintPreview->setVisible(false);
    pAddNameEN();
    // Never locked: its choice counts only when a child of the root is saved.
    ComboBox_KindService = new QComboBox(this);
    ComboBox_KindService->setObjectName(QStringLiteral("ComboBox_KindService"));
    ComboBox_KindService->addItems(
        {QStringLiteral("خدمات دریافتی(هزینه ای)"), QStringLiteral("خدمات ارائه شده(درآمدی)")});
    Layout_Fields->addRow(QStringLiteral("نوع خدمات :"), ComboBox_KindService);
    pAddExpandCollapse();
    pOpenTree();
    pEnsureRoot();
    TreeView->setCurrentIndex(Model->index(0, 0));
    AclSearchExecute();
}

TForm_Sal_GroupService::~TForm_Sal_GroupService()
{
    if (Form_Sal_GroupService == this) Form_Sal_GroupService = nullptr;
}

void TForm_Sal_GroupService::pOpenTree()
{
    Model->pOpen({"Sal.Tbl_GroupService", "RecNo", "GroupName", "RNChild", {}, "", "GroupCode"});
    TreeView->expandAll();
}

SqlStatement TForm_Sal_GroupService::fMembers() const
{
    return fSalServiceGroupMembers(vRecNo);
}

QList<int> TForm_Sal_GroupService::fPickMembers()
{
    // The company's services that are in no service group.
    TForm_MultiList list(this);
    const SqlStatement ungrouped = fSalUngroupedServices();
    list.FormInit(QStringLiteral("Sal.Tbl_DefineService"), QStringLiteral("لیست خدمات"),
                  QStringLiteral("ServiceCode"), QStringLiteral("کد"), QStringLiteral("ServiceName"),
                  QStringLiteral("عنوان"), ungrouped.sql, ungrouped.values, true, 145, 3);
    if (fShowFormModal(list) != QDialog::Accepted) return {};
    QList<int> services;
    for (int row : list.fChosenRecNos()) {
        list.ADO_MultiList->setRecNo(row);
        services << list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
    }
    return services;
}

QVariant TForm_Sal_GroupService::fChosenKind() const
{
    return ComboBox_KindService->currentIndex() + 1;
}

// Below the root's children the server gives a group its parent's kind whatever is written here.
void TForm_Sal_GroupService::pNewGroupColumns(QStringList &columns, QVariantList &values) const
{
    TForm_Sal_GroupTree::pNewGroupColumns(columns, values);
    columns << QStringLiteral("KindService");
    values << fChosenKind();
}

void TForm_Sal_GroupService::pEditColumns(QStringList &columns, QVariantList &values) const
{
    TForm_Sal_GroupTree::pEditColumns(columns, values);
    columns << QStringLiteral("KindService");
    values << fChosenKind();
}

void TForm_Sal_GroupService::AclSearchExecute()
{
    TForm_Sal_GroupTree::AclSearchExecute();
    const QModelIndex current = TreeView->currentIndex();
    const int kind = current.isValid() ? Model->fValue(current, QStringLiteral("KindService")).toInt() : 0;
    ComboBox_KindService->setCurrentIndex(kind == 1 || kind == 2 ? kind - 1 : -1);
    // Groups are made and deleted in the primary company only.
    if (!Session.CompanyIsPrimary) {
        AclNew->setEnabled(false);
        AclDelete->setEnabled(false);
    }
}

void TForm_Sal_GroupService::AclNewExecute()
{
    TForm_Sal_GroupTree::AclNewExecute();
    if (fEditing()) ComboBox_KindService->setCurrentIndex(-1);
}
