#include "personnel/Unit_Fee_Organization.h"

#include "chart/Unit_Acc_SelectFormal.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Fee_Main.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QFormLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>
#include <array>

namespace {
constexpr int Root = 1;

// The chart's tree with the pictures of units and posts.
class OrganizationModel : public TreeModel
{
public:
    using TreeModel::TreeModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DecorationRole) return TreeModel::data(index, role);
        return QApplication::style()->standardIcon(fValue(index, QStringLiteral("Flag")).toInt() ==
                                                           static_cast<int>(ChartNodeFlag::Post)
                                                       ? QStyle::SP_FileIcon
                                                       : QStyle::SP_DirIcon);
    }
};
} // namespace

const OrganizationChart &fPayrollChart()
{
    static const OrganizationChart chart{QStringLiteral("Tbl_Fee_Organization"), false, RightChartNew,
                                         RightChartEdit, RightChartDelete};
    return chart;
}

TForm_Fee_Organization::TForm_Fee_Organization(QWidget *parent)
    : TForm_Fee_Organization(fPayrollChart(), parent)
{
}

TForm_Fee_Organization::TForm_Fee_Organization(const OrganizationChart &chart, QWidget *parent)
    : TFormBase(parent), vChart(chart), vTableName(chart.Table.toLatin1())
{
    setObjectName(QStringLiteral("Form_Fee_Organization"));
    setWindowTitle(QStringLiteral("چارت سازماني"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyTable = chart.Table;
    pSetRight(Verb::New, chart.NewRight);
    pSetRight(Verb::Edit, chart.EditRight);
    pSetRight(Verb::Delete, chart.DeleteRight);
    V_CreateFiat = !chart.LoanFund &&
                   fColumnExists(QStringLiteral("Tbl_Fee_FiatMaster"), QStringLiteral("PostCode")) &&
                   fColumnExists(QStringLiteral("View_Fee_PersonelName"), QStringLiteral("PersonelName"));

    Model = new OrganizationModel(this);
    TreeView = fTreeView(Model, QStringLiteral("TreeView"), this);
    TreeView->setMinimumWidth(320);
    const QList<QAction *> treeActions = TreeView->actions();
    AclExpand = treeActions.value(0);
    AclExpand->setObjectName(QStringLiteral("AclExpand"));
    AclExpand->setText(QStringLiteral("باز کردن چارت سازماني"));
    AclCollapse = treeActions.value(1);
    AclCollapse->setObjectName(QStringLiteral("AclCollapse"));
    AclCollapse->setText(QStringLiteral("بستن چارت سازماني"));
    connect(AclCollapse, &QAction::triggered, this,
            [this] { TreeView->setCurrentIndex(Model->index(0, 0)); });

    AclNewUnit = fAddAction(
        "AclNewUnit", QStringLiteral("افزودن واحد سازماني"), [this] { pEnter(NewUnit); },
        QKeySequence(Qt::CTRL | Qt::Key_1));
    AclEditUnit = fAddAction(
        "AclEditUnit", QStringLiteral("ويرايش واحد سازماني"), [this] { pEnter(EditUnit); },
        QKeySequence(Qt::CTRL | Qt::Key_2));
    AclDeleteUnit = fAddAction(
        "AclDeleteUnit", QStringLiteral("حذف واحد سازماني"), [this] { pRemove(false); },
        QKeySequence(Qt::CTRL | Qt::Key_3));
    AclNewPost = fAddAction(
        "AclNewPost", QStringLiteral("افزودن پست سازماني"), [this] { pEnter(NewPost); },
        QKeySequence(Qt::CTRL | Qt::Key_4));
    AclEditPost = fAddAction(
        "AclEditPost", QStringLiteral("ويرايش پست سازماني"), [this] { pEnter(EditPost); },
        QKeySequence(Qt::CTRL | Qt::Key_5));
    AclDeletePost = fAddAction(
        "AclDeletePost", QStringLiteral("حذف پست سازماني"), [this] { pRemove(true); },
        QKeySequence(Qt::CTRL | Qt::Key_6));
    AclAddChild = fAddAction(
        "AclAddChild", QStringLiteral("تائيد"), [this] { AclAddChildExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_S));
    AclFind = fAddAction("AclFind", QStringLiteral("جستجو"), [this] { AclFindExecute(); });
    AclNextFind = fAddAction("AclNextFind", QStringLiteral("بعدي"), [this] { pMoveFind(1); });
    AclBackFind = fAddAction("AclBackFind", QStringLiteral("قبلي"), [this] { pMoveFind(-1); });
    AclCostCenter = fAddAction("AclCostCenter", QStringLiteral("..."), [this] { AclCostCenterExecute(); });
    // The chart's own entries stand for the standard new, edit and delete.
    for (QAction *standard : {AclNew, AclEdit, AclDelete})
        standard->setVisible(false);
    TreeView->insertActions(AclExpand,
                            {AclNewUnit, AclEditUnit, AclDeleteUnit, AclNewPost, AclEditPost, AclDeletePost});
    connect(TreeView, &QTreeView::doubleClicked, this, [this] {
        if (AclAddChild->isEnabled()) AclAddChild->trigger();
    });

    Label_Name = new QLabel(QStringLiteral("نام و نام خانوادگي:"), this);
    MyEdit_ViewName = new TMyEdit(this);
    MyEdit_ViewName->setObjectName(QStringLiteral("MyEdit_ViewName"));
    MyEdit_ViewName->setReadOnly(true);
    Label_Name->setVisible(false);
    MyEdit_ViewName->setVisible(false);
    Label_Parent = new QLabel(this);
    Label_Parent->setObjectName(QStringLiteral("Label_Parent"));
    MyEdit_Name = new TMyEdit(this);
    MyEdit_Name->setObjectName(QStringLiteral("MyEdit_Name"));
    MyEdit_Name->setMaxLength(200);
    MyEdit_CostCenter = new TMyEdit(this);
    MyEdit_CostCenter->setObjectName(QStringLiteral("MyEdit_CostCenter"));
    MyEdit_CostCenter->setReadOnly(true);
    MyEdit_SumPost = new TMyEdit(this);
    MyEdit_SumPost->setObjectName(QStringLiteral("MyEdit_SumPost"));
    MyEdit_SumPost->setMaxLength(4);
    MyEdit_SumPost->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), MyEdit_SumPost));
    MyEdit_Search = new TMyEdit(this);
    MyEdit_Search->setObjectName(QStringLiteral("MyEdit_Search"));
    connect(MyEdit_Search, &QLineEdit::textChanged, this, [this] { pLockActions(); });
    connect(MyEdit_Search, &QLineEdit::returnPressed, this, [this] {
        if (AclFind->isEnabled()) AclFind->trigger();
    });

    ADO_PersonelList = new DataSet(this);
    pOpenFeeNoChartMembers(*ADO_PersonelList);
    MyDBGrid_PersonelList = fListGrid(ADO_PersonelList,
                                      {{QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنلي")},
                                       {QStringLiteral("PersonelName"), QStringLiteral("نام و نام خانوادگي")},
                                       {QStringLiteral("Active"), QStringLiteral("وضعيت")}},
                                      this);
    MyDBGrid_PersonelList->setObjectName(QStringLiteral("MyDBGrid_PersonelList"));

    // Two rows, so that the window keeps its width on a small screen: the chart's entries, then the rest.
    auto *entries = new QToolBar(this);
    entries->addActions({AclNewUnit, AclEditUnit, AclDeleteUnit, AclNewPost, AclEditPost, AclDeletePost});
    // The staff of the node shown print titled with the node; their designer has its own caption.
    const QList<QAction *> prints = fFeePrintActions(
        this, [] { return QStringLiteral("Rep_Fee_PersonelOrganization"); }, ADO_PersonelList,
        [this] {
            const QString title = QStringLiteral("واحد سازمانی : ") + fCurrentName();
            return fFeePrintMemos({{QStringLiteral("Memo_Organization"), title}});
        },
        AclPrinting, QStringLiteral("چاپ پرسنل واحد سازمانی"));
    // Each print button's menu prints the staff of the node or the chart.
    ADO_PrintTree = new DataSet(this);
    for (int i = 0; i < int(prints.size()) && i < 3; ++i) {
        const ListPrint kind = std::array{ListPrint::Print, ListPrint::Preview, ListPrint::Design}[i];
        auto *menu = new QMenu(this);
        menu->addAction(QStringLiteral("چاپ ليست پرسنل"), prints[i], &QAction::trigger);
        menu->addAction(QStringLiteral("چاپ چارت سازماني"), this, [this, kind] { pPrintChart(kind); });
        prints[i]->setMenu(menu);
    }
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclUndo, AclAddChild, AclExpand, AclCollapse});
    toolBar->addActions(prints);
    toolBar->addAction(AclExit);
    auto *costCenter = new QHBoxLayout;
    costCenter->addWidget(MyEdit_CostCenter);
    auto *costBar = new QToolBar(this);
    costBar->addAction(AclCostCenter);
    costCenter->addWidget(costBar);
    Panel_Entry = new QWidget(this);
    auto *entry = new QFormLayout(Panel_Entry);
    entry->addRow(Label_Parent);
    entry->addRow(QStringLiteral("عنوان:"), MyEdit_Name);
    entry->addRow(QStringLiteral("مرکز مسئولیت:"), costCenter);
    entry->addRow(QStringLiteral("تعداد:"), MyEdit_SumPost);
    Panel_Entry->setVisible(false);
    auto *search = new QToolBar(this);
    search->addWidget(MyEdit_Search);
    search->addActions({AclFind, AclBackFind, AclNextFind});
    auto *person = new QHBoxLayout;
    person->addWidget(Label_Name);
    person->addWidget(MyEdit_ViewName);
    auto *left = new QVBoxLayout;
    left->addLayout(person);
    left->addWidget(Panel_Entry);
    left->addWidget(TreeView, 1);
    left->addWidget(search);
    auto *panes = new QHBoxLayout;
    panes->addLayout(left, 1);
    panes->addWidget(MyDBGrid_PersonelList, 1);
    MyDBGrid_PersonelList->setVisible(V_CreateFiat);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(entries);
    layout->addWidget(toolBar);
    layout->addLayout(panes, 1);

    addEditControls({MyEdit_Name, MyEdit_SumPost});
    addBrowseControls({TreeView, search, MyDBGrid_PersonelList});
    connect(TreeView->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (fEditing()) return;
        pLockActions();
        pOpenPersonelList();
    });
    pOpenChart(Root);
    resize(900, 600);
}

