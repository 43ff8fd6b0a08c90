#include "forecasts/Unit_Bud_BudgetMoeinAccount.h"

#include "forecasts/Unit_Bud_BudgetMoeinAccountData.h"

#include "controls/MyDBGrid.h"
#include "controls/TreeModel.h"
#include "data/DataSet.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>

const QList<BudPostingAccount> &fBudPostingAccounts()
{
    static const QList<BudPostingAccount> accounts{
        {"Sal_DRNMoein1", true, true, "معین دریافتی از مشتری"},
        {"Sal_DRNMoein2", true, true, "معین تخفیفات"},
        {"Sal_DRNMoein3", true, true, "معین هزینه مطالبات لاوصول"},
        {"Sal_DRNMoein4", true, true, "معین اقساط"},
        {"Sal_CRNMoein1", true, false, "معین حساب فروش کالا"},
        {"Sal_CRNMoein2", true, false, "معین حساب فروش خدمات"},
        {"Sal_CRNMoein3", true, false, "معین حساب سایر درآمد ها"},
        {"Sal_CRNMoein4", true, false, "معین عوارض بر ارزش افزوده"},
        {"Sal_CRNMoein5", true, false, "معین مالیات بر ارزش افزوده"},
        {"Sal_CRNMoein6", true, false, "معین ذخیره مطالبات"},
        {"Buy_DRNMoein4", false, true, "معین موجودی"},
        {"Buy_DRNMoein3", false, true, "معین سایر هزینه ها"},
        {"Buy_DRNMoein1", false, true, "مالیات بر ارزش افزوده"},
        {"Buy_DRNMoein2", false, true, "عوارض بر ارزش افزوده"},
        {"Buy_CRNMoein1", false, false, "نقد"},
        {"Buy_CRNMoein2", false, false, "اقساط"}};
    return accounts;
}

namespace {
QStringList fAccountColumns()
{
    QStringList columns;
    for (const BudPostingAccount &account : fBudPostingAccounts())
        columns << QLatin1String(account.column);
    return columns;
}
} // namespace

