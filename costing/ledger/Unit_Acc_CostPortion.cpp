#include "ledger/Unit_Acc_CostPortion.h"

#include "common/Unit_Cos_Function.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "ledger/Unit_Acc_CostPortionData.h"
#include "ledger/Unit_Acc_CostPortionImport.h"
#include "posting/Unit_Acc_PostingRun.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {
// A grid of the working rows in the order they were entered: neither sorted nor filtered.
TMyDBGrid *fWorkingRowsGrid(QWidget *owner, DataSet *rows, const QList<QPair<QString, QString>> &columns,
                            const QString &name);

// The detail kinds a receiving line may name besides cost centres and activities, and their columns.
const QList<QPair<int, QString>> &fDetailColumns()
{
    static const QList<QPair<int, QString>> columns{{1, QStringLiteral("RNOther")},
                                                    {2, QStringLiteral("RNPersona")},
                                                    {3, QStringLiteral("RNCompany")},
                                                    {6, QStringLiteral("RNCredibility")},
                                                    {10, QStringLiteral("RNAsset")},
                                                    {11, QStringLiteral("RNCash")},
                                                    {12, QStringLiteral("RNSaleGroupObject")},
                                                    {13, QStringLiteral("RNSaleGroupCustomer")}};
    return columns;
}

QList<int> fDetailKinds(const QString &formal)
{
    QList<int> kinds;
    for (const auto &[kind, column] : fDetailColumns())
        if (formal.contains(QStringLiteral("{%1}").arg(kind))) kinds << kind;
    return kinds;
}

QVariantMap fCleared(const QStringList &fields)
{
    QVariantMap values;
    for (const QString &field : fields)
        values.insert(field, QVariant());
    return values;
}

QStringList fDetailFields()
{
    QStringList fields{QStringLiteral("CodeFormal"), QStringLiteral("NameFormal"),
                       QStringLiteral("RNGroupFormal"), QStringLiteral("NameGroupFormal")};
    for (const auto &[kind, column] : fDetailColumns())
        fields << column;
    return fields;
}
const QStringList CostCenterFields{QStringLiteral("RNCostCenter"), QStringLiteral("RNGroupCostFormal"),
                                   QStringLiteral("CodeCostCenter"), QStringLiteral("NameCostCenter"),
                                   QStringLiteral("NameGroupCostFormal")};
const QStringList ProjectFields{QStringLiteral("RNProject"), QStringLiteral("RNGroupProjectFormal"),
                                QStringLiteral("CodeProject"), QStringLiteral("NameProject"),
                                QStringLiteral("NameGroupProjectFormal")};
const QStringList MoeinFields{QStringLiteral("RNMoein"), QStringLiteral("CodeMoein"),
                              QStringLiteral("NameMoein"), QStringLiteral("Formal")};
const QStringList PortionFields{QStringLiteral("RecNoPortion"), QStringLiteral("NamePortion")};

// A detail account of the kinds (the chart's one list of them), picked by the user.
QVariantMap fPickFormal(QWidget *owner, const QList<int> &kinds, const QString &title)
{
    QStringList listed;
    for (int kind : kinds)
        listed << QString::number(kind);
    const QList<QVariantMap> rows = fCosPick(
        owner,
        QStringLiteral("(SELECT RecNo, Company, CodeFormal, NameFormal, StateFormal, RNGroupFormal FROM "
                       "View_Acc_ListFormal WHERE Active = 1 AND StateFormal = ANY (?::integer[])) AS T"),
        title, QStringLiteral("CodeFormal"), QStringLiteral("کد"), QStringLiteral("NameFormal"),
        QStringLiteral("عنوان"), QString(), {QStringLiteral("{%1}").arg(listed.join(u','))});
    return rows.value(0);
}

// An active Moein picked by the user, with the detail levels it asks for by name.
QVariantMap fPickMoein(QWidget *owner)
{
    TForm_MultiList list(owner);
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("CodeMoein"), QStringLiteral("کد"), QStringLiteral("100"),
                   QStringLiteral("Char"), QStringLiteral("edDigit"), QString());
    list.ColumnAdd(QStringLiteral("NameMoein"), QStringLiteral("عنوان"), QStringLiteral("250"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QString());
    list.ColumnAdd(QStringLiteral("Formals"), QStringLiteral("سطوح ارتباط"), QStringLiteral("200"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QString());
    list.FormInit(QStringLiteral("(SELECT RecNo, Company, CodeMoein, NameMoein, Formal, "
                                 "Acc.Fun_FormalsMoein(Company, RecNo) AS Formals FROM Tbl_Acc_DefineMoein "
                                 "WHERE Active = 1) AS T"),
                  QStringLiteral("ليست حسابهاي معین"), QString(), false, 0, 0, false);
    list.ConfigForm(600);
    return fCosChosenRows(list).value(0);
}
} // namespace

