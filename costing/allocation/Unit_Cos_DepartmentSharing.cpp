#include "allocation/Unit_Cos_DepartmentSharing.h"
#include "allocation/Unit_Cos_DepartmentSharingData.h"

#include "common/Unit_Cos_Function.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "ledger/Unit_Acc_CostPortion.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
QString fAmount(const QVariant &value)
{
    return value.isNull() ? QString() : QLocale(QLocale::English).toString(qRound64(value.toDouble()));
}

QGroupBox *fRadioGroup(QWidget *owner, const QString &title, const QStringList &captions, int first,
                       QButtonGroup **group)
{
    auto *box = new QGroupBox(title, owner);
    auto *layout = new QVBoxLayout(box);
    *group = new QButtonGroup(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QRadioButton(captions.at(i), box);
        (*group)->addButton(button, first + i);
        layout->addWidget(button);
    }
    return box;
}
} // namespace

TForm_Cos_DepartmentSharing::TForm_Cos_DepartmentSharing(QWidget *parent, const QString &objectName,
                                                         const QString &caption)
    : TFormBase(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    AclEdit->setVisible(false);
}

void TForm_Cos_DepartmentSharing::pBuild(QWidget *ownHeader, const QString &portionTable,
                                         const QString &portionKey)
{
    vPortionTable = portionTable;
    vPortionKey = portionKey;
    QAction *period = fAddAction("AclSelectPeriod", QStringLiteral("..."), [this] {
        CosPeriod chosen;
        if (fSelectStandardPeriod(this, chosen)) pSetPeriod(chosen.RecNo, chosen.Name);
    });
    QAction *station = fAddAction("AclSelectStation", QStringLiteral("..."), [this] {
        const QVariantMap r = fPickCostCenter(this);
        if (!r.isEmpty())
            pSetStation(r.value(QStringLiteral("recno")).toInt(),
                        r.value(QStringLiteral("codecostcenter")).toString(),
                        r.value(QStringLiteral("namecostcenter")).toString());
    });
    QAction *portion = fAddAction("AclSelectPortion", QStringLiteral("..."), [this] {
        const QVariantMap r =
            fCosPick(this, vPortionTable, QStringLiteral("لیست محرکها"), vPortionKey, QStringLiteral("ردیف"),
                     QStringLiteral("Name_Portion"), QStringLiteral("عنوان"))
                .value(0);
        if (!r.isEmpty())
            pSetPortion(r.value(vPortionKey.toLower()).toInt(),
                        r.value(QStringLiteral("name_portion")).toString());
    });
    QAction *exportTo = fAddAction("AclExportTo", QStringLiteral("خروجي به اکسل"), [this] {
        pExportList(this, &ADO_Head, MyDBGrid_List, windowTitle(), windowTitle());
    });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclOk, AclDelete, AclUndo, AclNew, exportTo, AclFirst, AclBack, AclNext, AclLast, AclExit});

    const AllocationHeader h =
        fAllocationHeader(this, period, station, portion, QStringLiteral("دوره استاندارد بهاء:"),
                          QStringLiteral("تعيين محرک بها :"));
    Label_Period = h.Period;
    MyEdit_CodeStation = h.CodeCostCenter;
    Label_NameStation = h.NameCostCenter;
    Label_Portion = h.Portion;
    // The voucher's description and branch in a group of their own, hidden unless a run posts a voucher.
    Group_Voucher = new QGroupBox(QStringLiteral("مشخصات سند حسابداري"), this);
    auto *voucher = new QGridLayout(Group_Voucher);
    QWidget *desLabel = h.Grid->itemAtPosition(2, 0)->widget();
    for (QWidget *shown : {desLabel, static_cast<QWidget *>(h.Des), static_cast<QWidget *>(h.ArmLabel),
                           static_cast<QWidget *>(h.Arm)})
        h.Grid->removeWidget(shown);
    h.ArmLabel->setText(QStringLiteral("شــعـــبــــــه:"));
    voucher->addWidget(h.ArmLabel, 0, 0);
    voucher->addWidget(h.Arm, 0, 1);
    voucher->addWidget(desLabel, 1, 0);
    voucher->addWidget(h.Des, 1, 1);
    h.Grid->addWidget(Group_Voucher, 2, 0, 1, 7);
    Group_Voucher->hide();
    h.Grid->addWidget(ownHeader, 0, 8, 3, 1);
    QGroupBox *accounts =
        fRadioGroup(this, QStringLiteral("نوع حساب سهم دهنده"),
                    {QStringLiteral("ترازنامه اي"), QStringLiteral("سود و زياني"), QStringLiteral("انتظامي")},
                    0, &RadioGroup_TypeAccount);
    h.Grid->addWidget(accounts, 0, 7, 3, 1);

    TreeWidget_Types = new QTreeWidget(this);
    TreeWidget_Types->setObjectName(QStringLiteral("TreeWidget_Types"));
    TreeWidget_Types->setRootIsDecorated(false);
    TreeWidget_Types->setHeaderLabels({QStringLiteral("نوع عوامل سهم دهنده"),
                                       QStringLiteral("عامل سهم گيرنده"), QStringLiteral("سهم از هزينه")});
    TreeWidget_Types->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto *types = new QGroupBox(QStringLiteral("انواع معين هاي سهم دهنده"), this);
    auto *typesLayout = new QVBoxLayout(types);
    typesLayout->addWidget(TreeWidget_Types);
    auto *refresh = new QToolButton(this);
    refresh->setDefaultAction(
        fAddAction("AclRefresh", QStringLiteral("بروزرسانی اطلاعات"), [this] { pRefresh(); }));
    typesLayout->addWidget(refresh, 0, Qt::AlignLeft);

    TreeWidget_Receivers = new QTreeWidget(this);
    TreeWidget_Receivers->setObjectName(QStringLiteral("TreeWidget_Receivers"));
    TreeWidget_Receivers->setRootIsDecorated(false);
    TreeWidget_Receivers->setHeaderLabels(
        {QStringLiteral("کد مرکز هزينه"), QStringLiteral("عنوان"), QStringLiteral("مقادير محرک بهاء")});
    auto *lists = new QHBoxLayout;
    lists->addWidget(types, 2);
    lists->addWidget(TreeWidget_Receivers, 3);

    auto *entry = new QWidget(this);
    auto *entryLayout = new QVBoxLayout(entry);
    entryLayout->addLayout(h.Grid);
    entryLayout->addLayout(lists, 1);
    MyDBGrid_List = fListGrid(&ADO_Head,
                              {{QStringLiteral("NamePeriod"), QStringLiteral("نام دوره استاندارد")},
                               {QStringLiteral("CodeCostCenter"), QStringLiteral("کد مرکز هزينه")},
                               {QStringLiteral("NameCostCenter"), QStringLiteral("عنوان مرکز هزينه")},
                               {QStringLiteral("Name_Portion"), QStringLiteral("محرک بها")},
                               {QStringLiteral("KindName"), QStringLiteral("نوع")}},
                              this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    PageControl = new QTabWidget(this);
    PageControl->addTab(entry, QStringLiteral("صدور سند"));
    PageControl->addTab(MyDBGrid_List, QStringLiteral("ليست اسناد"));
    connect(MyDBGrid_List, &QAbstractItemView::doubleClicked, this, [this] {
        if (!fEditing()) PageControl->setCurrentIndex(0);
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl);
    addEditControls(
        {h.PeriodButton, h.CentreButton, h.PortionButton, accounts, ownHeader, TreeWidget_Types, refresh});
    addBrowseControls({MyDBGrid_List});
    connect(RadioGroup_TypeAccount, &QButtonGroup::idClicked, this, [this] { pRefresh(); });
    connect(TreeWidget_Types, &QTreeWidget::itemChanged, this, [this] { pRefresh(); });
    resize(1280, 680);
}

QComboBox *TForm_Cos_DepartmentSharing::fAccountBox()
{
    auto *box = new QComboBox(TreeWidget_Types);
    box->addItem(QString(), 0);
    for (const auto &[recNo, name] : fCosAccountChoices())
        box->addItem(name, recNo);
    connect(box, &QComboBox::currentIndexChanged, this, [this] { pRefresh(); });
    return box;
}

// Every cost-factor type of the company, ticked (or with an empty account where the window names one).
void TForm_Cos_DepartmentSharing::pFillTypes()
{
    const QSignalBlocker blocker(TreeWidget_Types);
    TreeWidget_Types->clear();
    TreeWidget_Types->headerItem()->setText(1, fTypeAccountCaption());
    for (const auto &[recNo, name] : fCosCostFactorTypes()) {
        auto *item = new QTreeWidgetItem(TreeWidget_Types, {name, QString(), QString()});
        item->setData(0, Qt::UserRole, recNo);
        if (fTypesNameAccounts())
            TreeWidget_Types->setItemWidget(item, 1, fAccountBox());
        else
            item->setCheckState(0, Qt::Checked);
    }
}

QList<int> TForm_Cos_DepartmentSharing::fChosenTypes() const
{
    QList<int> chosen;
    for (int i = 0; i < TreeWidget_Types->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = TreeWidget_Types->topLevelItem(i);
        auto *box = qobject_cast<QComboBox *>(TreeWidget_Types->itemWidget(item, 1));
        if (box ? box->currentData().toInt() > 0 : item->checkState(0) == Qt::Checked)
            chosen << item->data(0, Qt::UserRole).toInt();
    }
    return chosen;
}

QList<int> TForm_Cos_DepartmentSharing::fTypeAccounts() const
{
    QList<int> accounts;
    for (int i = 0; i < TreeWidget_Types->topLevelItemCount(); ++i)
        if (auto *box =
                qobject_cast<QComboBox *>(TreeWidget_Types->itemWidget(TreeWidget_Types->topLevelItem(i), 1)))
            if (box->currentData().toInt() > 0) accounts << box->currentData().toInt();
    return accounts;
}

// The rows (receiver, code, name, value, column, type, share) as one line per receiver with a share
// column per type that took one; the types' costs beside them.
void TForm_Cos_DepartmentSharing::pShowRows(const QList<QVariantList> &rows, bool saved)
{
    QMap<int, QString> columns;
    QMap<int, QVariant> costs;
    QList<QStringList> lines;
    QList<QMap<int, QVariant>> shares;
    int receiver = -1;
    for (const QVariantList &row : rows) {
        if (row.at(0).toInt() != receiver || lines.isEmpty()) {
            receiver = row.at(0).toInt();
            lines << QStringList{row.at(1).toString(), row.at(2).toString(), fAmount(row.at(3))};
            shares << QMap<int, QVariant>();
        }
        if (row.at(4).isNull()) continue;
        columns.insert(row.at(4).toInt(), row.at(6).toString());
        costs.insert(row.at(5).toInt(), row.at(7));
        shares.last().insert(row.at(4).toInt(), row.at(8));
    }
    QStringList titles{QStringLiteral("کد مرکز هزينه"), QStringLiteral("عنوان"),
                       QStringLiteral("مقادير محرک بهاء")};
    for (const QString &type : columns)
        titles << QStringLiteral("سهم ") + type;
    TreeWidget_Receivers->clear();
    TreeWidget_Receivers->setColumnCount(titles.size());
    TreeWidget_Receivers->setHeaderLabels(titles);
    for (int i = 0; i < lines.size(); ++i) {
        QStringList cells = lines.at(i);
        for (int column : columns.keys())
            cells << fAmount(shares.at(i).value(column));
        new QTreeWidgetItem(TreeWidget_Receivers, cells);
    }
    const QSignalBlocker blocker(TreeWidget_Types);
    for (int i = 0; i < TreeWidget_Types->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = TreeWidget_Types->topLevelItem(i);
        const int type = item->data(0, Qt::UserRole).toInt();
        item->setText(2, fAmount(costs.value(type)));
        if (saved && !fTypesNameAccounts())
            item->setCheckState(0, costs.contains(type) ? Qt::Checked : Qt::Unchecked);
    }
}

void TForm_Cos_DepartmentSharing::pRefresh()
{
    if (!fEditing() || vRNPeriod <= 0 || vRNStation <= 0 || vPortion <= 0) return;
    const SqlStatement lines = fPreview();
    if (lines.sql.isEmpty()) return;
    try {
        pShowRows(fCosSharingRows(lines), false);
    } catch (const SqlError &error) {
        pMsgError(error.text);
    }
}

void TForm_Cos_DepartmentSharing::pSetPeriod(int recNo, const QString &name)
{
    vRNPeriod = recNo;
    Label_Period->setText(name);
    pRefresh();
}

void TForm_Cos_DepartmentSharing::pSetStation(int recNo, const QString &code, const QString &name)
{
    vRNStation = recNo;
    MyEdit_CodeStation->setText(code);
    Label_NameStation->setText(name);
    pRefresh();
}

void TForm_Cos_DepartmentSharing::pSetPortion(int id, const QString &name)
{
    vPortion = id;
    Label_Portion->setText(name);
    pRefresh();
}

void TForm_Cos_DepartmentSharing::AclClearExecute()
{
    vRNPeriod = 0;
    vRNStation = 0;
    vPortion = 0;
    Label_Period->clear();
    MyEdit_CodeStation->clear();
    Label_NameStation->clear();
    Label_Portion->clear();
    RadioGroup_TypeAccount->button(1)->setChecked(true);
    pClearOwn();
    pFillTypes();
    TreeWidget_Receivers->clear();
    if (fEditing()) PageControl->setCurrentIndex(0);
}

void TForm_Cos_DepartmentSharing::AclFetchExecute()
{
    AclClearExecute();
    if (ADO_Head.isEmpty()) return;
    vRNPeriod = ADO_Head.value(QStringLiteral("RNPeriod")).toInt();
    vRNStation = ADO_Head.value(QStringLiteral("RNStation")).toInt();
    vPortion = ADO_Head.value(QStringLiteral("RNPortion")).toInt();
    Label_Period->setText(ADO_Head.asString(QStringLiteral("NamePeriod")));
    MyEdit_CodeStation->setText(ADO_Head.asString(QStringLiteral("CodeCostCenter")));
    Label_NameStation->setText(ADO_Head.asString(QStringLiteral("NameCostCenter")));
    Label_Portion->setText(ADO_Head.asString(QStringLiteral("Name_Portion")));
    if (QAbstractButton *kind =
            RadioGroup_TypeAccount->button(ADO_Head.value(QStringLiteral("TypeAccount")).toInt()))
        kind->setChecked(true);
    pFetchOwn();
    try {
        pShowRows(fCosSharingRows(fSaved(ADO_Head.value(QStringLiteral("RecNo")))), true);
    } catch (const SqlError &error) {
        pMsgError(error.text);
    }
}

bool TForm_Cos_DepartmentSharing::fErrorInsert()
{
    PageControl->setCurrentIndex(0);
    return fAllocationHeaderError(vRNPeriod, vRNStation, vPortion <= 0 ? 0 : vPortion);
}

void TForm_Cos_DepartmentSharing::pDone(Verb verb)
{
    if (verb != Verb::Delete) pMsgInfo(QStringLiteral("تسهیم  انجام شد."));
}

QVariantList TForm_Cos_DepartmentSharing::fSavedKey() const
{
    return {vSavedKey};
}

// ---- service departments ----

TForm_Cos_CostPortion::TForm_Cos_CostPortion(QWidget *parent)
    : TForm_Cos_DepartmentSharing(parent, QStringLiteral("Form_Cos_CostPortion"),
                                  QStringLiteral("تسهيم دواير خدماتي"))
{
    auto *kinds = new QGroupBox(QStringLiteral("نوع مراکز سهم گيرنده"), this);
    auto *kindsLayout = new QVBoxLayout(kinds);
    CheckBox_Production = new QCheckBox(QStringLiteral("توليدي"), kinds);
    CheckBox_Service = new QCheckBox(QStringLiteral("خدماتي"), kinds);
    CheckBox_Office = new QCheckBox(QStringLiteral("اداري"), kinds);
    for (QCheckBox *box : {CheckBox_Production, CheckBox_Service, CheckBox_Office}) {
        kindsLayout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this] { pRefresh(); });
    }
    pBuild(kinds, QStringLiteral("Tbl_Cos_DefinePortion"), QStringLiteral("Id"));
    MyEdit_Des = findChild<TMyEdit *>(QStringLiteral("MyEdit_Des"));
    DBLookup_Arm = findChild<QComboBox *>(QStringLiteral("DBLookup_Arm"));
    pSetRight(Verb::New, 576, QStringLiteral("ايجاد"));
    pSetRight(Verb::Delete, 577, QStringLiteral("حذف"));
    setDataSet(&ADO_Head);
    pSetActual(false);
}