TForm_Fee_Organization::~TForm_Fee_Organization() = default;

void TForm_Fee_Organization::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    AclSearchExecute();
    fSetFocus(TreeView);
}

void TForm_Fee_Organization::pOpenChart(int select)
{
    // The root is the company's: made, or named after the company again, each time the chart opens.
    pFeeChartRoot(vChart);
    Model->pOpen(TreeSource{vTableName.constData(), "Parent", "Name", "Child"});
    TreeView->expand(Model->index(0, 0));
    if (!fSelectNode(select)) TreeView->setCurrentIndex(Model->index(0, 0));
}

void TForm_Fee_Organization::pReadList()
{
    pOpenChart(vNode);
}

bool TForm_Fee_Organization::fSelectNode(int node)
{
    const QModelIndex index = Model->fIndexOfKey(node);
    if (!index.isValid()) return false;
    TreeView->setCurrentIndex(index);
    TreeView->scrollTo(index);
    return true;
}

int TForm_Fee_Organization::fCurrentNode() const
{
    return Model->fKey(TreeView->currentIndex()).toInt();
}

QString TForm_Fee_Organization::fCurrentName() const
{
    return Model->fValue(TreeView->currentIndex(), QStringLiteral("Name")).toString();
}

bool TForm_Fee_Organization::fCurrentIsPost() const
{
    return Model->fValue(TreeView->currentIndex(), QStringLiteral("Flag")).toInt() ==
           static_cast<int>(ChartNodeFlag::Post);
}