TForm_Acc_CostPortion::TForm_Acc_CostPortion(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Acc_CostPortion"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    vBalloonNew = 0;
    AclEdit->setVisible(false);

    AclAdd = fAddAction("AclAdd", QStringLiteral("سطر جدید"), [this] { pAddLine(); });
    AclDel = fAddAction("AclDel", QStringLiteral("حذف سطر"), [this] { pDeleteLine(); });
    AclSelect = fAddAction(
        "AclSelect", QStringLiteral("انتخاب"),
        [this] {
            const int column = MyDBGrid_Exportation->SelectedIndex();
            if (column >= ColUnit && column < ColCnt) pSelectColumn(Column(column));
        },
        QKeySequence(Qt::Key_F7));
    AclCopyColumn = fAddAction(
        "AclCopyColumn", QStringLiteral("کپی ستون"), [this] { pCopyFromPrevious(false); },
        QKeySequence(Qt::Key_F4));
    AclCopyRow = fAddAction(
        "AclCopyRow", QStringLiteral("کپی سطر"), [this] { pCopyFromPrevious(true); },
        QKeySequence(Qt::Key_F5));
    AclSelectCostCenter = fAddAction("AclSelectCostCenter", QStringLiteral("..."), [this] {
        const QVariantMap r = fPickCostCenter(this);
        if (r.isEmpty()) return;
        pSetCostCenter(r.value(QStringLiteral("recno")).toInt(),
                       r.value(QStringLiteral("codecostcenter")).toString(),
                       r.value(QStringLiteral("namecostcenter")).toString(),
                       r.value(QStringLiteral("rngroupformal")).toInt());
    });
    AclImportFromExcell = fAddAction("AclImportFromExcell", QStringLiteral("ورودی از اکسل"), [this] {
        if (vGetExcellFormal) {
            if (fMsgYesNo(QStringLiteral("دریافت فرمت پیشفرض فایل اکسل")) == mrYes) {
                const QString path =
                    fSaveFileDialog(this, QStringLiteral("فرمت پیشفرض ورودی از اکسل"),
                                    FileFilter::fWorkbook(), QString(), QStringLiteral("xlsx"));
                QString error;
                if (!path.isEmpty() && !fWriteCostPortionTemplate(path, vKind, windowTitle(), error)) {
                    pMsgError(QStringLiteral("خطا در ایجاد فایل قالب"));
                    return;
                }
            }
            vGetExcellFormal = false;
        }
        const QString path = fOpenFileDialog(this, QStringLiteral("ورودی از اکسل"), FileFilter::fWorkbook());
        if (!path.isEmpty()) pImportWorkbook(path);
    });
    AclShowDocument = fAddAction("AclShowDocument", QStringLiteral("مشاهده سند"), [this] {
        if (!ADO_CostPortion.isEmpty())
            pShowPostedVoucher(ADO_CostPortion.value(QStringLiteral("AdvertNo")).toInt(), this);
    });
    QAction *selectAll = fAddAction(
        "AclSelectAll", QStringLiteral("انتخاب همه"), [this] { pTickMoeins(true, true); },
        QKeySequence(Qt::CTRL | Qt::Key_A));

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclDelete, AclUndo, AclNew, AclImportFromExcell, AclFirst, AclBack, AclNext,
                         AclLast, AclExit});

    // The header.
    auto *header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("مرکز مسئولیت :"), this), 0, 0);
    MyEdit_CodeCostCenter = new TMyEdit(this);
    MyEdit_CodeCostCenter->setObjectName(QStringLiteral("MyEdit_CodeCostCenter"));
    MyEdit_CodeCostCenter->setReadOnly(true);
    MyEdit_CodeCostCenter->setMaximumWidth(120);
    header->addWidget(MyEdit_CodeCostCenter, 0, 1);
    auto *pick = new QToolButton(this);
    pick->setDefaultAction(AclSelectCostCenter);
    header->addWidget(pick, 0, 2);
    Label_NameCostCenter = new QLabel(this);
    Label_NameCostCenter->setObjectName(QStringLiteral("Label_NameCostCenter"));
    header->addWidget(Label_NameCostCenter, 0, 3);
    header->addWidget(new QLabel(QStringLiteral("از تاریخ :"), this), 0, 4);
    MyEdit_StartDate = new TMyEdit(this);
    MyEdit_EndDate = new TMyEdit(this);
    pPortionDateBox(MyEdit_StartDate, "MyEdit_StartDate");
    pPortionDateBox(MyEdit_EndDate, "MyEdit_EndDate");
    header->addWidget(MyEdit_StartDate, 0, 5);
    header->addWidget(new QLabel(QStringLiteral("تا تاریخ :"), this), 0, 6);
    header->addWidget(MyEdit_EndDate, 0, 7);
    header->addWidget(new QLabel(QStringLiteral("شرح :"), this), 1, 0);
    MyEdit_Des = new TMyEdit(this);
    MyEdit_Des->setObjectName(QStringLiteral("MyEdit_Des"));
    MyEdit_Des->setMaxLength(500);
    header->addWidget(MyEdit_Des, 1, 1, 1, 5);
    Label_Arm = new QLabel(QStringLiteral("شعبه :"), this);
    header->addWidget(Label_Arm, 1, 6);
    DBLookup_Arm = new QComboBox(this);
    DBLookup_Arm->setObjectName(QStringLiteral("DBLookup_Arm"));
    pFillAllocationArms(DBLookup_Arm, false);
    header->addWidget(DBLookup_Arm, 1, 7);
    Label_Arm->setVisible(DBLookup_Arm->count() > 0);
    DBLookup_Arm->setVisible(DBLookup_Arm->count() > 0);

    // The method panels only explain; every allocation is one pass, a step-down order one after another.
    auto *methods = new QHBoxLayout;
    const QList<QPair<QString, QString>> panels{
        {QStringLiteral("روش مستقيم"),
         QStringLiteral("هزينه دواير خدماتي تنها به دواير توليدي تخصيص مي يابد")},
        {QStringLiteral("روش يکطرفه يا پلکاني"),
         QStringLiteral(
             "اولويت تخصيص دواير خدماتي که بيشترين ميزان سرويس و يا بيشترين مبلغ هزينه را دارد به "
             "دواير خدماتي و دواير توليدي ديگر تخصيص مي يابد و به ترتيب حذف مي شود و در تخصيص هزينه "
             "دواير خدماتي بعدي هزينه اي دريافت نمي کند")},
        {QStringLiteral("روش دوطرفه يا رياضي"),
         QStringLiteral(
             "هزينه دواير خدماتي به دواير خدماتي و دواير توليدي تخصيص مي يابد و دواير خدماتي که به "
             "ساير دواير سهم مي دهند در تخصيص هزينه دواير خدماتي بعدي هزينه دريافت مي کنند")}};
    for (const auto &[caption, text] : panels) {
        auto *button = new QPushButton(caption, this);
        button->setFlat(true);
        // Enter in a grid never presses a button of the window.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [text] { pMsgInfo(text); });
        methods->addWidget(button);
        vMethodPanels << button;
    }
    methods->addStretch();

    // The giving units and accounts.
    MyDBGrid_Formals = fWorkingGrid(this, &ADO_Formals, CostSharingRows::Formals,
                                    {{QStringLiteral("IsSelected"), QStringLiteral("انتخاب")},
                                     {QStringLiteral("CodeFormal"), QStringLiteral("کد")},
                                     {QStringLiteral("NameFormal"), QStringLiteral("عنوان")}},
                                    QStringLiteral("MyDBGrid_Formals"));
    MyDBGrid_Moeins = fWorkingGrid(this, &ADO_Moeins, CostSharingRows::Moeins,
                                   {{QStringLiteral("IsSelected"), QStringLiteral("انتخاب")},
                                    {QStringLiteral("CodeMoein"), QStringLiteral("کد معين")},
                                    {QStringLiteral("NameMoein"), QStringLiteral("عنوان معين")}},
                                   QStringLiteral("MyDBGrid_Moeins"));
    connect(MyDBGrid_Formals, &QAbstractItemView::doubleClicked, this, [this] {
        if (fEditing() && !ADO_Formals.isEmpty())
            pTickFormal(ADO_Formals.value(QStringLiteral("IsSelected")).toInt() != 1);
    });
    connect(MyDBGrid_Moeins, &QAbstractItemView::doubleClicked, this, [this] {
        if (fEditing() && !ADO_Moeins.isEmpty())
            pTickMoeins(ADO_Moeins.value(QStringLiteral("IsSelected")).toInt() != 1, false);
    });
    auto *giving = new QGroupBox(this);
    auto *givingLayout = new QVBoxLayout(giving);
    Label_ListFormal = new QLabel(giving);
    givingLayout->addWidget(Label_ListFormal);
    givingLayout->addWidget(MyDBGrid_Formals);
    auto *moeinBox = new QGroupBox(QStringLiteral("ليست معين هاي سود و زياني"), this);
    auto *moeinLayout = new QVBoxLayout(moeinBox);
    moeinLayout->addWidget(MyDBGrid_Moeins);
    auto *moeinButtons = new QHBoxLayout;
    auto *tick = new QPushButton(QStringLiteral("انتخاب"), moeinBox);
    auto *untick = new QPushButton(QStringLiteral("لغو انتخاب"), moeinBox);
    tick->setAutoDefault(false);
    untick->setAutoDefault(false);
    auto *all = new QToolButton(moeinBox);
    all->setDefaultAction(selectAll);
    connect(tick, &QPushButton::clicked, this, [this] { pTickMoeins(true, false); });
    connect(untick, &QPushButton::clicked, this, [this] { pTickMoeins(false, false); });
    moeinButtons->addWidget(tick);
    moeinButtons->addWidget(untick);
    moeinButtons->addWidget(all);
    moeinButtons->addStretch();
    moeinLayout->addLayout(moeinButtons);
    auto *lists = new QHBoxLayout;
    lists->addWidget(giving, 1);
    lists->addWidget(moeinBox, 1);

    // The receiving lines.
    // The lines keep the order they were entered in: the last takes the rounding's rest.
    MyDBGrid_Exportation =
        fWorkingGrid(this, &ADO_Exportation, CostSharingRows::Lines,
                     {{QStringLiteral("ProjectOrCostCenterCode"), QString()},
                      {QStringLiteral("CodeMoein"), QStringLiteral("کد معين")},
                      {QStringLiteral("CodeFormal"), QStringLiteral("کد تفضيلي")},
                      {QStringLiteral("CodeCostCenter"), QStringLiteral("کد مرکز مسئوليت")},
                      {QStringLiteral("CodeProject"), QStringLiteral("کد فعالیت")},
                      {QStringLiteral("NamePortion"), QStringLiteral("محرک بها")},
                      {QStringLiteral("Cnt"), QStringLiteral("نسبت سهم")}},
                     QStringLiteral("MyDBGrid_Exportation"));
    ADO_Exportation.setUniqueTable(QStringLiteral("Tbl_Acc_CostSharingIssueTemp"));
    // The grid's own column (not the data set's field number) tells the picker.
    connect(MyDBGrid_Exportation, &QAbstractItemView::doubleClicked, this, [this] {
        const int column = MyDBGrid_Exportation->SelectedIndex();
        if (column >= ColUnit && column < ColCnt) pSelectColumn(Column(column));
    });
    connect(&ADO_Exportation, &DataSet::currentChanged, this, [this] { pShowLine(); });
    auto *receiving = new QGroupBox(this);
    auto *receivingLayout = new QVBoxLayout(receiving);
    Label_Receiving = new QLabel(QStringLiteral("دواير سهم گيرنده :"), receiving);
    auto *lineBar = new QToolBar(receiving);
    lineBar->addActions({AclAdd, AclDel, AclSelect, AclCopyColumn, AclCopyRow});
    auto *receivingTop = new QHBoxLayout;
    receivingTop->addWidget(Label_Receiving);
    receivingTop->addWidget(lineBar);
    receivingTop->addStretch();
    Label_SumCnt = new QLabel(receiving);
    Label_SumCnt->setObjectName(QStringLiteral("Label_SumCnt"));
    receivingTop->addWidget(Label_SumCnt);
    receivingLayout->addLayout(receivingTop);
    receivingLayout->addWidget(MyDBGrid_Exportation);
    Label_Names = new QLabel(receiving);
    Label_Names->setObjectName(QStringLiteral("Label_Names"));
    Label_Names->setWordWrap(true);
    receivingLayout->addWidget(Label_Names);

    auto *entry = new QWidget(this);
    auto *entryLayout = new QVBoxLayout(entry);
    entryLayout->addLayout(header);
    entryLayout->addLayout(methods);
    MyDBGrid_Formals->setMinimumHeight(130);
    MyDBGrid_Moeins->setMinimumHeight(100);
    entryLayout->addLayout(lists, 2);
    entryLayout->addWidget(receiving, 3);

    QToolButton *show = nullptr;
    PageControl = fAllocationTabs(this, entry, &ADO_CostPortion, AclShowDocument,
                                  QStringLiteral("CodeCostCenter"), &MyDBGrid_CostPortion, &show);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl);

    addEditControls({MyEdit_Des, MyEdit_StartDate, MyEdit_EndDate, DBLookup_Arm, pick, tick, untick, all});
    addBrowseControls({MyDBGrid_CostPortion, show});
    for (QAction *action : {AclAdd, AclDel, AclSelect, AclCopyColumn, AclCopyRow, AclSelectCostCenter,
                            AclImportFromExcell, selectAll})
        action->setEnabled(false);
    connect(AclOk, &QAction::changed, this, [this, selectAll] {
        const bool editing = AclOk->isEnabled();
        for (QAction *action : {AclAdd, AclDel, AclSelect, AclCopyColumn, AclCopyRow, AclSelectCostCenter,
                                AclImportFromExcell, selectAll})
            action->setEnabled(editing);
        pCosEditableColumns(MyDBGrid_Exportation, {QStringLiteral("Cnt")}, editing);
    });
    connect(MyDBGrid_Exportation->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this] { pShowLine(); });
    pCosEditableColumns(MyDBGrid_Exportation, {QStringLiteral("Cnt")}, false);
    resize(1200, 700);
    pApplyKind();
}

