#include "master/Unit_Sal_GroupCustomer.h"

#include "Unit_DM_Sale.h"
#include "Unit_Sal_PickTerms.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Unit_Access.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "master/Unit_Sal_GroupTreeData.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

TForm_Sal_GroupCustomer *Form_Sal_GroupCustomer = nullptr;

namespace {
const char *const MoeinTitles[] = {"پيش دريافت از مشتري", "دريافتني از مشتري", "پرداختي به مشتري",
                                   "بدهکار پورسانت واسط", "بستانکار پورسانت واسط"};
} // namespace

TForm_Sal_GroupCustomer::TForm_Sal_GroupCustomer(QWidget *parent)
    : TForm_Sal_GroupTree({"Form_Sal_GroupCustomer", QStringLiteral("گروه بندي اصلي مشتريان"),
                           "Sal.Tbl_GroupCustomer", QStringLiteral("Customer"),
                           QStringLiteral("Sal.Tbl_GroupCustomerDetail"), QStringLiteral("RefCustomer"),
                           QStringLiteral("مشتری"), QStringLiteral(" مسیر گروه مشتری : "),
                           QStringLiteral("Rep_Sal_GroupCustomerDetail"), true},
                          parent)
{
    Form_Sal_GroupCustomer = this;
    vCodeEditable = false;
    vCustomers = fSalCustomerListPresent();
    AclAdd->setText(QStringLiteral("افزودن مشتری به گروه"));
    AclDel->setText(QStringLiteral("حذف مشتری از گروه"));
    pBuildLayout({{QStringLiteral("CustomerCode"), QStringLiteral("کد مشتري")},
                  {QStringLiteral("NameFormal"), QStringLiteral("نام مشتري")},
                  {QStringLiteral("RouterName"), QStringLiteral("مسير گروه")}});
    MyEdit_Code->setReadOnly(true);
    pAddNameEN();
    pAddExpandCollapse();
    AclMoeinEdit = fAddAction("AclMoeinEdit", QStringLiteral("ويرايش"), [this] { AclMoeinEditExecute(); });
    AclMoeinOk = fAddAction("AclMoeinOk", QStringLiteral("تاييد"), [this] { AclMoeinOkExecute(); });
    AclMoeinUndo = fAddAction("AclMoeinUndo", QStringLiteral("لغو"), [this] { AclMoeinUndoExecute(); });
    AclCopyMoein = fAddAction("AclCopyMoein", QStringLiteral("کپي معين"), [this] { AclCopyMoeinExecute(); });

    // The member list and the ledger page share the side of the window.
    auto *members = new QWidget(this);
    auto *membersLayout = new QVBoxLayout(members);
    membersLayout->setContentsMargins(0, 0, 0, 0);
    while (Layout_Side->count() > 0) {
        QLayoutItem *item = Layout_Side->takeAt(0);
        if (item->widget())
            membersLayout->addWidget(item->widget(), item->widget() == MyDBGrid_Members ? 1 : 0);
        delete item;
    }
    auto *ledger = new QWidget(this);
    auto *ledgerBar = new QToolBar(ledger);
    ledgerBar->addActions({AclMoeinEdit, AclMoeinOk, AclMoeinUndo, AclCopyMoein});
    auto *grid = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        MyEdit_Moein[i] = new TMyEdit(ledger);
        MyEdit_Moein[i]->setObjectName(QStringLiteral("MyEdit_Moein%1").arg(i + 1));
        Label_Moein[i] = new QLabel(ledger);
        auto *pick = new QToolButton(ledger);
        pick->setText(QStringLiteral("..."));
        connect(pick, &QToolButton::clicked, this, [this, i] {
            if (MyEdit_Moein[i]->isReadOnly()) return;
            TForm_MultiList list(this);
            list.FormInit(QStringLiteral("Tbl_Acc_DefineMoein"), QStringLiteral("ليست حسابهاي کل"),
                          QStringLiteral("NameMoein"), QStringLiteral("عنوان"), QStringLiteral("CodeMoein"),
                          QStringLiteral("کد"), fSalActiveTerm(), false);
            if (fShowFormModal(list) != QDialog::Accepted) return;
            MyEdit_Moein[i]->setText(list.ADO_MultiList->asString(QStringLiteral("CodeMoein")));
            Label_Moein[i]->setText(list.ADO_MultiList->asString(QStringLiteral("NameMoein")));
        });
        MyEdit_Moein[i]->setProperty("PickButton", QVariant::fromValue<QObject *>(pick));
        grid->addWidget(new QLabel(QString::fromUtf8(MoeinTitles[i]) + QStringLiteral(" :"), ledger), i, 0);
        grid->addWidget(MyEdit_Moein[i], i, 1);
        grid->addWidget(pick, i, 2);
        grid->addWidget(Label_Moein[i], i, 3);
    }
    grid->setColumnStretch(3, 1);
    auto *ledgerLayout = new QVBoxLayout(ledger);
    ledgerLayout->addWidget(ledgerBar);
    ledgerLayout->addLayout(grid);
    ledgerLayout->addStretch(1);
    PageControl = new QTabWidget(this);
    PageControl->addTab(members, QStringLiteral("ليست مشتريان"));
    PageControl->addTab(ledger, QStringLiteral("معين گروه مشتريان"));
    Layout_Side->addWidget(PageControl, 1);
    pLockMoein(true);
}