TForm_Bud_BudgetMoeinAccount::TForm_Bud_BudgetMoeinAccount(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Bud_BudgetMoeinAccount"));
    setWindowTitle(QStringLiteral("معین گذاری حساب های بودجه"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    ADO_BudgetMoeinAccount = new DataSet(this);

    ComboBox_Period = new QComboBox(this);
    ComboBox_Period->setObjectName(QStringLiteral("ComboBox_Period"));
    ComboBox_CopyFrom = new QComboBox(this);
    ComboBox_CopyFrom->setObjectName(QStringLiteral("ComboBox_CopyFrom"));
    for (const auto &[period, name] : fBudPostingPeriods())
        for (QComboBox *box : {ComboBox_Period, ComboBox_CopyFrom})
            box->addItem(name, period);
    ComboBox_Kind = new QComboBox(this);
    ComboBox_Kind->setObjectName(QStringLiteral("ComboBox_Kind"));
    ComboBox_Kind->addItems({QStringLiteral("کالا"), QStringLiteral("خدمات")});
    vFields.bindList(ComboBox_Kind, QStringLiteral("KindOfService"), 1, 0);

    QList<QPair<QString, QString>> sale{{QStringLiteral("Kind"), QStringLiteral("نوع خدمات")}}, buy = sale;
    auto *salePanel = new QGroupBox(QStringLiteral("معین فروش"), this);
    auto *buyPanel = new QGroupBox(QStringLiteral("معین خرید"), this);
    auto *saleFields = new QFormLayout, *saleCredit = new QFormLayout, *buyFields = new QFormLayout,
         *buyCredit = new QFormLayout;
    const QList<QPair<int, QString>> accounts = fBudActiveMoeins();
    for (const BudPostingAccount &account : fBudPostingAccounts()) {
        const QString column = QLatin1String(account.column);
        auto *box = new QComboBox(this);
        box->setObjectName(QStringLiteral("ComboBox_") + column);
        box->addItem(QString(), 0);
        for (const auto &[recNo, name] : accounts)
            box->addItem(name, recNo);
        vAccounts.insert(column, box);
        // A saved account no longer offered (made inactive) is kept, not dropped by the next save.
        vFields.bindLookup(box, column);
        addEditControls({box});
        const QString side = account.debit ? QStringLiteral("بدهکار") : QStringLiteral("بستانکار");
        (account.sale ? (account.debit ? saleFields : saleCredit) : (account.debit ? buyFields : buyCredit))
            ->addRow(QString::fromUtf8(account.role) + QStringLiteral(" :"), box);
        (account.sale ? sale : buy) << qMakePair(column + QStringLiteral("Name"),
                                                 side + u'|' + QString::fromUtf8(account.role));
    }
    auto *saleRow = new QHBoxLayout(salePanel);
    saleRow->addLayout(saleFields);
    saleRow->addLayout(saleCredit);
    auto *buyRow = new QHBoxLayout(buyPanel);
    buyRow->addLayout(buyFields);
    buyRow->addLayout(buyCredit);
    MyDBGrid_Sale = fListGrid(ADO_BudgetMoeinAccount, sale, this);
    MyDBGrid_Sale->setObjectName(QStringLiteral("MyDBGrid_Sale"));
    MyDBGrid_Buy = fListGrid(ADO_BudgetMoeinAccount, buy, this);
    MyDBGrid_Buy->setObjectName(QStringLiteral("MyDBGrid_Buy"));
    auto *pages = new QTabWidget(this);
    pages->addTab(MyDBGrid_Sale, QStringLiteral("معین فروش"));
    pages->addTab(MyDBGrid_Buy, QStringLiteral("معین خرید"));

    AclCopy = fAddAction("AclCopy", QStringLiteral("کپی از دوره های قبل"), [this] { AclCopyExecute(); });
    AclSelectObjects = fAddAction("AclSelectObjects", QStringLiteral("تخصیص کالا"), [this] {
        if (ADO_BudgetMoeinAccount->isEmpty()) return;
        TForm_Bud_SelectBudgetMoeinObjects objects(this);
        objects.pManageForm(
            vRecNo, BudKindOfService(ADO_BudgetMoeinAccount->value(QStringLiteral("KindOfService")).toInt()));
        fShowFormModal(objects);
    });
    AclGroups = fAddAction("AclGroups", QStringLiteral("گروه کالا"), [this] {
        if (ADO_BudgetMoeinAccount->isEmpty()) return;
        TForm_Bud_CellarKindMoein groups(this);
        groups.pManageForm(fPeriod(), vRecNo);
        fShowFormModal(groups);
    });
    auto *title = new QToolBar(this);
    title->addWidget(new QLabel(QStringLiteral("دوره استاندارد:"), this));
    title->addWidget(ComboBox_Period);
    title->addSeparator();
    title->addWidget(new QLabel(QStringLiteral("از دوره :"), this));
    title->addWidget(ComboBox_CopyFrom);
    title->addAction(AclCopy);
    title->addSeparator();
    title->addAction(AclSelectObjects);
    title->addAction(AclGroups);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclOk, AclDelete, AclEdit, AclUndo, AclNew, AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    auto *kind = new QFormLayout;
    kind->addRow(QStringLiteral("نوع خدمات :"), ComboBox_Kind);
    layout->addLayout(kind);
    auto *panels = new QHBoxLayout;
    panels->addWidget(salePanel, 2);
    panels->addWidget(buyPanel, 1);
    layout->addLayout(panels);
    layout->addWidget(pages, 1);
    layout->addWidget(toolBar);
    addEditControls({ComboBox_Kind});
    addBrowseControls({MyDBGrid_Sale, MyDBGrid_Buy, ComboBox_Period, ComboBox_CopyFrom});
    connect(AclNew, &QAction::enabledChanged, AclCopy, &QAction::setEnabled);
    connect(AclNew, &QAction::enabledChanged, AclSelectObjects, &QAction::setEnabled);
    connect(AclNew, &QAction::enabledChanged, AclGroups, &QAction::setEnabled);
    pSetRight(Verb::New, RightPostingAccounts, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, RightPostingAccounts, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, RightPostingAccounts, QStringLiteral("حذف"));
    connect(ComboBox_Period, &QComboBox::currentIndexChanged, this, [this] { pChoosePeriod(); });
    setDataSet(ADO_BudgetMoeinAccount);
    pChoosePeriod();
    resize(1200, 680);
    setWindowState(Qt::WindowMaximized);
}

TForm_Bud_BudgetMoeinAccount::~TForm_Bud_BudgetMoeinAccount()
{
    setDataSet(nullptr);
}

int TForm_Bud_BudgetMoeinAccount::fPeriod() const
{
    return ComboBox_Period->currentData().toInt();
}

void TForm_Bud_BudgetMoeinAccount::pChoosePeriod()
{
    try {
        pOpenBudPostingRows(*ADO_BudgetMoeinAccount, fAccountColumns(), fPeriod());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    AclSearchExecute();
}

void TForm_Bud_BudgetMoeinAccount::AclNewExecute()
{
    if (fPeriod() == 0) {
        pMsgEnter(QStringLiteral("دوره استاندارد"));
        return;
    }
    TFormBase::AclNewExecute();
}

void TForm_Bud_BudgetMoeinAccount::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    vRecNo = ADO_BudgetMoeinAccount->value(QStringLiteral("RecNo")).toInt();
}

void TForm_Bud_BudgetMoeinAccount::AclClearExecute()
{
    TFormBase::AclClearExecute();
    vRecNo = 0;
}

void TForm_Bud_BudgetMoeinAccount::pSave()
{
    QStringList columns{QStringLiteral("KindOfService")};
    QVariantList values{ComboBox_Kind->currentIndex() == 0 ? int(BudKindOfService::Goods)
                                                           : int(BudKindOfService::Service)};
    for (auto it = vAccounts.cbegin(); it != vAccounts.cend(); ++it) {
        columns << it.key();
        const int account = vFields.fValue(it.key()).toInt();
        values << (account > 0 ? QVariant(account) : QVariant());
    }
    vRecNo = fBudSavePostingRow(vNew ? 0 : vRecNo, fPeriod(), columns, values);
}

void TForm_Bud_BudgetMoeinAccount::pDelete()
{
    pBudDeletePostingRow(vRecNo);
}

QVariantList TForm_Bud_BudgetMoeinAccount::fSavedKey() const
{
    return {vRecNo};
}

void TForm_Bud_BudgetMoeinAccount::pReadList()
{
    pReOpenDataSet(*ADO_BudgetMoeinAccount, QStringLiteral("RecNo"));
}

void TForm_Bud_BudgetMoeinAccount::AclCopyExecute()
{
    const int source = ComboBox_CopyFrom->currentData().toInt(), target = fPeriod();
    if (source == 0 || target == 0 || source == target || fVerbDenied(Verb::New)) return;
    if (fMsgYesNo(QStringLiteral("سطرهای دوره \"%1\" با سطرهای دوره \"%2\" جایگزین شود؟")
                      .arg(ComboBox_Period->currentText(), ComboBox_CopyFrom->currentText()),
                  MsgDlgBtn::No) != mrYes)
        return;
    try {
        pBudCopyPostingRows(source, target);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    pChoosePeriod();
}

TForm_Bud_SelectBudgetMoeinObjects::TForm_Bud_SelectBudgetMoeinObjects(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Bud_SelectBudgetMoeinObjects"));
    setWindowTitle(QStringLiteral("تخصيص کالا"));
    setLayoutDirection(Qt::RightToLeft);
    ADO_Available = new DataSet(this);
    ADO_Chosen = new DataSet(this);
    const QList<QPair<QString, QString>> columns{{QStringLiteral("Code"), QStringLiteral("کد کالا")},
                                                 {QStringLiteral("Name"), QStringLiteral("عنوان کالا")},
                                                 {QStringLiteral("NameKind"), QStringLiteral("نوع کالا")}};
    MyDBGrid_Available = fListGrid(ADO_Available, columns, this);
    MyDBGrid_Available->setObjectName(QStringLiteral("MyDBGrid_Available"));
    MyDBGrid_Chosen = fListGrid(ADO_Chosen, columns, this);
    MyDBGrid_Chosen->setObjectName(QStringLiteral("MyDBGrid_Chosen"));
    for (TMyDBGrid *grid : {MyDBGrid_Available, MyDBGrid_Chosen})
        grid->SetOptions(grid->Options() | dgMultiSelect);
    AclRemoveAll = fAddAction("AclRemoveAll", QStringLiteral("حذف همه"), [this] { pMove(false, true); });
    AclRemoveChosen =
        fAddAction("AclRemoveChosen", QStringLiteral("حذف انتخاب شده ها"), [this] { pMove(false, false); });
    AclAddChosen =
        fAddAction("AclAddChosen", QStringLiteral("افزودن انتخاب شده ها"), [this] { pMove(true, false); });
    AclAddAll = fAddAction("AclAddAll", QStringLiteral("افزودن همه"), [this] { pMove(true, true); });
    AclSave = fAddAction("AclSave", QStringLiteral("تایید"), [this] { AclSaveExecute(); });
    AclRestore = fAddAction("AclRestore", QStringLiteral("لغو"), [this] { pManageForm(vRefRecNo, vKindOfService); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclSave, AclRestore, AclExit});
    auto *moves = new QToolBar(this);
    moves->addActions({AclRemoveAll, AclRemoveChosen, AclAddChosen, AclAddAll});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(moves);
    auto *row = new QHBoxLayout;
    auto *available = new QVBoxLayout, *chosen = new QVBoxLayout;
    Label_Available = new QLabel(QStringLiteral("ليست کالاها"), this);
    Label_Chosen = new QLabel(QStringLiteral("کالاهاي انتخابي"), this);
    available->addWidget(Label_Available);
    available->addWidget(MyDBGrid_Available, 1);
    chosen->addWidget(Label_Chosen);
    chosen->addWidget(MyDBGrid_Chosen, 1);
    row->addLayout(available);
    row->addLayout(chosen);
    layout->addLayout(row, 1);
    pBrowseOnly();
    resize(900, 560);
}

TForm_Bud_SelectBudgetMoeinObjects::~TForm_Bud_SelectBudgetMoeinObjects() = default;

void TForm_Bud_SelectBudgetMoeinObjects::pManageForm(int refRecNo, BudKindOfService kindOfService)
{
    vRefRecNo = refRecNo;
    vKindOfService = kindOfService;
    const QString word =
        kindOfService == BudKindOfService::Service ? QStringLiteral("خدمات") : QStringLiteral("کالا");
    setWindowTitle(QStringLiteral("تخصيص ") + word + QStringLiteral(" به گروه حساب"));
    const bool services = kindOfService == BudKindOfService::Service;
    Label_Available->setText(services ? QStringLiteral("ليست خدمات") : QStringLiteral("ليست کالاها"));
    Label_Chosen->setText(services ? QStringLiteral("خدمت های انتخابي") : QStringLiteral("کالاهاي انتخابي"));
    for (TMyDBGrid *grid : {MyDBGrid_Available, MyDBGrid_Chosen}) {
        grid->model()->setHeaderData(0, Qt::Horizontal, QString(QStringLiteral("کد ") + word));
        grid->model()->setHeaderData(1, Qt::Horizontal, QString(QStringLiteral("عنوان ") + word));
        grid->model()->setHeaderData(2, Qt::Horizontal, QString(QStringLiteral("نوع ") + word));
        grid->setColumnHidden(2, kindOfService != BudKindOfService::Goods);
    }
    vChosen.clear();
    vVersion = QVariant();
    try {
        // The row's version before what it covers: the save sends it back.
        vVersion = fRecordVersion(QStringLiteral("bud.postingrow"), {QString::number(refRecNo)});
        vChosen = fBudPostingObjects(refRecNo, kindOfService);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pRead();
}

void TForm_Bud_SelectBudgetMoeinObjects::pRead()
{
    try {
        pOpenBudPostingObjects(*ADO_Available, vKindOfService, vChosen, false);
        pOpenBudPostingObjects(*ADO_Chosen, vKindOfService, vChosen, true);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Bud_SelectBudgetMoeinObjects::pMove(bool add, bool all)
{
    DataSet *from = add ? ADO_Available : ADO_Chosen;
    TMyDBGrid *grid = add ? MyDBGrid_Available : MyDBGrid_Chosen;
    QStringList keys;
    if (all) {
        from->fetchAll();
        for (int row = 0; row < from->recordCount(); ++row)
            keys << from->valueAt(row, QStringLiteral("RecNo")).toString();
    } else {
        keys = grid->fChosenValues(QStringLiteral("RecNo"));
    }
    for (const QString &key : std::as_const(keys)) {
        if (add && !vChosen.contains(key.toInt())) vChosen << key.toInt();
        if (!add) vChosen.removeAll(key.toInt());
    }
    pRead();
}

void TForm_Bud_SelectBudgetMoeinObjects::AclSaveExecute()
{
    if (vRefRecNo == 0) return;
    try {
        pBudSavePostingObjects(vRefRecNo, vKindOfService, vChosen, vVersion);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return;
    }
    accept();
}

TForm_Bud_CellarKindMoein::TForm_Bud_CellarKindMoein(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Bud_CellarKindMoein"));
    setWindowTitle(QStringLiteral("ارتباط معين ها براساس نوع موجودي"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    ADO_Groups = new DataSet(this);
    Model = new TreeModel(this);
    TreeView = fTreeView(Model, QStringLiteral("TreeView_GroupObject"), this);
    CheckBox_All = new QCheckBox(QStringLiteral("اختصاص به تمام زیرگروه ها"), this);
    CheckBox_All->setObjectName(QStringLiteral("CheckBox_All"));
    CheckBox_NoMoein = new QCheckBox(QStringLiteral("اختصاص به زیرگروه هایی که معین ندارند"), this);
    CheckBox_NoMoein->setObjectName(QStringLiteral("CheckBox_NoMoein"));
    // One choice at most, each explained when it is ticked.
    const QList<QPair<QCheckBox *, QString>> choices{
        {CheckBox_All,
         QStringLiteral("با انتخاب این گزینه ، اگر گروه انتخابی شامل زیر گروه هایی باشد ، کد معین"
                        " برای تمامی زیر گروه ها ذخیره می شود")},
        {CheckBox_NoMoein, QStringLiteral("باانتخاب این گزینه ، اگر گروه انتخابی شامل زیر گروه هایی باشد ، کد"
                                          " معین برای تمامی زیر گروه هایی که معین ندارند ذخیره میشود!")}};
    for (const auto &[box, text] : choices)
        connect(box, &QCheckBox::clicked, this, [this, box, text](bool on) {
            if (!on) return;
            (box == CheckBox_All ? CheckBox_NoMoein : CheckBox_All)->setChecked(false);
            pMsgInfo(text);
        });
    MyDBGrid_Groups = fListGrid(ADO_Groups,
                                {{QStringLiteral("CodeGroup"), QStringLiteral("کد گروه")},
                                 {QStringLiteral("NameGroup"), QStringLiteral("عنوان گروه")}},
                                this);
    MyDBGrid_Groups->setObjectName(QStringLiteral("MyDBGrid_Groups"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclDelete, AclEdit, AclUndo, AclNew, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    auto *choiceBox = new QGroupBox(this);
    auto *choiceRow = new QHBoxLayout(choiceBox);
    choiceRow->addWidget(CheckBox_All);
    choiceRow->addWidget(CheckBox_NoMoein);
    layout->addWidget(choiceBox);
    auto *row = new QHBoxLayout;
    auto *tree = new QVBoxLayout, *covered = new QVBoxLayout;
    tree->addWidget(new QLabel(QStringLiteral("گروه بندی کالا"), this));
    tree->addWidget(TreeView, 1);
    covered->addWidget(new QLabel(QStringLiteral("گروه های سطر معین گذاری"), this));
    covered->addWidget(MyDBGrid_Groups, 1);
    row->addLayout(tree, 3);
    row->addLayout(covered, 2);
    layout->addLayout(row, 1);
    addEditControls({CheckBox_All, CheckBox_NoMoein});
    addBrowseControls({MyDBGrid_Groups});
    pSetRight(Verb::New, RightPostingAccounts, QStringLiteral("ويرايش"));
    pSetRight(Verb::Edit, RightPostingAccounts, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, RightPostingAccounts, QStringLiteral("حذف"));
    setDataSet(ADO_Groups);
    // Moving in the tree ends an entry without writing.
    connect(TreeView->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (fEditing()) AclUndoExecute();
    });
    resize(900, 600);
}

TForm_Bud_CellarKindMoein::~TForm_Bud_CellarKindMoein()
{
    setDataSet(nullptr);
}

void TForm_Bud_CellarKindMoein::pManageForm(int rnPeriod, int refRecNo)
{
    vRNPeriod = rnPeriod;
    vRefRecNo = refRecNo;
    try {
        Model->pOpen({"Tbl_Clr_DefineGroupObject", "RecNo", "NameGroup", "RNChild", {}, "", "CodeGroup"});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    TreeView->expandAll();
    if (Model->fNodeCount() == 0)
        fMsgYesNo(QStringLiteral("گروه بندی کالاهای انبار انجام نشده است"), MsgDlgBtn::Yes);
    else
        TreeView->setCurrentIndex(Model->index(0, 0));
    pBindBudPostingGroups(*ADO_Groups, refRecNo);
    pReadList();
    AclSearchExecute();
}

int TForm_Bud_CellarKindMoein::fSelectedGroup() const
{
    return Model->fKey(TreeView->currentIndex()).toInt();
}

void TForm_Bud_CellarKindMoein::pReadList()
{
    try {
        pReOpenDataSet(*ADO_Groups, QStringLiteral("RecNo"));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Bud_CellarKindMoein::AclOkExecute()
{
    const int group = fSelectedGroup();
    if (group == 0 || vRefRecNo == 0) return;
    const BudGroupCoverage coverage = CheckBox_All->isChecked() ? BudGroupCoverage::AllBottomGroups
                                      : CheckBox_NoMoein->isChecked()
                                          ? BudGroupCoverage::BottomGroupsWithoutMoein
                                          : BudGroupCoverage::Group;
    QStringList passed;
    bool stored = false;
    if (!fInTransaction([&] {
            for (const BudCoveredGroup &covered : fBudCoverGroups(vRefRecNo, group, coverage)) {
                if (covered.stored)
                    stored = true;
                else
                    passed << covered.code + u' ' + covered.name;
            }
        }))
        return;
    if (!passed.isEmpty()) pMsgFindings(passed, QStringLiteral("گروه انتخابی قبلا در دوره ثبت شده"));
    CheckBox_All->setChecked(false);
    CheckBox_NoMoein->setChecked(false);
    pReadList();
    AclSearchExecute();
    if (stored) pBalloonStatus(1);
}

void TForm_Bud_CellarKindMoein::AclUndoExecute()
{
    CheckBox_All->setChecked(false);
    CheckBox_NoMoein->setChecked(false);
    TFormBase::AclUndoExecute();
}

void TForm_Bud_CellarKindMoein::pDelete()
{
    pBudDeletePostingGroup(ADO_Groups->value(QStringLiteral("RecNo")).toInt());
}
