#include "coding/Unit_Bud_FormalBrowser.h"

#include "coding/Unit_Bud_FormalBrowserData.h"

#include "coding/Unit_Bud_CodingForm.h"
#include "controls/MyDBGrid.h"
#include "controls/TreeModel.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QTreeView>

namespace {
const QStringList KindNames{QStringLiteral("همه"),
                            QStringLiteral("ساير"),
                            QStringLiteral("اشخاص"),
                            QStringLiteral("شرکتها"),
                            QStringLiteral("مراکز هزينه"),
                            QStringLiteral("فعالیت"),
                            QStringLiteral("اعتبارات اسنادي"),
                            QStringLiteral("حسابهاي بانکي"),
                            QStringLiteral("ارز"),
                            QStringLiteral("انبار"),
                            QStringLiteral("اموال و دارايي ثابت"),
                            QStringLiteral("صندوق"),
                            QStringLiteral("گروه کالا فروش"),
                            QStringLiteral("گروه مشتري")};

// The definition window of a kind, by the kind's number or by the table a picker names.
const QList<std::tuple<int, const char *, const char *>> KindForms{
    {int(BudStateFormal::Other), "Tbl_Bud_DefineOther", "TForm_Bud_DefineOther"},
    {int(BudStateFormal::Persona), "Tbl_Bud_DefinePersona", "TForm_Bud_DefinePersona"},
    {int(BudStateFormal::Company), "Tbl_Bud_DefineCompany", "TForm_Bud_DefineCompany"},
    {int(BudStateFormal::CostCenter), "Tbl_Bud_DefineCostCenter", "TForm_Bud_DefineCostCenter"},
    {int(BudStateFormal::Project), "Tbl_Bud_DefineProject", "TForm_Bud_DefineProject"},
    {int(BudStateFormal::Credibility), "Tbl_Bud_DefineCredibility", "TForm_Bud_DefineCredibility"},
    {int(BudStateFormal::Valuta), "Tbl_Bud_DefineValuta", "TForm_Bud_DefineValuta"},
    {int(BudStateFormal::Cellar), "Tbl_Bud_DefineCellar", "TForm_Bud_DefineCellar"},
    {0, "View_Bud_ListFormal", "TForm_Bud_DefineFormal"}};

// The outcome of a run over chosen rows: done, or its errors with the lines as detail.
void pShowRunOutcome(const QString &done, const QString &failed, const QStringList &lines)
{
    if (lines.isEmpty())
        Form_MyMsgDialog()->MyDialog(done, {}, {}, QString::number(Session.UserCode),
                                     QString::number(Session.CompanyCode), TypeAlarm::msgInformation,
                                     TypeBtn::BtnOk, false);
    else
        Form_MyMsgDialog()->MyDialog({}, failed, lines.join(QStringLiteral("\r\n")),
                                     QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                     TypeAlarm::msgError, TypeBtn::BtnOk | TypeBtn::BtnMore, false);
}

// Shows the rows whose group is the group or lies below it (the group's key in their path).
void pFilterBranch(DataSet *list, int group)
{
    const int router = list->fieldIndex(QStringLiteral("Router"));
    const QString key = QStringLiteral("{%1}").arg(group);
    list->setFilter(
        [router, key](const QVariantList &row) { return row.value(router).toString().contains(key); });
}
} // namespace

TBud_GroupTree::TBud_GroupTree(QWidget *parent) : QWidget(parent)
{
    Model = new TreeModel(this);
    TreeView = new QTreeView(this);
    TreeView->setObjectName(QStringLiteral("TreeView_GroupFormal"));
    TreeView->setModel(Model);
    TreeView->setHeaderHidden(true);
    TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Edit_Search = new QLineEdit(this);
    Edit_Search->setObjectName(QStringLiteral("MyEdit_Search"));
    Edit_Search->setPlaceholderText(QStringLiteral("جستجو..."));
    auto *find = new QPushButton(QStringLiteral("جستجو"), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TreeView, 1);
    auto *search = new QHBoxLayout;
    search->addWidget(Edit_Search, 1);
    search->addWidget(find);
    layout->addLayout(search);
    auto findGroup = [this] {
        const QModelIndexList hits = Model->fSearch(Edit_Search->text().trimmed());
        if (!hits.isEmpty()) TreeView->setCurrentIndex(hits.first());
    };
    connect(find, &QPushButton::clicked, this, findGroup);
    connect(Edit_Search, &QLineEdit::returnPressed, this, findGroup);
    connect(TreeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Q_EMIT currentChanged(fCurrent()); });
}