TForm_Acc_CostPortion::~TForm_Acc_CostPortion()
{
    setDataSet(nullptr);
}

void TForm_Acc_CostPortion::pSetKind(int kind)
{
    if (kind != 0 && kind != 1) return;
    if (kind == vKind && ADO_CostPortion.isOpen()) return;
    if (fEditing()) AclUndo->trigger();
    vKind = kind;
    pApplyKind();
}

QString TForm_Acc_CostPortion::fUnitCaption() const
{
    return vKind == 0 ? QStringLiteral("کد مرکز هزینه") : QStringLiteral("کد فعالیت");
}

// The layout, rights and list of the mode; the window then shows the mode's current allocation.
void TForm_Acc_CostPortion::pApplyKind()
{
    const bool centres = vKind == 0;
    setWindowTitle(centres ? QStringLiteral("تسهيم مرکز هزینه") : QStringLiteral("تسهيم فعالیت"));
    pSetRight(Verb::New, centres ? RightIssueCentres : RightIssueActivities, QStringLiteral("ايجاد"));
    pSetRight(Verb::Delete, centres ? RightDeleteCentres : RightDeleteActivities, QStringLiteral("حذف"));
    for (QPushButton *panel : vMethodPanels)
        panel->setVisible(centres);
    Label_Receiving->setVisible(centres);
    Label_ListFormal->setText(centres ? QStringLiteral("مراکز هزينه") : QStringLiteral("ليست فعالیت ها"));
    TDBGridColumns &columns = MyDBGrid_Exportation->Columns();
    columns.Items(ColUnit)->Title().SetCaption(fUnitCaption());
    columns.Items(ColCostCenter)->SetVisible(!centres);
    columns.Items(ColProject)->SetVisible(centres);
    setDataSet(nullptr);
    pOpenAccCostPortions(ADO_CostPortion, fState());
    ADO_CostPortion.last();
    setDataSet(&ADO_CostPortion);
    AclSearchExecute();
}