void TForm_Fee_Organization::pChoose(bool post, const QString &personName, int node)
{
    vTag = 1;
    vWantPost = post;
    MyEdit_ViewName->setText(personName);
    Label_Name->setVisible(true);
    MyEdit_ViewName->setVisible(true);
    if (node) fSelectNode(node);
    pLockActions();
}

void TForm_Fee_Organization::AclAddChildExecute()
{
    if (vTag != 1 || !TreeView->currentIndex().isValid()) return;
    // A unit is taken where a unit is wanted and a post where a post is; anything else does nothing.
    if (fCurrentIsPost() != vWantPost) return;
    vTag = vWantPost ? 3 : 2;
    done(vTag);
}

void TForm_Fee_Organization::AclSearchExecute()
{
    Panel_Entry->setVisible(false);
    pLock(true);
    pLockActions();
    pOpenPersonelList();
}

void TForm_Fee_Organization::pLockActions()
{
    const bool editing = fEditing();
    const QModelIndex current = TreeView->currentIndex();
    const bool any = !editing && current.isValid();
    const bool post = fCurrentIsPost();
    const bool root = fCurrentNode() == Root;
    AclNewUnit->setEnabled(any && !post);
    AclNewPost->setEnabled(any && !post);
    AclEditUnit->setEnabled(any && !post && !root);
    AclDeleteUnit->setEnabled(any && !post && !root && Model->rowCount(current) == 0);
    AclEditPost->setEnabled(any && post);
    AclDeletePost->setEnabled(any && post);
    AclAddChild->setEnabled(any && vTag == 1);
    AclExpand->setEnabled(!editing);
    AclCollapse->setEnabled(!editing);
    AclFind->setEnabled(!editing && !MyEdit_Search->text().trimmed().isEmpty());
    AclNextFind->setEnabled(!editing && !vFound.isEmpty());
    AclBackFind->setEnabled(!editing && !vFound.isEmpty());
    AclCostCenter->setEnabled(editing && (vEntry == NewUnit || vEntry == EditUnit));
}