TForm_Cos_CostPortion::~TForm_Cos_CostPortion()
{
    setDataSet(nullptr);
}

void TForm_Cos_CostPortion::pSetActual(bool actual)
{
    if (fEditing()) AclUndo->trigger();
    vActual = actual;
    pSetRight(Verb::Save, actual ? RightSaveCenterActual : RightSaveCenterStandard);
    Group_Voucher->setVisible(actual);
    pOpenCosCenterSharings(ADO_Head, actual);
    ADO_Head.last();
    AclSearchExecute();
}

CosCenterSharing TForm_Cos_CostPortion::fSharing() const
{
    CosCenterSharing sharing;
    sharing.period = vRNPeriod;
    sharing.station = vRNStation;
    sharing.portion = vPortion;
    sharing.typeAccount = RadioGroup_TypeAccount->checkedId();
    if (CheckBox_Production->isChecked()) sharing.kinds << 0;
    if (CheckBox_Service->isChecked()) sharing.kinds << 1;
    if (CheckBox_Office->isChecked()) sharing.kinds << 2;
    sharing.types = fChosenTypes();
    sharing.actual = vActual;
    return sharing;
}

SqlStatement TForm_Cos_CostPortion::fPreview() const
{
    return fCosCenterShareLines(fSharing());
}

