#include "chart/Unit_Acc_DefineGroupFormal.h"

#include "chart/Unit_Acc_DefineFormalData.h"
#include "chart/Unit_Acc_FormalKinds.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Unit_Keyboard.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

TForm_Acc_DefineGroupFormal::TForm_Acc_DefineGroupFormal(QWidget *owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("گروه بندي تفصيلي ها"));
    setLayoutDirection(Qt::RightToLeft);
    resize(640, 480);

    ADO_GroupFormal = new DataSet(this);
    Model = new TreeModel(this);
    TreeView =
        fTreeView(Model, QStringLiteral("TreeView"), this, QStringLiteral("باز کردن تمامي محل هاي فيزيکي"),
                  QStringLiteral("بستن تمامي محل هاي فيزيکي"));

    auto *add = new QAction(QStringLiteral("جديد"), this);
    add->setShortcut(Qt::CTRL | Qt::Key_Insert);
    connect(add, &QAction::triggered, this, [this] { AclNewExecute(); });
    addAction(add);
    auto *addFromTree = new QAction(QStringLiteral("ايجاد شاخه جديد"), this);
    connect(addFromTree, &QAction::triggered, this, [this] { AclNewExecute(); });
    TreeView->insertAction(TreeView->actions().value(0), addFromTree);
    auto *addButton = new QToolButton;
    addButton->setDefaultAction(add);
    auto *removeButton = new QToolButton;
    removeButton->setText(QStringLiteral("حذف"));
    connect(removeButton, &QToolButton::clicked, this, [this] { pRemoveExecute(); });
    auto *closeButton = new QToolButton;
    closeButton->setText(QStringLiteral("خروج"));
    connect(closeButton, &QToolButton::clicked, this, &QDialog::reject);
    MyEdit_Find = new TMyEdit;
    MyEdit_Find->setPlaceholderText(QStringLiteral("جستجو..."));
    auto *find = new QToolButton;
    find->setText(QStringLiteral("جستجو"));
    connect(find, &QToolButton::clicked, this, [this] { AclFindExecute(); });
    auto *tools = new QHBoxLayout;
    tools->addWidget(closeButton);
    tools->addWidget(addButton);
    tools->addWidget(removeButton);
    tools->addStretch();
    tools->addWidget(MyEdit_Find);
    tools->addWidget(find);

    MyDBGrid_GroupFormal = new TMyDBGrid;
    MyDBGrid_GroupFormal->SetReadOnly(true);
    TColumn *column = MyDBGrid_GroupFormal->Columns().Add();
    column->SetFieldName(QStringLiteral("NameRouter"));
    column->Title().SetCaption(QStringLiteral("لیست گروه ها"));
    column->SetWidth(300);

    StatusBar = new QLabel;
    auto *body = new QHBoxLayout;
    body->addWidget(TreeView, 1);
    body->addWidget(MyDBGrid_GroupFormal, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addLayout(body, 1);
    layout->addWidget(StatusBar);
}

TForm_Acc_DefineGroupFormal::~TForm_Acc_DefineGroupFormal()
{
    MyDBGrid_GroupFormal->SetDataSource(nullptr);
}

void TForm_Acc_DefineGroupFormal::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!vShown) AclFormShowExecute();
    vShown = true;
}

void TForm_Acc_DefineGroupFormal::AclFormShowExecute()
{
    if (vRNFormal.isEmpty()) return;
    try {
        fAccFormalAccount(vRNFormal.toInt(), &vCodeformal, &vStateFormal);
        pOpenMemberships();
        Model->pOpen(AccFormalGroupsOfKindUnversioned, {vStateFormal});
        TreeView->expandAll();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Acc_DefineGroupFormal::pOpenMemberships()
{
    MyDBGrid_GroupFormal->SetDataSource(nullptr);
    ADO_GroupFormal->close();
    const SqlStatement memberships = fAccFormalMemberships(vRNFormal.toInt());
    ADO_GroupFormal->setSql(memberships.sql, memberships.values);
    ADO_GroupFormal->open();
    MyDBGrid_GroupFormal->SetDataSource(ADO_GroupFormal);
    QString groups;
    for (int row = 0; row < ADO_GroupFormal->recordCount(); ++row)
        groups += QStringLiteral(" {") +
                  ADO_GroupFormal->valueAt(row, QStringLiteral("NameGroup")).toString() + u'}';
    StatusBar->setText(groups);
}

void TForm_Acc_DefineGroupFormal::AclNewExecute()
{
    const QModelIndex node = TreeView->currentIndex();
    if (vRNFormal.isEmpty()) return;
    if (!node.isValid()) {
        // A kind without groups gets them in the detail accounts' window, which this one does not open.
        pMsgInfo(Model->fNodeCount() == 0
                     ? QStringLiteral("برای این نوع تفضیلی گروهی تعریف نشده است؛ گروه ها در «تفضيلي» با"
                                      " «افزودن شاخه» تعریف می شوند.")
                     : QStringLiteral("گروه را در درخت انتخاب کنید."));
        return;
    }
    const int group = Model->fKey(node).toInt();
    try {
        if (fGroupHasChildren(group)) {
            pMsgInfo(QStringLiteral("فقط آخرین لایه قابل انتخاب است"));
            return;
        }
        if (fAccIsFormalGroupMember(group, vRNFormal.toInt())) {
            pMsgError(QStringLiteral("این تفضیلی قبلا در گروه \"") +
                      Model->fValue(node, QStringLiteral("Name")).toString() +
                      QStringLiteral("\" اضافه شده است"));
            return;
        }
        pAddMembership(vStateFormal, vRNFormal.toInt(), group);
        pOpenMemberships();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Acc_DefineGroupFormal::pRemoveExecute()
{
    if (!ADO_GroupFormal->isOpen() || ADO_GroupFormal->isEmpty()) return;
    if (fMsgYesNo(QStringLiteral("آیا تفضیلی های انتخاب شده از گروه تفضیلی حذف شود؟"), MsgDlgBtn::No) !=
        mrYes)
        return;
    try {
        pAccDeleteFormalMembership(ADO_GroupFormal->value(QStringLiteral("RecNo")));
        pOpenMemberships();
    } catch (const SqlError &e) {
        pMsgError(e.text);
    }
}

void TForm_Acc_DefineGroupFormal::AclFindExecute()
{
    const QString text = MyEdit_Find->text();
    if (!text.isEmpty()) {
        const QModelIndexList found = Model->fSearch(fNormalizePersian(text));
        if (!found.isEmpty()) TreeView->setCurrentIndex(found.first());
    }
    TreeView->expandAll();
}