void TForm_Acc_CostPortion::AclClearExecute()
{
    vRNCostCenter = 0;
    vRNGroupCostFormal = 0;
    MyEdit_CodeCostCenter->clear();
    Label_NameCostCenter->clear();
    MyEdit_Des->setText(QStringLiteral("سند تسهیم ") + Label_ListFormal->text());
    MyEdit_StartDate->setText(Session.FiscalYearStart);
    MyEdit_EndDate->setText(Session.FiscalYearEnd);
    if (DBLookup_Arm->count() > 0) DBLookup_Arm->setCurrentIndex(0);
    pTempManager(0, QStringLiteral("{DelTemp}"));
}

void TForm_Acc_CostPortion::AclFetchExecute()
{
    if (ADO_CostPortion.isEmpty()) {
        AclClearExecute();
        return;
    }
    // A voucher emptied in the voucher window no longer stands for the allocation; it is shown all the same.
    if (!ADO_CostPortion.value(QStringLiteral("HasLines")).toBool())
        pMsgError(QStringLiteral("کد واسطه قابل پشتيباني نمي باشد ."));
    vRNCostCenter = ADO_CostPortion.value(QStringLiteral("RNCostCenter")).toInt();
    vRNGroupCostFormal = ADO_CostPortion.value(QStringLiteral("RNGroupCostFormal")).toInt();
    MyEdit_CodeCostCenter->setText(ADO_CostPortion.asString(QStringLiteral("CodeCostCenter")));
    Label_NameCostCenter->setText(ADO_CostPortion.asString(QStringLiteral("NameCostCenter")));
    MyEdit_Des->setText(ADO_CostPortion.asString(QStringLiteral("Des")));
    MyEdit_StartDate->setText(ADO_CostPortion.asString(QStringLiteral("SDate")));
    MyEdit_EndDate->setText(ADO_CostPortion.asString(QStringLiteral("EDate")));
    const int arm = DBLookup_Arm->findData(ADO_CostPortion.value(QStringLiteral("RNArm")).toInt());
    if (arm >= 0) DBLookup_Arm->setCurrentIndex(arm);
    pTempManager(ADO_CostPortion.value(QStringLiteral("RecNo")).toInt(), QStringLiteral("{DelTemp}{Fetch}"));
}

void TForm_Acc_CostPortion::AclNewExecute()
{
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    PageControl->setCurrentIndex(0);
    pAddLine();
}