TForm_Sal_GroupCustomer::~TForm_Sal_GroupCustomer()
{
    if (Form_Sal_GroupCustomer == this) Form_Sal_GroupCustomer = nullptr;
}

void TForm_Sal_GroupCustomer::pShowForCustomer(QWidget *owner, int customer)
{
    TForm_Sal_GroupCustomer groups(owner);
    groups.vRefCustomer = customer;
    groups.setProperty("Tag", 1);
    groups.pManagerForm(1);
    fShowFormModal(groups);
}

void TForm_Sal_GroupCustomer::pManagerForm(int vIndex)
{
    const int mode = vIndex == 2 || vIndex == 3 ? vIndex : 1;
    setProperty("ManagedMode", mode);
    vIndexKind = mode == 2 ? 2 : 1;
    if (mode == 2) {
        setWindowTitle(QStringLiteral("گروه بندي فرعی مشتريان"));
        pSetTreeRights(3025, 3026, 3027, 3028, 3029);
    } else if (mode == 1) {
        pSetTreeRights(3019, 3020, 3021, 3022, 3023);
    } else {
        setWindowTitle(QStringLiteral("معين گروه مشتريان")); // the menu's name of the ledger page alone
        pSetTreeRights(0, 3132, 0, 0, 0);
    }
    // The accounts are the main grouping's, on their own page in mode 3 only.
    ToolBar_Tree->setVisible(mode != 3);
    AclPrintPreview->setVisible(mode != 3);
    PageControl->setTabVisible(0, mode != 3);
    PageControl->setTabVisible(1, mode == 3);
    PageControl->setCurrentIndex(mode == 3 ? 1 : 0);
    if (mode == 3)
        TreeView->removeAction(AclNew), TreeView->removeAction(AclEdit), TreeView->removeAction(AclDelete);
    if (property("Tag").toInt() == 1 && vRefCustomer != 0) vMember = vRefCustomer;
    pOpenTree();
    pEnsureRoot(vIndexKind);
    const int holder =
        vMember ? fSalCustomerGroupOf(vMember, vIndexKind) : 0;
    if (!fSelectNode(holder)) {
        TreeView->setCurrentIndex(Model->index(0, 0));
        AclSearchExecute();
    }
}

void TForm_Sal_GroupCustomer::showEvent(QShowEvent *event)
{
    if (!property("ManagedMode").isValid()) pManagerForm(1);
    TForm_Sal_GroupTree::showEvent(event);
}

void TForm_Sal_GroupCustomer::pOpenTree()
{
    Model->pOpen(
        {"Sal.Tbl_GroupCustomer", "RecNo", "GroupName", "RNChild", {}, fSalCustomerGroupsOfTreeTail(), "GroupCode"},
        {vIndexKind});
    TreeView->expandAll();
    DM_Sale().CADO_GroupCustomer();
}