SqlStatement TForm_Cos_CostPortion::fSaved(const QVariant &recNo) const
{
    return fCosSavedCenterShareLines(recNo);
}

void TForm_Cos_CostPortion::pClearOwn()
{
    for (QCheckBox *box : {CheckBox_Production, CheckBox_Service, CheckBox_Office}) {
        const QSignalBlocker blocker(box);
        box->setChecked(false);
    }
    MyEdit_Des->setText(QStringLiteral("سند تسهیم"));
    vAdvertNo = 0;
}

void TForm_Cos_CostPortion::pFetchOwn()
{
    const QList<QPair<QCheckBox *, QString>> boxes{{CheckBox_Production, QStringLiteral("generative")},
                                                   {CheckBox_Service, QStringLiteral("Services")},
                                                   {CheckBox_Office, QStringLiteral("Office")}};
    for (const auto &[box, field] : boxes) {
        const QSignalBlocker blocker(box);
        box->setChecked(ADO_Head.value(field).toInt() == 1);
    }
}

bool TForm_Cos_CostPortion::fErrorInsert()
{
    return TForm_Cos_DepartmentSharing::fErrorInsert() || (vActual && fAllocationArmError(DBLookup_Arm));
}

void TForm_Cos_CostPortion::pSave()
{
    const int arm = DBLookup_Arm->count() > 0 ? DBLookup_Arm->currentData().toInt() : 0;
    const IssuedPortion issued = fIssuePortion([&] {
        return fCosSaveCostSharingCenter(fSharing(), fTypeAccounts(), arm, MyEdit_Des->text().trimmed());
    });
    vSavedKey = issued.RecNo;
    vAdvertNo = issued.AdvertNo;
}