void TForm_Acc_CostPortion::pTempManager(int recNo, const QString &operation)
{
    pAccCostSharingTempManager(recNo, operation);
    pReopenWorkingRows();
}

void TForm_Acc_CostPortion::pReopenWorkingRows()
{
    pReopenKeepingRow({&ADO_Formals, &ADO_Moeins, &ADO_Exportation});
    pShowLine();
}

void TForm_Acc_CostPortion::pSetCostCenter(int recNo, const QString &code, const QString &name, int group)
{
    vRNCostCenter = recNo;
    vRNGroupCostFormal = group;
    MyEdit_CodeCostCenter->setText(code);
    Label_NameCostCenter->setText(name);
    if (!fEditing()) return;
    pRefillFormals();
    if (vKind == 0 && !name.isEmpty()) pRefillMoeins();
}

void TForm_Acc_CostPortion::pRefillFormals()
{
    pAccSelectGivingUnits(vRNCostCenter, vRNGroupCostFormal, fState());
    pReopenWorkingRows();
}

void TForm_Acc_CostPortion::pRefillMoeins()
{
    pAccSelectMoeins(vRNCostCenter, fState());
    pReopenWorkingRows();
}

void TForm_Acc_CostPortion::pTickFormal(bool selected)
{
    if (!fEditing() || ADO_Formals.isEmpty()) return;
    pAccTickFormal(ADO_Formals.value(QStringLiteral("AutoNumber")), selected);
    pRefillMoeins();
}

void TForm_Acc_CostPortion::pTickMoeins(bool selected, bool all)
{
    if (!fEditing() || ADO_Moeins.isEmpty()) return;
    pAccTickMoeins(ADO_Moeins.value(QStringLiteral("AutoNumber")), selected, all);
    pReopenWorkingRows();
}

// A new line takes the driver of the first line, which the lines share.
void TForm_Acc_CostPortion::pAddLine()
{
    if (!fEditing()) return;
    ADO_Exportation.checkBrowseMode();
    pAccAddReceivingLine();
    pReopenWorkingRows();
    MyDBGrid_Exportation->SetSelectedIndex(ColUnit);
    ADO_Exportation.last();
}

void TForm_Acc_CostPortion::pDeleteLine()
{
    if (!fEditing() || ADO_Exportation.isEmpty()) return;
    ADO_Exportation.checkBrowseMode();
    pAccDeleteReceivingLine(ADO_Exportation.value(QStringLiteral("AutoNumber")));
    pReopenWorkingRows();
}

void TForm_Acc_CostPortion::pUpdateLine(const QVariantMap &values)
{
    if (ADO_Exportation.isEmpty() || values.isEmpty()) return;
    ADO_Exportation.checkBrowseMode();
    pAccUpdateReceivingLine(ADO_Exportation.value(QStringLiteral("AutoNumber")), values);
    pReopenWorkingRows();
}

bool TForm_Acc_CostPortion::fColumnEditable(Column column) const
{
    const QString formal = ADO_Exportation.asString(QStringLiteral("Formal"));
    const bool moein = !ADO_Exportation.value(QStringLiteral("RNMoein")).isNull();
    switch (column) {
    case ColUnit:
    case ColCnt:
        return true;
    case ColMoein:
        return !ADO_Exportation.value(QStringLiteral("ProjectOrCostCenterRecNo")).isNull();
    case ColFormal:
        return moein && !fDetailKinds(formal).isEmpty();
    case ColCostCenter:
        return moein && vKind == 1 && formal.contains(QStringLiteral("{4}"));
    case ColProject:
        return moein && vKind == 0 && formal.contains(QStringLiteral("{5}"));
    case ColPortion:
        return ADO_Exportation.recordCount() < 2;
    }
    return false;
}

void TForm_Acc_CostPortion::pSelectColumn(Column column)
{
    if (!fEditing() || ADO_Exportation.isEmpty() || !fColumnEditable(column)) return;
    QVariantMap row;
    switch (column) {
    case ColUnit:
        row = fPickFormal(this, {vKind == 0 ? 4 : 5},
                          vKind == 0 ? QStringLiteral("لیست مراکز مسئولیت") : QStringLiteral("لیست فعالیت"));
        break;
    case ColMoein:
        row = fPickMoein(this);
        break;
    case ColFormal:
        row = fPickFormal(this, fDetailKinds(ADO_Exportation.asString(QStringLiteral("Formal"))),
                          QStringLiteral("لیست تفضیلی"));
        break;
    case ColCostCenter:
        row = fPickFormal(this, {4}, QStringLiteral("لیست مراکز مسئولیت"));
        break;
    case ColProject:
        row = fPickFormal(this, {5}, QStringLiteral("لیست فعالیت"));
        break;
    case ColPortion: {
        const QList<QVariantMap> rows =
            fCosPick(this, QStringLiteral("Tbl_Acc_DefinePortion"), QStringLiteral("لیست محرک بها"),
                     QStringLiteral("Name_Portion"), QStringLiteral("عنوان"), QStringLiteral("RecNo"),
                     QStringLiteral("کد"), QStringLiteral(" And RecNo > 0 "));
        row = rows.value(0);
        break;
    }
    case ColCnt:
        return;
    }
    if (!row.isEmpty()) pFillLine(column, row);
}