void TForm_Fee_Organization::pEnter(Entry entry)
{
    const QModelIndex current = TreeView->currentIndex();
    if (!current.isValid() || fEditing()) return;
    const bool isNew = entry == NewUnit || entry == NewPost;
    if (fVerbDenied(isNew ? Verb::New : Verb::Edit)) return;
    vEntry = entry;
    vNew = isNew;
    const bool post = entry == NewPost || entry == EditPost;
    Label_Parent->setText(fCurrentName());
    MyEdit_Name->clear();
    MyEdit_SumPost->clear();
    MyEdit_CostCenter->clear();
    vCostCenter = 0;
    if (!isNew) {
        MyEdit_Name->setText(fCurrentName());
        const QVariant sumPost = Model->fValue(current, QStringLiteral("SumPost"));
        MyEdit_SumPost->setText(sumPost.isNull() ? QString() : sumPost.toString());
        vCostCenter = Model->fValue(current, QStringLiteral("RNCostCenter")).toInt();
        if (vCostCenter) MyEdit_CostCenter->setText(fFeeChartCostCenterName(vCostCenter));
    }
    auto *entryLayout = static_cast<QFormLayout *>(Panel_Entry->layout());
    entryLayout->setRowVisible(2, !post);
    entryLayout->setRowVisible(3, post);
    Panel_Entry->setVisible(true);
    pLock(false);
    pLockActions();
    fSetFocus(MyEdit_Name);
}

void TForm_Fee_Organization::AclCostCenterExecute()
{
    TForm_Acc_SelectFormal picker(this);
    SelectFormalFilter filter;
    filter.kinds = {4};
    picker.pManageForm(QStringLiteral("Tbl_Acc_DefineCostCenter"), QStringLiteral("لیست مراکز مسئولیت"),
                       filter, false);
    const bool chosen = picker.exec() == QDialog::Accepted && !picker.vCodeFormal.isEmpty();
    vCostCenter = chosen ? picker.vRNFormal.toInt() : 0;
    MyEdit_CostCenter->setText(chosen ? picker.vNameFormal : QString());
}

void TForm_Fee_Organization::AclUndoExecute()
{
    TFormBase::AclUndoExecute();
    fSetFocus(TreeView);
}