void TForm_Cos_CostPortion::pDone(Verb verb)
{
    if (verb != Verb::Delete && vActual)
        pMsgInfo(QStringLiteral("سند حسابداری با شماره عطف %1 صادر شد.").arg(vAdvertNo));
    else
        TForm_Cos_DepartmentSharing::pDone(verb);
}

void TForm_Cos_CostPortion::pDelete()
{
    const PortionDeleteOutcome outcome = fCosDeleteCostSharingCenter(ADO_Head.value(QStringLiteral("RecNo")));
    if (outcome.answered && !outcome.deleted) {
        pMsgError(outcome.message);
        throw ActionAborted();
    }
}

// ---- production departments ----

TForm_Cos_CostSharingProject::TForm_Cos_CostSharingProject(QWidget *parent)
    : TForm_Cos_DepartmentSharing(parent, QStringLiteral("Form_Cos_CostSharingProject"),
                                  QStringLiteral("تسهيم دواير توليدي"))
{
    auto *own = new QWidget(this);
    auto *ownLayout = new QVBoxLayout(own);
    ownLayout->setContentsMargins(0, 0, 0, 0);
    auto *projectRow = new QHBoxLayout;
    projectRow->addWidget(new QLabel(QStringLiteral("پروژه عمومي :"), own));
    auto *projectButton = new QToolButton(own);
    projectButton->setDefaultAction(fAddAction("AclSelectProject", QStringLiteral("..."), [this] {
        const QVariantMap r =
            fCosPick(this, QStringLiteral("Tbl_Acc_DefineProject"), QStringLiteral("لیست معین ها"),
                     QStringLiteral("CodeProject"), QStringLiteral("کد"), QStringLiteral("NameProject"),
                     QStringLiteral("عنوان"), QStringLiteral(" And coalesce(Active, 1) = 1"))
                .value(0);
        if (!r.isEmpty())
            pSetProject(fCosProjectByCode(r.value(QStringLiteral("codeproject"))),
                        r.value(QStringLiteral("codeproject")).toString(),
                        r.value(QStringLiteral("nameproject")).toString());
    }));
    projectRow->addWidget(projectButton);
    Label_Project = new QLabel(own);
    Label_Project->setObjectName(QStringLiteral("Label_Project"));
    projectRow->addWidget(Label_Project, 1);
    ownLayout->addLayout(projectRow);
    ownLayout->addWidget(fRadioGroup(own, QStringLiteral("نوع تسهيم"),
                                     {QStringLiteral("سهم دريافتي از دواير خدماتي"),
                                      QStringLiteral("سهم از هزينه هاي پروژه هاي عمومي"),
                                      QStringLiteral("معرفي معين تجميع هزينه هاي مستقيم"),
                                      QStringLiteral("معرفي معين موجودي ابتداي دوره ")},
                                     1, &RadioGroup_TypeSharing));
    connect(RadioGroup_TypeSharing, &QButtonGroup::idClicked, this, [this] {
        pFillTypes();
        pRefresh();
    });
    pBuild(own, QStringLiteral("Tbl_Acc_DefinePortion"), QStringLiteral("RecNo"));
    MyDBGrid_List->Columns().Items(4)->Title().SetCaption(QStringLiteral("نوع سهم بري"));
    pSetRight(Verb::New, RightNewDepartmentSharing, QStringLiteral("ايجاد"));
    pSetRight(Verb::Save, RightSaveProjectSharing);
    pSetRight(Verb::Delete, RightDeleteDepartmentSharing, QStringLiteral("حذف"));
    pOpenCosDepartmentProjectSharings(ADO_Head);
    ADO_Head.last();
    setDataSet(&ADO_Head);
    AclSearchExecute();
}