SqlStatement TForm_Sal_GroupCustomer::fMembers() const
{
    return fSalCustomerGroupMembers(vRecNo, vMember, vCustomers);
}

QList<int> TForm_Sal_GroupCustomer::fPickMembers()
{
    if (!vCustomers) return {};
    // The company's customers that are not in this group yet.
    TForm_MultiList list(this);
    const SqlStatement outside = fSalCustomersOutsideGroup(vRecNo);
    list.FormInit(
        QStringLiteral("Sal.View_DefineCustomer"), QStringLiteral("لیست مشتریان"),
        QStringLiteral("CustomerCode"), QStringLiteral("کد"), QStringLiteral("CustomerName"),
        QStringLiteral("عنوان"),
        outside.sql, outside.values, true, 145, 3);
    if (fShowFormModal(list) != QDialog::Accepted) return {};
    QList<int> customers;
    for (int row : list.fChosenRecNos()) {
        list.ADO_MultiList->setRecNo(row);
        customers << list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
    }
    return customers;
}

void TForm_Sal_GroupCustomer::pNewGroupColumns(QStringList &columns, QVariantList &values) const
{
    columns << QStringLiteral("IndexKind");
    values << vIndexKind;
    TForm_Sal_GroupTree::pNewGroupColumns(columns, values);
}

void TForm_Sal_GroupCustomer::AclSearchExecute()
{
    TForm_Sal_GroupTree::AclSearchExecute();
    pShowMoein();
}

void TForm_Sal_GroupCustomer::pShowMoein()
{
    const QList<SalGroupMoein> accounts = fSalCustomerGroupMoeins(vRecNo);
    for (int i = 0; i < 5; ++i) {
        MyEdit_Moein[i]->setText(accounts[i].code);
        Label_Moein[i]->setText(accounts[i].name);
    }
    pLockMoein(true);
}

void TForm_Sal_GroupCustomer::pLockMoein(bool browse)
{
    for (int i = 0; i < 5; ++i) {
        MyEdit_Moein[i]->setReadOnly(browse);
        if (auto *pick =
                qobject_cast<QToolButton *>(MyEdit_Moein[i]->property("PickButton").value<QObject *>()))
            pick->setEnabled(!browse);
    }
    const bool ledger = PageControl->isTabVisible(1);
    AclMoeinEdit->setEnabled(browse && ledger && vRecNo != 0);
    AclCopyMoein->setEnabled(browse && ledger && vRecNo != 0);
    AclMoeinOk->setEnabled(!browse);
    AclMoeinUndo->setEnabled(!browse);
    TreeView->setEnabled(browse);
}

void TForm_Sal_GroupCustomer::AclMoeinEditExecute()
{
    if (vRecNo == 0 || fAccessDenied(QStringLiteral("ويرايش"), 3132)) return;
    // The accounts are what the invoices' vouchers take: an invoice not yet posted leaves them free.
    if (fIssued(vRecNo, 0, true, true)) return;
    pLockMoein(false);
    fSetFocus(MyEdit_Moein[0]);
}

void TForm_Sal_GroupCustomer::AclMoeinOkExecute()
{
    if (vRecNo == 0) return;
    // A code not among the active accounts leaves its reference empty.
    QStringList codes;
    for (int i = 0; i < 5; ++i)
        codes << MyEdit_Moein[i]->text().trimmed();
    if (!fInTransaction([&] { pSalSetCustomerGroupMoeins(vRecNo, codes); }))
        return;
    pShowMoein();
    pBalloonStatus(2);
}

void TForm_Sal_GroupCustomer::AclMoeinUndoExecute()
{
    pShowMoein();
}

void TForm_Sal_GroupCustomer::AclCopyMoeinExecute()
{
    if (vRecNo == 0 || fAccessDenied(QStringLiteral("ويرايش"), 3132)) return;
    fInTransaction([this] { pSalCopyCustomerGroupMoeins(vRecNo); });
    pShowMoein();
}