bool TForm_Fee_Organization::fErrorInsert()
{
    const bool post = vEntry == NewPost || vEntry == EditPost;
    MyEdit_Name->setText(MyEdit_Name->text().trimmed());
    if (MyEdit_Name->text().isEmpty()) {
        pMsgEnter(post ? QStringLiteral("عنوان پست سازمانی  ") : QStringLiteral("عنوان واحد سازمانی "));
        fSetFocus(MyEdit_Name);
        return true;
    }
    if (post && MyEdit_SumPost->text().isEmpty()) {
        pMsgEnter(QStringLiteral("تعداد پستها "));
        fSetFocus(MyEdit_SumPost);
        return true;
    }
    return false;
}

void TForm_Fee_Organization::pSave()
{
    const bool post = vEntry == NewPost || vEntry == EditPost;
    const QVariant sumPost =
        MyEdit_SumPost->text().isEmpty() ? QVariant() : QVariant(MyEdit_SumPost->text().toInt());
    const FeeChartNode entry{MyEdit_Name->text(), sumPost, post ? 0 : vCostCenter,
                             post ? ChartNodeFlag::Post : ChartNodeFlag::Unit};
    if (!vNew) {
        pFeeSaveChartNode(vChart, fCurrentNode(), entry);
        vNode = fCurrentNode();
        return;
    }
    vNode = fFeeNewChartNode(vChart, fCurrentNode(), entry);
}

void TForm_Fee_Organization::pDone(Verb verb)
{
    if (verb == Verb::Save) pOpenChart(vNode);
}

void TForm_Fee_Organization::pRemove(bool post)
{
    const QModelIndex current = TreeView->currentIndex();
    if (fEditing() || !current.isValid() || fCurrentIsPost() != post || fCurrentNode() == Root) return;
    if (fVerbDenied(Verb::Delete)) return;
    if (!post && Model->rowCount(current) > 0) return;
    if (fMsgDelete() != mrYes) return;
    const int above = Model->fValue(current, QStringLiteral("Child")).toInt();
    if (!fInTransaction([this] { pDelete(); })) return;
    pOpenChart(above);
    AclSearchExecute();
    pBalloonStatus(8);
}

void TForm_Fee_Organization::pDelete()
{
    try {
        pFeeDeleteChartNode(vChart, fCurrentNode());
    } catch (const SqlError &) {
        // Nodes under it or a decree naming it: the server refused.
        pMsgError(QStringLiteral("این رکورد قابل حذف نمیباشد ."));
        throw ActionAborted();
    }
}

void TForm_Fee_Organization::AclFindExecute()
{
    vFound.clear();
    if (!fEditing()) fSelectNode(vFound.fFind(*Model, MyEdit_Search->text()));
    pLockActions();
}

// Next goes to the following hit and back to the preceding one, each round from the end to the start.
void TForm_Fee_Organization::pMoveFind(int step)
{
    if (vFound.isEmpty() || fEditing()) return;
    fSelectNode(vFound.fMove(step));
}

void TForm_Fee_Organization::pOpenPersonelList()
{
    if (!V_CreateFiat) return;
    const int node = fCurrentNode();
    // Each person whose latest decree has a post in the current node's branch.
    pOpenFeeChartMembers(*ADO_PersonelList, node);
}

void TForm_Fee_Organization::pPrintChart(ListPrint kind)
{
    // The rows as the tree holds them, so either chart (payroll's or the loan fund's) prints the same way.
    QJsonArray rows;
    const std::function<void(const QModelIndex &, int)> walk = [&](const QModelIndex &parent, int depth) {
        for (int row = 0; row < Model->rowCount(parent); ++row) {
            const QModelIndex node = Model->index(row, 0, parent);
            const QVariant sumPost = Model->fValue(node, QStringLiteral("SumPost"));
            rows.append(QJsonObject{
                {"Parent", Model->fValue(node, QStringLiteral("Parent")).toInt()},
                {"Name",
                 QString(QString(5 * depth, u' ') + Model->fValue(node, QStringLiteral("Name")).toString())},
                {"SumPost", sumPost.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(sumPost.toInt())}});
            if (TreeView->isExpanded(node)) walk(node, depth + 1);
        }
    };
    walk(QModelIndex(), 0);
    try {
        pOpenFeeChartPrint(*ADO_PrintTree,
                           QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    pPrintList(this, kind, QStringLiteral("Rep_Fee_Organization"), *ADO_PrintTree);
}