TForm_Cos_CostSharingProject::~TForm_Cos_CostSharingProject()
{
    setDataSet(nullptr);
}

void TForm_Cos_CostSharingProject::pSetProject(int recNo, const QString &code, const QString &name)
{
    vProject = recNo;
    Label_Project->setText(code.isEmpty() ? QString() : code + QStringLiteral(" - ") + name);
    pRefresh();
}

// Kinds 3 and 4 name the account that gathers each type's cost; kinds 1 and 2 tick the types.
bool TForm_Cos_CostSharingProject::fTypesNameAccounts() const
{
    return RadioGroup_TypeSharing->checkedId() >= 3;
}

bool TForm_Cos_CostSharingProject::fSharing(CosProjectSharing &sharing) const
{
    if (vProject <= 0 || RadioGroup_TypeSharing->checkedId() < 1) return false;
    for (int i = 0; i < TreeWidget_Types->topLevelItemCount(); ++i) {
        auto *box =
            qobject_cast<QComboBox *>(TreeWidget_Types->itemWidget(TreeWidget_Types->topLevelItem(i), 1));
        if (!box || box->currentData().toInt() > 0)
            sharing.accounts << (box ? box->currentData().toInt() : 0);
    }
    sharing.period = vRNPeriod;
    sharing.station = vRNStation;
    sharing.portion = vPortion;
    sharing.project = vProject;
    sharing.typeAccount = RadioGroup_TypeAccount->checkedId();
    sharing.typeSharing = RadioGroup_TypeSharing->checkedId();
    sharing.types = fChosenTypes();
    return true;
}