// A pick fills its columns; a Moein that asks for fewer levels empties the columns it no longer asks for.
void TForm_Acc_CostPortion::pFillLine(Column column, const QVariantMap &row)
{
    const auto get = [&row](const char *field) { return row.value(QLatin1String(field)); };
    QVariantMap values;
    switch (column) {
    case ColUnit:
        values = {{QStringLiteral("ProjectOrCostCenterRecNo"), get("recno")},
                  {QStringLiteral("ProjectOrCostCenterCode"), get("codeformal")},
                  {QStringLiteral("ProjectOrCostCenterName"), get("nameformal")},
                  {QStringLiteral("ProjectOrCostCenterRNGroupFromal"), get("rngroupformal")},
                  {vKind == 0 ? QStringLiteral("RNCostCenter") : QStringLiteral("RNProject"), get("recno")}};
        break;
    case ColMoein: {
        const QString formal = get("formal").toString();
        values = {{QStringLiteral("RNMoein"), get("recno")},
                  {QStringLiteral("CodeMoein"), get("codemoein")},
                  {QStringLiteral("NameMoein"), get("namemoein")},
                  {QStringLiteral("Formal"), formal}};
        if (fDetailKinds(formal).isEmpty()) values.insert(fCleared(fDetailFields()));
        if (vKind == 1 && !formal.contains(QStringLiteral("{4}"))) values.insert(fCleared(CostCenterFields));
        if (vKind == 0 && !formal.contains(QStringLiteral("{5}"))) values.insert(fCleared(ProjectFields));
        break;
    }
    case ColFormal: {
        values = fCleared(fDetailFields());
        const int kind = get("stateformal").toInt();
        for (const auto &[k, field] : fDetailColumns())
            if (k == kind) values.insert(field, get("recno"));
        values.insert(QStringLiteral("CodeFormal"), get("codeformal"));
        values.insert(QStringLiteral("NameFormal"), get("nameformal"));
        values.insert(QStringLiteral("RNGroupFormal"), get("rngroupformal"));
        break;
    }
    case ColCostCenter:
        values = {{QStringLiteral("RNCostCenter"), get("recno")},
                  {QStringLiteral("RNGroupCostFormal"), get("rngroupformal")},
                  {QStringLiteral("CodeCostCenter"), get("codeformal")},
                  {QStringLiteral("NameCostCenter"), get("nameformal")}};
        break;
    case ColProject:
        values = {{QStringLiteral("RNProject"), get("recno")},
                  {QStringLiteral("RNGroupProjectFormal"), get("rngroupformal")},
                  {QStringLiteral("CodeProject"), get("codeformal")},
                  {QStringLiteral("NameProject"), get("nameformal")}};
        break;
    case ColPortion:
        values = {{QStringLiteral("RecNoPortion"), get("recno")},
                  {QStringLiteral("NamePortion"), get("name_portion")}};
        break;
    case ColCnt:
        values = {{QStringLiteral("Cnt"), get("cnt")}};
        break;
    }
    pUpdateLine(values);
}

// F4 copies the current column's group of fields from the line before, F5 every group.
void TForm_Acc_CostPortion::pCopyFromPrevious(bool wholeRow)
{
    if (!fEditing() || ADO_Exportation.recordCount() < 2) return;
    ADO_Exportation.checkBrowseMode();
    const int row = ADO_Exportation.recNo();
    const int from = std::max(1, row - 1) - 1;
    QList<QStringList> groups{MoeinFields,   fDetailFields(), CostCenterFields,
                              ProjectFields, PortionFields,   {QStringLiteral("Cnt")}};
    QStringList fields;
    if (wholeRow) {
        for (const QStringList &group : groups)
            fields << group;
    } else {
        const int column = MyDBGrid_Exportation->SelectedIndex();
        if (column < ColMoein || column > ColCnt) return;
        fields = groups.at(column - ColMoein);
    }
    QVariantMap values;
    for (const QString &field : fields)
        values.insert(field, ADO_Exportation.valueAt(from, field));
    pUpdateLine(values);
}

double TForm_Acc_CostPortion::fShareSum() const
{
    double sum = 0;
    for (int i = 0; i < ADO_Exportation.recordCount(); ++i)
        sum += ADO_Exportation.valueAt(i, QStringLiteral("Cnt")).toDouble();
    return sum;
}

void TForm_Acc_CostPortion::pShowLine()
{
    Label_SumCnt->setText(QStringLiteral("جمع نسبت تسهیم: ") + QString::number(fShareSum(), 'f', 2));
    if (ADO_Exportation.isEmpty()) {
        Label_Names->clear();
        return;
    }
    QStringList names;
    for (const char *field : {"ProjectOrCostCenterName", "NameMoein", "NameFormal", "NameCostCenter",
                              "NameProject", "NamePortion"}) {
        const QString name = ADO_Exportation.asString(QLatin1String(field));
        if (!name.isEmpty()) names << name;
    }
    Label_Names->setText(names.join(QStringLiteral(" / ")));
}

// Each line asks for what its columns require; the first failing one is shown.
bool TForm_Acc_CostPortion::fLineError()
{
    for (int i = 0; i < ADO_Exportation.recordCount(); ++i) {
        ADO_Exportation.setRecNo(i + 1);
        QString missing;
        int column = ColUnit;
        if (ADO_Exportation.asString(QStringLiteral("ProjectOrCostCenterName")).isEmpty()) {
            missing = fUnitCaption();
        } else if (ADO_Exportation.asString(QStringLiteral("NameMoein")).isEmpty()) {
            missing = QStringLiteral("کد معین");
            column = ColMoein;
        } else if (fColumnEditable(ColFormal) &&
                   ADO_Exportation.asString(QStringLiteral("NameFormal")).isEmpty()) {
            missing = QStringLiteral("کد تفضیلی");
            column = ColFormal;
        } else if (fColumnEditable(ColCostCenter) &&
                   ADO_Exportation.asString(QStringLiteral("NameCostCenter")).isEmpty()) {
            missing = QStringLiteral("کد مرکز مسئولیت");
            column = ColCostCenter;
        } else if (fColumnEditable(ColProject) &&
                   ADO_Exportation.asString(QStringLiteral("NameProject")).isEmpty()) {
            missing = QStringLiteral("کد فعالیت");
            column = ColProject;
        } else if (ADO_Exportation.asString(QStringLiteral("NamePortion")).isEmpty()) {
            missing = QStringLiteral("کد محرک بها");
            column = ColPortion;
        }
        if (missing.isEmpty()) continue;
        pMsgEnter(missing);
        MyDBGrid_Exportation->SetSelectedIndex(column);
        return true;
    }
    return false;
}