void TBud_GroupTree::pOpen(const QList<int> &kinds)
{
    vKinds = kinds;
    const int current = fCurrent();
    try {
        Model->pOpen({"Tbl_Bud_DefineGroupFormal",
                      "RecNo",
                      "Name",
                      "Parent",
                      {},
                      " AND K1.FormalType = ANY (?::integer[])"},
                     {fSqlIntArray(kinds)});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    TreeView->expandAll();
    if (current) pSelect(current);
}

int TBud_GroupTree::fCurrent() const
{
    return Model->fKey(TreeView->currentIndex()).toInt();
}

QVariant TBud_GroupTree::fValue(const QString &field) const
{
    return Model->fValue(TreeView->currentIndex(), field);
}

void TBud_GroupTree::pSelect(int recNo)
{
    const QModelIndex index = Model->fIndexOfKey(recNo);
    if (index.isValid()) TreeView->setCurrentIndex(index);
}

bool TBud_GroupTree::fHasChildren(int recNo)
{
    return fBudGroupHasChildren(recNo);
}

TForm_Bud_DefineGroupFormal::TForm_Bud_DefineGroupFormal(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Bud_DefineGroupFormal"));
    setWindowTitle(QStringLiteral("گروه بندي تفصيلي ها"));
    setLayoutDirection(Qt::RightToLeft);
    ADO_GroupFormal = new DataSet(this);
    MyDBGrid_GroupFormal =
        fListGrid(ADO_GroupFormal, {{QStringLiteral("NameRouter"), QStringLiteral("لیست گروه ها")}}, this);
    MyDBGrid_GroupFormal->setObjectName(QStringLiteral("MyDBGrid_GroupFormal"));
    Tree = new TBud_GroupTree(this);
    AclAdd = fAddAction(
        "AclAdd", QStringLiteral("افزودن به گروه"), [this] { AclAddExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_Insert));
    AclRemove = fAddAction("AclRemove", QStringLiteral("حذف از گروه"), [this] { AclRemoveExecute(); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclAdd, AclRemove, AclExit});
    Label_Groups = new QLabel(this);
    Label_Groups->setObjectName(QStringLiteral("Label_Groups"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    auto *row = new QHBoxLayout;
    row->addWidget(Tree, 1);
    row->addWidget(MyDBGrid_GroupFormal, 1);
    layout->addLayout(row, 1);
    layout->addWidget(Label_Groups);
    pBrowseOnly();
    resize(640, 460);
}

TForm_Bud_DefineGroupFormal::~TForm_Bud_DefineGroupFormal() = default;

void TForm_Bud_DefineGroupFormal::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (vRNFormal == 0) return;
    try {
        pOpenBudMemberships(*ADO_GroupFormal, vRNFormal);
        const int kind = fBudFormalKind(vRNFormal);
        Tree->pOpen(kind ? QList<int>{kind} : QList<int>{});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pListGroups();
}

void TForm_Bud_DefineGroupFormal::pListGroups()
{
    QString text;
    for (int row = 0; row < ADO_GroupFormal->recordCount(); ++row)
        text += QStringLiteral(" {%1}").arg(
            ADO_GroupFormal->valueAt(row, QStringLiteral("NameGroup")).toString());
    Label_Groups->setText(text);
}

void TForm_Bud_DefineGroupFormal::AclAddExecute()
{
    const int group = Tree->fCurrent();
    if (vRNFormal == 0 || group == 0) return;
    if (TBud_GroupTree::fHasChildren(group)) {
        pMsgInfo(QStringLiteral("فقط آخرین لایه قابل انتخاب است"));
        return;
    }
    for (int row = 0; row < ADO_GroupFormal->recordCount(); ++row)
        if (ADO_GroupFormal->valueAt(row, QStringLiteral("RNGroupFormal")).toInt() == group) {
            pMsgError(QStringLiteral("این تفضیلی قبلا در گروه \"%1\" اضافه شده است")
                          .arg(Tree->fValue(QStringLiteral("Name")).toString()));
            return;
        }
    try {
        pBudAddMembership(vRNFormal, group);
        pReOpenDataSet(*ADO_GroupFormal, QStringLiteral("RecNo"));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pListGroups();
}

void TForm_Bud_DefineGroupFormal::AclRemoveExecute()
{
    if (ADO_GroupFormal->isEmpty()) return;
    try {
        pBudRemoveMembership(ADO_GroupFormal->value(QStringLiteral("RecNo")).toInt());
        pReOpenDataSet(*ADO_GroupFormal, QStringLiteral("RecNo"));
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return;
    }
    pListGroups();
}

TForm_Bud_DefineFormal::TForm_Bud_DefineFormal(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Bud_DefineFormal"));
    setWindowTitle(QStringLiteral("معرفي حسابهاي تفضيلي"));
    setLayoutDirection(Qt::RightToLeft);
    ADO_DefineFormal = new DataSet(this);
    MyDBGrid_DefineFormal = fListGrid(ADO_DefineFormal,
                                      {{QStringLiteral("CodeFormal"), QStringLiteral("کد تفضيلي")},
                                       {QStringLiteral("NameFormal"), QStringLiteral("عنوان")},
                                       {QStringLiteral("TypeFormal"), QStringLiteral("نوع تفضيلي")},
                                       {QStringLiteral("Name"), QStringLiteral("گروه تفضیلی")},
                                       {QStringLiteral("SActive"), QStringLiteral("وضعيت")}},
                                      this);
    MyDBGrid_DefineFormal->setObjectName(QStringLiteral("MyDBGrid_DefineFormal"));
    MyDBGrid_DefineFormal->SetOptions(MyDBGrid_DefineFormal->Options() | dgMultiSelect);

    ComboBox_Kind = new QComboBox(this);
    ComboBox_Kind->setObjectName(QStringLiteral("ComboBox_Kind"));
    // The sale groups' kinds only with the sales system.
    const int last =
        int(Session.ModuleFlags.ShowSale ? BudStateFormal::SaleGroupCustomer : BudStateFormal::Cash);
    for (int kind = 0; kind <= last; ++kind)
        ComboBox_Kind->addItem(kind == 0 ? KindNames[0] : QStringLiteral("گروه ") + KindNames[kind], kind);
    AclNewFormal = fAddAction("AclNewFormal", QStringLiteral("ایجاد تفضیلی جدید"), [this] {
        if (fKind() != 0) {
            pNewFormal(fKind());
            return;
        }
        QMenu menu(this);
        for (BudStateFormal formal :
             {BudStateFormal::Other, BudStateFormal::Persona, BudStateFormal::Company,
              BudStateFormal::Credibility, BudStateFormal::Valuta, BudStateFormal::Cellar}) {
            const int kind = int(formal);
            menu.addAction(KindNames[kind], this, [this, kind] { pNewFormal(kind); });
        }
        menu.exec(QCursor::pos());
    });
    auto *title = new QToolBar(this);
    title->addAction(AclNewFormal);
    title->addWidget(new QLabel(QStringLiteral("نوع تفضيلي :"), this));
    title->addWidget(ComboBox_Kind);
    // The list as shown, each kind under its own heading with the group's path.
    title->addActions(fListPrintActions(
        this, [] { return fLatinTemplate(QStringLiteral("Rep_Bud_DefineFormal")); }, ADO_DefineFormal));

    Tree = new TBud_GroupTree(this);
    MyEdit_GroupName = new QLineEdit(this);
    MyEdit_GroupName->setObjectName(QStringLiteral("MyEdit_GroupName"));
    MyEdit_GroupName->setMaxLength(100);
    CheckBox_Top = new QCheckBox(QStringLiteral("سرگروه"), this);
    CheckBox_Top->setObjectName(QStringLiteral("CheckBox_Top"));
    AclNewGroup = fAddAction("AclNewGroup", QStringLiteral("افزودن شاخه"), [this] {
        const int group = Tree->fCurrent();
        if (group == 0) CheckBox_Top->setChecked(true);
        if (!CheckBox_Top->isChecked() && fBudGroupHasMembers(group)) {
            pMsgError(QStringLiteral("برای این گروه تفضیلی تفضیلی تعریف شده است!"));
            return;
        }
        vState = 1;
        MyEdit_GroupName->clear();
        pLock();
        fSetFocus(MyEdit_GroupName);
    });
    AclEditGroup = fAddAction("AclEditGroup", QStringLiteral("ویرایش"), [this] {
        if (Tree->fCurrent() == 0) return;
        vState = 2;
        MyEdit_GroupName->setText(Tree->fValue(QStringLiteral("Name")).toString());
        pLock();
        fSetFocus(MyEdit_GroupName);
    });
    AclDeleteGroup = fAddAction("AclDeleteGroup", QStringLiteral("حذف"), [this] { AclDeleteGroupExecute(); });
    AclOkGroup = fAddAction("AclOkGroup", QStringLiteral("تایید"), [this] { AclOkGroupExecute(); });
    AclCancelGroup = fAddAction("AclCancelGroup", QStringLiteral("لغو"), [this] {
        vState = 0;
        pLock();
    });
    AclCut = fAddAction(
        "AclCut", QStringLiteral("انتخاب برای انتقال"),
        [this] {
            vCut = Tree->fCurrent();
            if (vCut) Label_Status->setText(QStringLiteral("اطلاعات انتخاب شد"));
            pLock();
        },
        QKeySequence(Qt::CTRL | Qt::Key_X));
    AclPaste = fAddAction(
        "AclPaste", QStringLiteral("انتقال"), [this] { AclPasteExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_V));
    auto *groupBar = new QToolBar(this);
    groupBar->addActions({AclOkGroup, AclDeleteGroup, AclEditGroup, AclCancelGroup, AclNewGroup});
    auto *moveBar = new QToolBar(this);
    moveBar->addActions({AclCut, AclPaste});

    AclAddToGroup = fAddAction("AclAddToGroup", QStringLiteral("افزودن تفضیلی به گروه "),
                               [this] { AclAddToGroupExecute(); });
    AclRemoveFromGroup = fAddAction("AclRemoveFromGroup", QStringLiteral("حذف تفضیلی از گروه "),
                                    [this] { AclRemoveFromGroupExecute(); });
    AclGroupFilter = fAddAction("AclGroupFilter", QStringLiteral("فعالسازی فیلتر گروه"), [this] {
        AclGroupFilter->setText(AclGroupFilter->isChecked() ? QStringLiteral("غیرفعالسازی فیلتر گروه")
                                                            : QStringLiteral("فعالسازی فیلتر گروه"));
        pFilterByGroup();
    });
    AclGroupFilter->setCheckable(true);
    auto *memberBar = new QToolBar(this);
    memberBar->addActions({AclRemoveFromGroup, AclAddToGroup, AclGroupFilter});
    auto *navigation = new QToolBar(this);
    navigation->addActions({AclFirst, AclBack, AclNext, AclLast, AclExit});
    Label_Status = new QLabel(this);
    Label_Status->setObjectName(QStringLiteral("Label_Status"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    auto *row = new QHBoxLayout;
    auto *groups = new QVBoxLayout;
    auto *name = new QHBoxLayout;
    name->addWidget(new QLabel(QStringLiteral("عنوان گروه:"), this));
    name->addWidget(MyEdit_GroupName, 1);
    name->addWidget(CheckBox_Top);
    groups->addLayout(name);
    groups->addWidget(groupBar);
    groups->addWidget(moveBar);
    groups->addWidget(Tree, 1);
    row->addLayout(groups, 1);
    auto *list = new QVBoxLayout;
    list->addWidget(memberBar);
    list->addWidget(MyDBGrid_DefineFormal, 1);
    list->addWidget(navigation);
    row->addLayout(list, 2);
    layout->addLayout(row, 1);
    layout->addWidget(Label_Status);

    connect(ComboBox_Kind, &QComboBox::currentIndexChanged, this, [this] { pChooseKind(); });
    connect(Tree, &TBud_GroupTree::currentChanged, this, [this] {
        if (vState == 0) pFilterByGroup();
        pLock();
    });
    pBrowseOnly();
    setDataSet(ADO_DefineFormal);
    pChooseKind();
    resize(1000, 600);
    setWindowState(Qt::WindowMaximized);
}

TForm_Bud_DefineFormal::~TForm_Bud_DefineFormal()
{
    setDataSet(nullptr);
}

int TForm_Bud_DefineFormal::fKind() const
{
    return ComboBox_Kind->currentData().toInt();
}

void TForm_Bud_DefineFormal::pReadList()
{
    QList<int> kinds;
    if (fKind() != 0)
        kinds << fKind();
    else
        for (int kind = int(BudStateFormal::Other); kind <= int(BudStateFormal::SaleGroupCustomer); ++kind)
            kinds << kind;
    try {
        pOpenBudFormalList(*ADO_DefineFormal, kinds);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Bud_DefineFormal::pChooseKind()
{
    AclGroupFilter->setChecked(false);
    AclGroupFilter->setText(QStringLiteral("فعالسازی فیلتر گروه"));
    ADO_DefineFormal->clearFilter();
    pReadList();
    // The browser offers no new centre, activity or bank account.
    const BudStateFormal kind = BudStateFormal(fKind());
    AclNewFormal->setEnabled(kind != BudStateFormal::CostCenter && kind != BudStateFormal::Project &&
                             kind != BudStateFormal::AccountBank);
    Tree->pOpen(fKind() == 0 ? QList<int>{} : QList<int>{fKind()});
    vState = 0;
    Label_Status->setText(ComboBox_Kind->currentText());
    pLock();
}

void TForm_Bud_DefineFormal::pLock()
{
    const bool kind = fKind() != 0, browse = vState == 0, group = Tree->fCurrent() != 0;
    MyEdit_GroupName->setReadOnly(browse);
    AclOkGroup->setEnabled(!browse && kind);
    AclCancelGroup->setEnabled(!browse && kind);
    AclNewGroup->setEnabled(browse && kind);
    for (QAction *action : {AclEditGroup, AclDeleteGroup, AclAddToGroup, AclRemoveFromGroup, AclCut})
        action->setEnabled(browse && kind && group);
    AclPaste->setEnabled(browse && kind && vCut != 0);
    MyDBGrid_DefineFormal->setEnabled(browse);
}

void TForm_Bud_DefineFormal::pFilterByGroup()
{
    const int group = Tree->fCurrent();
    if (!AclGroupFilter->isChecked() || group == 0) {
        ADO_DefineFormal->clearFilter();
        Label_Status->setText(ComboBox_Kind->currentText());
        return;
    }
    pFilterBranch(ADO_DefineFormal, group);
    Label_Status->setText(fBudGroupPath(group));
}

void TForm_Bud_DefineFormal::AclOkGroupExecute()
{
    const QString name = MyEdit_GroupName->text().trimmed();
    if (name.isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان گروه"));
        return;
    }
    int recNo = Tree->fCurrent();
    try {
        if (vState == 1) {
            const int parent = CheckBox_Top->isChecked() ? 0 : recNo;
            recNo = fBudNewGroup(name, parent, fKind());
        } else {
            pBudRenameGroup(recNo, name);
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    vState = 0;
    CheckBox_Top->setChecked(false);
    Tree->pOpen({fKind()});
    Tree->pSelect(recNo);
    pReadList();
    pLock();
}

void TForm_Bud_DefineFormal::AclDeleteGroupExecute()
{
    const int group = Tree->fCurrent();
    if (group == 0 || fMsgDelete() != mrYes) return;
    // The server refuses a group that has subgroups, members or uses, with its reason.
    try {
        pBudDeleteGroup(group);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return;
    }
    Tree->pOpen({fKind()});
    pLock();
}

void TForm_Bud_DefineFormal::AclPasteExecute()
{
    const int target = CheckBox_Top->isChecked() ? 0 : Tree->fCurrent();
    if (vCut == 0 || (target == 0 && !CheckBox_Top->isChecked())) return;
    if (target != 0 && fBudGroupHasMembers(target)) {
        pMsgError(QStringLiteral("برای این گروه تفضیلی تفضیلی تعریف شده است!"));
        return;
    }
    // A move under the group itself or below it is refused by the server with its reason.
    try {
        pBudMoveGroup(vCut, target);
        Label_Status->setText(QStringLiteral("اطلاعات  منتقل شد"));
        vCut = 0;
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    CheckBox_Top->setChecked(false);
    Tree->pOpen({fKind()});
    pReadList();
    pLock();
}

void TForm_Bud_DefineFormal::AclAddToGroupExecute()
{
    const int group = Tree->fCurrent();
    if (group == 0 || ADO_DefineFormal->isEmpty()) return;
    if (TBud_GroupTree::fHasChildren(group)) {
        pMsgError(QStringLiteral("فقط آخرین لایه قابل انتخاب است"));
        return;
    }
    const QString groupName = Tree->fValue(QStringLiteral("Name")).toString();
    const QStringList accounts = MyDBGrid_DefineFormal->fChosenValues(QStringLiteral("RecNo"));
    QStringList lines;
    for (const QString &account : accounts) {
        const QString name = fBudFormalName(account.toInt());
        if (fBudIsMember(account.toInt(), group)) {
            lines << QStringLiteral("\" %1 \" قبلا در گروه \"%2\" اضافه شده است").arg(name, groupName);
            continue;
        }
        try {
            pBudAddMembership(account.toInt(), group);
        } catch (const SqlError &e) {
            lines << QStringLiteral("\" %1 \" : %2").arg(name, fServerRefusalText(e));
        }
    }
    pReadList();
    if (accounts.size() > 1 || !lines.isEmpty())
        pShowRunOutcome(QStringLiteral("تفضیلی های انتخابی به گروه مورد نظر اضافه شدند"),
                        QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"), lines);
}

void TForm_Bud_DefineFormal::AclRemoveFromGroupExecute()
{
    if (ADO_DefineFormal->isEmpty() ||
        fMsgYesNo(QStringLiteral("آیا تفضیلی های انتخاب شده از گروه تفضیلی حذف شود؟"), MsgDlgBtn::No) !=
            mrYes)
        return;
    const QStringList members = MyDBGrid_DefineFormal->fChosenValues(QStringLiteral("MemberRecNo"));
    QStringList lines;
    for (const QString &member : members) {
        if (member.isEmpty()) continue;
        try {
            pBudRemoveMembership(member.toInt());
        } catch (const SqlError &e) {
            lines << fServerRefusalText(e);
        }
    }
    pReadList();
    if (members.size() > 1 || !lines.isEmpty())
        pShowRunOutcome(QStringLiteral("تفضیلی های انتخابی از گروه تفضیلی حذف شدند"),
                        QStringLiteral("عملیات حذف طلاعات با خطاهایی همراه بوده است"), lines);
}

void TForm_Bud_DefineFormal::pNewFormal(int kind)
{
    for (const auto &[number, table, form] : KindForms)
        if (number == kind) {
            fShowFormModal(QLatin1String(form), this);
            pReOpenDataSet(*ADO_DefineFormal, QStringLiteral("CodeFormal"));
            return;
        }
}

TForm_Bud_SelectFormal::TForm_Bud_SelectFormal(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Bud_SelectFormal"));
    setWindowTitle(QStringLiteral("لیست تفضیلی ها"));
    setLayoutDirection(Qt::RightToLeft);
    ADO_ListFormals = new DataSet(this);
    MyDBGrid_ListFormals = fListGrid(ADO_ListFormals,
                                     {{QStringLiteral("Name"), QStringLiteral("گروه تفضیلی")},
                                      {QStringLiteral("CodeFormal"), QStringLiteral("کد")},
                                      {QStringLiteral("NameFormal"), QStringLiteral("عنوان")}},
                                     this);
    MyDBGrid_ListFormals->setObjectName(QStringLiteral("MyDBGrid_ListFormals"));
    Tree = new TBud_GroupTree(this);
    Label_Caption = new QLabel(QStringLiteral("لیست تفضیلی ها"), this);
    Label_Caption->setObjectName(QStringLiteral("Label_Caption"));
    Label_Status = new QLabel(QStringLiteral("همه ی ردیف ها"), this);
    Label_Status->setObjectName(QStringLiteral("Label_Status"));
    AclChoose = fAddAction("AclChoose", QStringLiteral("تایید"), [this] { AclChooseExecute(); });
    AclAdd = fAddAction("AclAdd", QStringLiteral("       افزودن آیتم جدید به لیست"), [this] {
        for (const auto &[number, table, form] : KindForms)
            if (vOptions.tableName.compare(QLatin1String(table), Qt::CaseInsensitive) == 0) {
                fShowFormModal(QLatin1String(form), this);
                pRead();
                return;
            }
    });
    AclCancelFilter = fAddAction("AclCancelFilter", QStringLiteral("لغو فیلتر"), [this] {
        ADO_ListFormals->clearFilter();
        Label_Status->setText(QStringLiteral("همه ی ردیف ها"));
    });
    AclExit->setText(QStringLiteral("خروج"));
    auto *header = new QToolBar(this);
    header->addWidget(Label_Caption);
    header->addActions({AclChoose, AclExit, AclAdd});
    auto *navigation = new QToolBar(this);
    navigation->addActions({AclFirst, AclBack, AclNext, AclLast, AclCancelFilter});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    auto *row = new QHBoxLayout;
    auto *groups = new QVBoxLayout;
    groups->addWidget(new QLabel(QStringLiteral("فیلتر اطلاعات بر اساس گروه تفضیلی"), this));
    groups->addWidget(Tree, 1);
    row->addLayout(groups, 1);
    auto *list = new QVBoxLayout;
    list->addWidget(MyDBGrid_ListFormals, 1);
    list->addWidget(navigation);
    list->addWidget(Label_Status);
    row->addLayout(list, 2);
    layout->addLayout(row, 1);
    connect(Tree, &TBud_GroupTree::currentChanged, this, [this](int group) {
        if (group == 0) return;
        pFilterBranch(ADO_ListFormals, group);
        Label_Status->setText(Tree->fValue(QStringLiteral("Name")).toString());
    });
    connect(MyDBGrid_ListFormals, &QAbstractItemView::doubleClicked, this, [this] { AclChooseExecute(); });
    pBrowseOnly();
    setDataSet(ADO_ListFormals);
    resize(860, 540);
}

TForm_Bud_SelectFormal::~TForm_Bud_SelectFormal()
{
    setDataSet(nullptr);
}

void TForm_Bud_SelectFormal::pManageForm(const BudSelectFormalOptions &options)
{
    vOptions = options;
    Label_Caption->setText(options.caption);
    setWindowTitle(options.caption);
    if (auto *model = MyDBGrid_ListFormals->model()) {
        model->setHeaderData(1, Qt::Horizontal, options.codeTitle);
        model->setHeaderData(2, Qt::Horizontal, options.nameTitle);
    }
    AclAdd->setVisible(!options.tableName.isEmpty());
    if (options.multiSelect)
        MyDBGrid_ListFormals->SetOptions(MyDBGrid_ListFormals->Options() | dgMultiSelect);
    pRead();
}

void TForm_Bud_SelectFormal::pRead()
{
    try {
        pOpenBudFormalChoices(*ADO_ListFormals, vOptions.kinds, vOptions.groupedOnly);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    Tree->pOpen(vOptions.kinds);
    Label_Status->setText(QStringLiteral("همه ی ردیف ها"));
}

bool TForm_Bud_SelectFormal::event(QEvent *e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Return) {
        AclChooseExecute();
        return true;
    }
    return TFormBase::event(e);
}

void TForm_Bud_SelectFormal::AclChooseExecute()
{
    if (ADO_ListFormals->isEmpty()) return;
    vChoice.CodeFormal = ADO_ListFormals->asString(QStringLiteral("CodeFormal"));
    vChoice.NameFormal = ADO_ListFormals->asString(QStringLiteral("NameFormal"));
    vChoice.NameRouter = ADO_ListFormals->asString(QStringLiteral("Name"));
    vChoice.RNFormal = ADO_ListFormals->value(QStringLiteral("RecNo")).toInt();
    vChoice.RNGroupFormal = ADO_ListFormals->value(QStringLiteral("GroupFormal")).toInt();
    vChoice.StateFormal = ADO_ListFormals->value(QStringLiteral("StateFormal")).toInt();
    accept();
}

BudFormalChoice fBudSelectFormal(QWidget *owner, const BudSelectFormalOptions &options)
{
    TForm_Bud_SelectFormal picker(owner);
    picker.pManageForm(options);
    if (fShowFormModal(picker) != QDialog::Accepted) return {};
    return picker.vChoice;
}