SqlStatement TForm_Cos_CostSharingProject::fPreview() const
{
    CosProjectSharing sharing;
    if (!fSharing(sharing)) return {};
    return fCosProjectShareLines(sharing);
}

SqlStatement TForm_Cos_CostSharingProject::fSaved(const QVariant &recNo) const
{
    return fCosSavedProjectShareLines(recNo);
}

void TForm_Cos_CostSharingProject::pClearOwn()
{
    vProject = 0;
    Label_Project->clear();
    RadioGroup_TypeSharing->setExclusive(false);
    for (QAbstractButton *button : RadioGroup_TypeSharing->buttons())
        button->setChecked(false);
    RadioGroup_TypeSharing->setExclusive(true);
}

void TForm_Cos_CostSharingProject::pFetchOwn()
{
    vProject = ADO_Head.value(QStringLiteral("RNProject")).toInt();
    Label_Project->setText(ADO_Head.asString(QStringLiteral("CodeProject")) + QStringLiteral(" - ") +
                           ADO_Head.asString(QStringLiteral("NameProject")));
    if (QAbstractButton *kind =
            RadioGroup_TypeSharing->button(ADO_Head.value(QStringLiteral("TypeSharing")).toInt()))
        kind->setChecked(true);
    pFillTypes();
}

bool TForm_Cos_CostSharingProject::fErrorInsert()
{
    if (TForm_Cos_DepartmentSharing::fErrorInsert()) return true;
    if (vProject <= 0) {
        pMsgError(QStringLiteral("فعالیت عمومی را مشخص کنید"));
        return true;
    }
    return false;
}

void TForm_Cos_CostSharingProject::pSave()
{
    CosProjectSharing sharing;
    if (!fSharing(sharing)) {
        pMsgError(QStringLiteral("نوع تسهیم را مشخص کنید"));
        throw ActionAborted();
    }
    vSavedKey = fCosSaveCostSharingProject(sharing);
}

void TForm_Cos_CostSharingProject::pDelete()
{
    pCosDeleteCostSharingProject(ADO_Head.value(QStringLiteral("RecNo")));
}