bool TForm_Acc_CostPortion::fErrorInsert()
{
    ADO_Exportation.checkBrowseMode();
    PageControl->setCurrentIndex(0);
    const auto fail = [](const QString &text, QWidget *focus) {
        pMsgError(text);
        if (focus) focus->setFocus();
        return true;
    };
    if (Label_NameCostCenter->text().isEmpty())
        return fail(QStringLiteral("مرکز مسئولیت را وارد کنید."), MyEdit_CodeCostCenter);
    if (MyEdit_Des->text().trimmed().isEmpty()) return fail(QStringLiteral("شرح را وارد کنيد."), MyEdit_Des);
    if (fPortionPeriodError(MyEdit_StartDate, MyEdit_EndDate)) return true;
    const auto anyTicked = [](const DataSet &rows) {
        for (int i = 0; i < rows.recordCount(); ++i)
            if (rows.valueAt(i, QStringLiteral("IsSelected")).toInt() == 1) return true;
        return false;
    };
    if (!anyTicked(ADO_Formals))
        return fail(vKind == 1 ? QStringLiteral("فعالیت مورد نظر را مشخص کنيد.")
                               : QStringLiteral("مرکز مسئولیت مورد نظر را انتخاب کنيد."),
                    MyDBGrid_Formals);
    if (!anyTicked(ADO_Moeins))
        return fail(QStringLiteral("معین های مورد نظر را انتخاب کنید."), MyDBGrid_Moeins);
    if (fLineError()) return true;
    if (std::abs(fShareSum() - 100) > 1e-9)
        return fail(QStringLiteral("مجموع نسبت های تسهیم باید برابر 100 باشد!"), MyDBGrid_Exportation);
    return false;
}

void TForm_Acc_CostPortion::pSave()
{
    RatioPortion portion;
    portion.startDate = MyEdit_StartDate->text();
    portion.endDate = MyEdit_EndDate->text();
    portion.des = MyEdit_Des->text().trimmed();
    portion.costCenter = vRNCostCenter;
    portion.groupFormal = vRNGroupCostFormal;
    portion.state = fState();
    portion.arm = DBLookup_Arm->count() > 0 ? DBLookup_Arm->currentData().toInt() : 0;
    const IssuedPortion issued = fIssuePortion([&] { return fAccIssueRatioPortion(portion); });
    vSavedRecNo = issued.RecNo;
    vAdvertNo = issued.AdvertNo;
    vState = issued.State;
}

void TForm_Acc_CostPortion::pDone(Verb verb)
{
    if (verb == Verb::Delete) return;
    if (vState == 1)
        pMsgInfo(QStringLiteral("سند حسابداری با شماره عطف: %1 با وضعیت یادداشت صادر شد.").arg(vAdvertNo));
    else
        pMsgInfo(QStringLiteral("سند حسابداري با شماره عطف: %1 صادر شد").arg(vAdvertNo));
    pControlUsers(this, TOperationType::OpInsert, vSavedRecNo, QString::number(vSavedRecNo),
                  MyEdit_Des->text(), windowTitle());
}

QVariantList TForm_Acc_CostPortion::fSavedKey() const
{
    return {vSavedRecNo};
}

void TForm_Acc_CostPortion::pDelete()
{
    pDeleteIssuedPortion(ADO_CostPortion.value(QStringLiteral("RecNo")).toInt());
}

void TForm_Acc_CostPortion::pImportWorkbook(const QString &path)
{
    if (!fEditing()) return;
    ADO_Exportation.checkBrowseMode();
    // An empty line the window started with gives way to the workbook's lines.
    pAccDeleteEmptyReceivingLines();
    const CostPortionImport outcome = fImportCostPortionLines(path, vKind);
    pReopenWorkingRows();
    pTellCostPortionImport(outcome);
}

QVariantMap fPickCostCenter(QWidget *owner)
{
    return fCosPick(
               owner,
               QStringLiteral("(SELECT RecNo, Company, CodeCostCenter, NameCostCenter, RNGroupFormal FROM "
                              "Tbl_Acc_DefineCostCenter WHERE Active = 1) AS T"),
               QStringLiteral("لیست مراکز مسئولیت"), QStringLiteral("CodeCostCenter"),
               QStringLiteral("کد مراکز"), QStringLiteral("NameCostCenter"), QStringLiteral("عنوان"))
        .value(0);
}

void pPortionDateBox(TMyEdit *date, const char *name)
{
    date->setObjectName(QLatin1String(name));
    date->SetEditMode(edShamsiDate);
    date->SetDateMode(dmYear4Digit);
    date->setInputMask(QStringLiteral("9999/99/99;_"));
    date->setMaximumWidth(110);
}

bool fPortionPeriodError(TMyEdit *start, TMyEdit *end)
{
    QString error;
    TMyEdit *focus = start;
    if (!start->CheckDate()) {
        error = QStringLiteral("تاریخ ورودی اشتباه می باشد");
    } else if (!end->CheckDate()) {
        error = QStringLiteral("تاریخ وردی اشتباه می باشد");
        focus = end;
    } else if (start->text() < Session.FiscalYearStart || end->text() > Session.FiscalYearEnd) {
        error = QStringLiteral("بازه تاریخی در سال مالی نمی باشد.");
    } else {
        return false;
    }
    pMsgError(error);
    focus->setFocus();
    return true;
}

// The voucher is taken back first; a refusal keeps both and is told.
void pDeleteIssuedPortion(int recNo)
{
    const PortionDeleteOutcome outcome = fAccDeleteCostPortion(recNo);
    if (!outcome.answered) throw ActionAborted();
    if (outcome.deleted) return;
    const QString &message = outcome.message;
    pMsgError(message.isEmpty() ? QStringLiteral("امکان حذف سند به دلیل تایید وجود ندارد.") : message);
    throw ActionAborted();
}

IssuedPortion fIssuePortion(const std::function<IssuedPortion()> &issue)
{
    try {
        return issue();
    } catch (const SqlError &error) {
        pShowPostingRefusal(error);
        throw ActionAborted();
    }
}

TMyDBGrid *fWorkingGrid(QWidget *owner, DataSet *rows, const QString &select,
                        const QList<QPair<QString, QString>> &columns, const QString &name)
{
    pSetAccWorkingRows(*rows, select);
    return fWorkingRowsGrid(owner, rows, columns, name);
}

TMyDBGrid *fWorkingGrid(QWidget *owner, DataSet *rows, CostSharingRows which,
                        const QList<QPair<QString, QString>> &columns, const QString &name)
{
    pSetAccCostSharingRows(*rows, which);
    return fWorkingRowsGrid(owner, rows, columns, name);
}

namespace {
TMyDBGrid *fWorkingRowsGrid(QWidget *owner, DataSet *rows, const QList<QPair<QString, QString>> &columns,
                            const QString &name)
{
    TMyDBGrid *grid = fListGrid(rows, columns, owner);
    grid->setObjectName(name);
    grid->SetUseSort(false);
    grid->SetShowFilterBar(false);
    return grid;
}
} // namespace

void pReopenKeepingRow(const QList<DataSet *> &lists)
{
    for (DataSet *rows : lists) {
        const int at = rows->recNo();
        rows->close();
        rows->open();
        if (at > 0 && at <= rows->recordCount()) rows->setRecNo(at);
    }
}

QTabWidget *fAllocationTabs(TFormBase *form, QWidget *entry, DataSet *list, QAction *show,
                            const QString &centreField, TMyDBGrid **grid, QToolButton **showButton)
{
    *grid = fListGrid(list,
                      {{QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
                       {QStringLiteral("AdvertNo"), QStringLiteral("شماره عطف")},
                       {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ سند")},
                       {centreField, QStringLiteral("کد مرکز")},
                       {QStringLiteral("Des"), QStringLiteral("شرح")}},
                      form);
    (*grid)->setObjectName(QStringLiteral("MyDBGrid_CostPortion"));
    auto *listPage = new QWidget(form);
    auto *listLayout = new QVBoxLayout(listPage);
    *showButton = new QToolButton(listPage);
    (*showButton)->setDefaultAction(show);
    listLayout->addWidget(*showButton, 0, Qt::AlignLeft);
    listLayout->addWidget(*grid);
    auto *tabs = new QTabWidget(form);
    tabs->addTab(entry, QStringLiteral("ورود اطلاعات"));
    tabs->addTab(listPage, QStringLiteral("ليست اسناد"));
    QObject::connect(*grid, &QAbstractItemView::doubleClicked, form, [form, tabs] {
        if (!form->fEditing()) tabs->setCurrentIndex(0);
    });
    return tabs;
}

void pFillAllocationArms(QComboBox *box, bool usersOnly)
{
    box->clear();
    for (const auto &[recNo, name] : fAccAllocationArms(usersOnly))
        box->addItem(name, recNo);
    if (box->count() > 0) box->setCurrentIndex(0);
}

bool fAllocationArmError(const QComboBox *box)
{
    return DM_Main().fErrorArm(box->currentIndex() >= 0 ? box->currentData().toInt() : 0);
}

AllocationHeader fAllocationHeader(QWidget *owner, QAction *period, QAction *centre, QAction *portion,
                                   const QString &periodCaption, const QString &portionCaption)
{
    const auto picker = [owner](QAction *action) {
        auto *button = new QToolButton(owner);
        button->setDefaultAction(action);
        return button;
    };
    const auto label = [owner](const char *name) {
        auto *shown = new QLabel(owner);
        shown->setObjectName(QLatin1String(name));
        return shown;
    };
    AllocationHeader h;
    h.Grid = new QGridLayout;
    h.Grid->addWidget(new QLabel(periodCaption, owner), 0, 0);
    h.PeriodButton = picker(period);
    h.Grid->addWidget(h.PeriodButton, 0, 1);
    h.Period = label("Label_Period");
    h.Grid->addWidget(h.Period, 0, 2);
    h.Grid->addWidget(new QLabel(QStringLiteral("دوایر سهم دهنده :"), owner), 0, 3);
    h.CodeCostCenter = new TMyEdit(owner);
    h.CodeCostCenter->setObjectName(QStringLiteral("MyEdit_CodeCostCenter"));
    h.CodeCostCenter->setReadOnly(true);
    h.CodeCostCenter->setMaximumWidth(120);
    h.Grid->addWidget(h.CodeCostCenter, 0, 4);
    h.CentreButton = picker(centre);
    h.Grid->addWidget(h.CentreButton, 0, 5);
    h.NameCostCenter = label("Label_NameCostCenter");
    h.Grid->addWidget(h.NameCostCenter, 0, 6);
    h.Grid->addWidget(new QLabel(portionCaption, owner), 1, 0);
    h.PortionButton = picker(portion);
    h.Grid->addWidget(h.PortionButton, 1, 1);
    h.Portion = label("Label_Portion");
    h.Grid->addWidget(h.Portion, 1, 2);
    h.Grid->addWidget(new QLabel(QStringLiteral("شرح :"), owner), 2, 0);
    h.Des = new TMyEdit(owner);
    h.Des->setObjectName(QStringLiteral("MyEdit_Des"));
    h.Des->setMaxLength(500);
    h.Grid->addWidget(h.Des, 2, 1, 1, 4);
    h.ArmLabel = new QLabel(QStringLiteral("شعبه :"), owner);
    h.Grid->addWidget(h.ArmLabel, 2, 5);
    h.Arm = new QComboBox(owner);
    h.Arm->setObjectName(QStringLiteral("DBLookup_Arm"));
    pFillAllocationArms(h.Arm, true);
    h.Grid->addWidget(h.Arm, 2, 6);
    return h;
}
