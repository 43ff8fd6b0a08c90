#include "allocation/Unit_Cos_ProductSharing.h"
#include "allocation/Unit_Cos_ProductSharingData.h"

#include "common/Unit_Cos_Function.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
QString fCell(const QVariant &value)
{
    if (value.isNull()) return {};
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong ||
        value.typeId() == QMetaType::Int) {
        const double number = value.toDouble();
        if (number == qRound64(number)) return QLocale(QLocale::English).toString(qRound64(number));
        return QLocale(QLocale::English).toString(number, 'f', 3);
    }
    return value.toString();
}
} // namespace

TForm_Cos_ProductSharing::TForm_Cos_ProductSharing(QWidget *parent, const QString &objectName,
                                                   const QString &caption)
    : TFormBase(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    AclEdit->setVisible(false);
}

void TForm_Cos_ProductSharing::pBuild(const QString &kindTitle, const QStringList &kinds,
                                      const QStringList &titles, QWidget *side)
{
    QAction *period = fAddAction("AclSelectPeriod", QStringLiteral("..."), [this] {
        CosPeriod chosen;
        if (fSelectStandardPeriod(this, chosen)) pSetPeriod(chosen.RecNo, chosen.Name);
    });
    QAction *station = fAddAction("AclSelectStation", QStringLiteral("..."), [this] {
        const QList<CosStation> chosen = fSelectStations(this);
        if (!chosen.isEmpty()) {
            const CosStation &s = chosen.first();
            pSetStation(s.RecNo, s.Code, s.Name, fCosGroupFormalName(s.RNGroupFormal));
        }
    });
    QAction *exportTo = fAddAction("AclExportTo", QStringLiteral("خروجي به اکسل"), [this] {
        pExportList(this, &ADO_Head, MyDBGrid_List, windowTitle(), windowTitle());
    });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclOk, AclDelete, AclUndo, AclNew, exportTo, AclFirst, AclBack, AclNext, AclLast, AclExit});

    const auto picker = [this](QAction *action) {
        auto *button = new QToolButton(this);
        button->setDefaultAction(action);
        return button;
    };
    auto *header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("دوره استاندارد:"), this), 0, 0);
    QToolButton *periodButton = picker(period);
    header->addWidget(periodButton, 0, 1);
    Label_Period = new QLabel(this);
    Label_Period->setObjectName(QStringLiteral("Label_Period"));
    header->addWidget(Label_Period, 0, 2);
    header->addWidget(new QLabel(QStringLiteral("ايستگاه:"), this), 1, 0);
    QToolButton *stationButton = picker(station);
    header->addWidget(stationButton, 1, 1);
    MyEdit_CodeStation = new TMyEdit(this);
    MyEdit_CodeStation->setObjectName(QStringLiteral("MyEdit_CodeStation"));
    MyEdit_CodeStation->setReadOnly(true);
    MyEdit_CodeStation->setMaximumWidth(120);
    header->addWidget(MyEdit_CodeStation, 1, 2);
    Label_NameStation = new QLabel(this);
    header->addWidget(Label_NameStation, 1, 3);
    header->addWidget(new QLabel(QStringLiteral("مراکز مسئوليت:"), this), 2, 0);
    Label_Group = new QLabel(this);
    header->addWidget(Label_Group, 2, 2, 1, 2);
    auto *kindBox = new QGroupBox(kindTitle, this);
    auto *kindLayout = new QVBoxLayout(kindBox);
    RadioGroup_Kind = new QButtonGroup(kindBox);
    for (int i = 0; i < kinds.size(); ++i) {
        auto *button = new QRadioButton(kinds.at(i), kindBox);
        RadioGroup_Kind->addButton(button, i);
        kindLayout->addWidget(button);
    }
    header->addWidget(kindBox, 0, 4, 3, 1);
    kindBox->setVisible(!kinds.isEmpty());
    header->setColumnStretch(3, 1);

    TreeWidget_Lines = new QTreeWidget(this);
    TreeWidget_Lines->setObjectName(QStringLiteral("TreeWidget_Lines"));
    TreeWidget_Lines->setRootIsDecorated(false);
    TreeWidget_Lines->setHeaderLabels(titles);
    TreeWidget_Lines->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto *lists = new QHBoxLayout;
    lists->addWidget(TreeWidget_Lines, 3);
    if (side) lists->addWidget(side, 2);

    auto *entry = new QWidget(this);
    auto *entryLayout = new QVBoxLayout(entry);
    entryLayout->addLayout(header);
    entryLayout->addLayout(lists, 1);
    MyDBGrid_List = fListGrid(&ADO_Head,
                              {{QStringLiteral("NamePeriod"), QStringLiteral("نام دوره استاندارد")},
                               {QStringLiteral("CodeCostCenter"), QStringLiteral("کد مرکز هزينه")},
                               {QStringLiteral("NameCostCenter"), QStringLiteral("عنوان مرکز هزينه")},
                               {QStringLiteral("KindName"), kindTitle.trimmed()}},
                              this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    PageControl = new QTabWidget(this);
    PageControl->addTab(entry, QStringLiteral("ورود اطلاعات"));
    PageControl->addTab(MyDBGrid_List, QStringLiteral("ليست اسناد"));
    connect(MyDBGrid_List, &QAbstractItemView::doubleClicked, this, [this] {
        if (!fEditing()) PageControl->setCurrentIndex(0);
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl);
    addEditControls({periodButton, stationButton, kindBox});
    if (side) addEditControls({side});
    addBrowseControls({MyDBGrid_List});
    connect(RadioGroup_Kind, &QButtonGroup::idClicked, this, [this] { pRefresh(); });
    resize(1200, 660);
}

void TForm_Cos_ProductSharing::pShowLines(const SqlStatement &lines)
{
    TreeWidget_Lines->clear();
    try {
        int row = 0;
        for (const QVariantList &values : fCosSharingRows(lines)) {
            QStringList cells{QString::number(++row)};
            // Codes and names as they are, the figures after them with separators; the leading key
            // columns are kept with the line, not shown.
            for (int i = vKeyColumns; i < values.size(); ++i) {
                bool number = false;
                const double value = values.at(i).toDouble(&number);
                cells << (i - vKeyColumns >= 2 && number ? fCell(value) : values.at(i).toString());
            }
            auto *item = new QTreeWidgetItem(TreeWidget_Lines, cells);
            for (int i = 0; i < vKeyColumns; ++i)
                item->setData(0, Qt::UserRole + i, values.at(i));
            pLineShown(item);
        }
    } catch (const SqlError &error) {
        pMsgError(error.text);
    }
}

void TForm_Cos_ProductSharing::pRefresh()
{
    if (!fEditing() || vRNPeriod <= 0 || vRNStation <= 0) return;
    pOwnRefresh();
    const SqlStatement lines = fLines();
    if (!lines.sql.isEmpty()) pShowLines(lines);
}

void TForm_Cos_ProductSharing::pSetPeriod(int recNo, const QString &name)
{
    vRNPeriod = recNo;
    Label_Period->setText(name);
    pRefresh();
}

void TForm_Cos_ProductSharing::pSetStation(int recNo, const QString &code, const QString &name,
                                           const QString &group)
{
    vRNStation = recNo;
    MyEdit_CodeStation->setText(code);
    Label_NameStation->setText(name);
    Label_Group->setText(group);
    pRefresh();
}

void TForm_Cos_ProductSharing::AclClearExecute()
{
    vRNPeriod = 0;
    vRNStation = 0;
    Label_Period->clear();
    MyEdit_CodeStation->clear();
    Label_NameStation->clear();
    Label_Group->clear();
    if (QAbstractButton *first = RadioGroup_Kind->button(0)) first->setChecked(true);
    TreeWidget_Lines->clear();
    if (fEditing()) PageControl->setCurrentIndex(0);
}

void TForm_Cos_ProductSharing::AclFetchExecute()
{
    AclClearExecute();
    if (ADO_Head.isEmpty()) return;
    vRNPeriod = ADO_Head.value(QStringLiteral("RNPeriod")).toInt();
    vRNStation = ADO_Head.value(QStringLiteral("RNStation")).toInt();
    Label_Period->setText(ADO_Head.asString(QStringLiteral("NamePeriod")));
    MyEdit_CodeStation->setText(ADO_Head.asString(QStringLiteral("CodeCostCenter")));
    Label_NameStation->setText(ADO_Head.asString(QStringLiteral("NameCostCenter")));
    Label_Group->setText(ADO_Head.asString(QStringLiteral("NameFormal")));
    if (QAbstractButton *kind = RadioGroup_Kind->button(ADO_Head.value(QStringLiteral("Kind")).toInt()))
        kind->setChecked(true);
    pShowLines(fSavedLines(ADO_Head.value(QStringLiteral("RecNo"))));
}

bool TForm_Cos_ProductSharing::fErrorInsert()
{
    PageControl->setCurrentIndex(0);
    return fAllocationHeaderError(vRNPeriod, vRNStation);
}

void TForm_Cos_ProductSharing::pDone(Verb verb)
{
    if (verb != Verb::Delete) pMsgInfo(QStringLiteral("تسهیم انجام شد."));
}

QVariantList TForm_Cos_ProductSharing::fSavedKey() const
{
    return {vSavedKey};
}

// ---- a station's cost to its products ----

TForm_Cos_CostSharingProduct::TForm_Cos_CostSharingProduct(QWidget *parent)
    : TForm_Cos_ProductSharing(parent, QStringLiteral("Form_Cos_CostSharingProduct"),
                               QStringLiteral("تسهيم هزينه هاي يک ايستگاه توليدي به محصولات توليدي"))
{
    pBuild(QStringLiteral("نوع هزينه "),
           {QStringLiteral("دستمزد مستقيم"), QStringLiteral("سربار مستقيم"),
            QStringLiteral("دستمزد غير مستقيم"), QStringLiteral("سربار غير مستقيم")},
           {QStringLiteral("رديف"), QStringLiteral("کد محصول"), QStringLiteral("محصول"),
            QStringLiteral("روش ساخت"), QStringLiteral("پيش بيني تعداد"), QStringLiteral("نسبت تسهيم"),
            QStringLiteral("سهم از هزينه ثابت"), QStringLiteral("سهم از هزينه متغيير")},
           nullptr);
    pSetRight(Verb::New, RightSaveProductSharing, QStringLiteral("ايجاد"));
    pSetRight(Verb::Save, RightSaveProductSharing);
    pSetRight(Verb::Delete, RightDeleteProductSharing, QStringLiteral("حذف"));
    pOpenCosProductSharings(ADO_Head);
    ADO_Head.last();
    setDataSet(&ADO_Head);
    AclSearchExecute();
}

TForm_Cos_CostSharingProduct::~TForm_Cos_CostSharingProduct()
{
    setDataSet(nullptr);
}

SqlStatement TForm_Cos_CostSharingProduct::fLines() const
{
    return fCosProductShareLines(vRNPeriod, vRNStation, RadioGroup_Kind->checkedId());
}

SqlStatement TForm_Cos_CostSharingProduct::fSavedLines(const QVariant &recNo) const
{
    return fCosSavedProductShareLines(recNo);
}

void TForm_Cos_CostSharingProduct::pSave()
{
    vSavedKey = fCosSaveCostSharingProduct(vRNPeriod, vRNStation, RadioGroup_Kind->checkedId());
}

void TForm_Cos_CostSharingProduct::pDelete()
{
    pCosDeleteCostSharingProduct(ADO_Head.value(QStringLiteral("RecNo")));
}

// ---- the activities' received cost to the products ----

TForm_Cos_ProjectsCostSharing::TForm_Cos_ProjectsCostSharing(QWidget *parent)
    : TForm_Cos_ProductSharing(parent, QStringLiteral("Form_Cos_ProjectsCostSharing"),
                               QStringLiteral("تسهیم فعالیت ایستگاه های تولیدی"))
{
    auto *side = new QGroupBox(QStringLiteral("مبنای تسهیم"), this);
    auto *sideLayout = new QVBoxLayout(side);
    TreeWidget_Projects = new QTreeWidget(side);
    TreeWidget_Projects->setObjectName(QStringLiteral("TreeWidget_Projects"));
    TreeWidget_Projects->setRootIsDecorated(false);
    TreeWidget_Projects->setHeaderLabels(
        {QStringLiteral("کد فعالیت"), QStringLiteral("عنوان فعالیت"), QStringLiteral("سهم دریافتی")});
    TreeWidget_Projects->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    sideLayout->addWidget(TreeWidget_Projects);
    sideLayout->addWidget(new QLabel(QStringLiteral("جمع هزینه های غیر مستقیم:"), side));
    Label_Total = new QLabel(side);
    Label_Total->setObjectName(QStringLiteral("Label_Total"));
    sideLayout->addWidget(Label_Total);
    connect(TreeWidget_Projects, &QTreeWidget::itemChanged, this, [this] {
        const SqlStatement lines = fLines();
        if (fEditing()) pShowLines(lines);
    });
    pBuild(QStringLiteral("روش محاسبه نرخ"),
           {QStringLiteral("روش ساعات کار نیروی انسانی"), QStringLiteral("روش ساعات کار ماشین آلات"),
            QStringLiteral("روش پیش بینی تعداد تولید"), QStringLiteral("روش پیش بینی هزینه مواد")},
           {QStringLiteral("ردیف"), QStringLiteral("کد محصول/نیمه ساخته"),
            QStringLiteral("نام محصول/نیمه ساخته"), QStringLiteral("زمان استاندارد"),
            QStringLiteral("پیش بینی تعداد تولید محصول"), QStringLiteral("نرخ استاندارد مواد مستقیم"),
            QStringLiteral("سهم هزینه هر محصول")},
           side);
    pSetRight(Verb::New, RightNewProjectSharing, QStringLiteral("ايجاد"));
    pSetRight(Verb::Delete, RightDeleteProjectSharing, QStringLiteral("حذف"));
    MyDBGrid_StationList = fCosStationListGrid(&ADO_StationList, this);
    PageControl->addTab(MyDBGrid_StationList, QStringLiteral("لیست اطلاعات ثبت شده"));
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int page) {
        if (PageControl->widget(page) == MyDBGrid_StationList) pRefreshStationList();
    });
    connect(MyDBGrid_StationList, &QAbstractItemView::doubleClicked, this, [this] {
        if (fEditing() || ADO_StationList.isEmpty()) return;
        const int station = ADO_StationList.value(QStringLiteral("RecNo")).toInt();
        const int period = vRNPeriod > 0 ? vRNPeriod : fLastStandardPeriod().RecNo;
        if (ADO_Head.locate({QStringLiteral("RNStation"), QStringLiteral("RNPeriod")}, {station, period}))
            PageControl->setCurrentIndex(0);
    });
    addBrowseControls({MyDBGrid_StationList});
    setDataSet(&ADO_Head);
    pManageForm(1, false);
}

void TForm_Cos_ProjectsCostSharing::pRefreshStationList()
{
    try {
        pCosOpenStationList(ADO_StationList, 20, vKind,
                            vRNPeriod > 0 ? vRNPeriod : fLastStandardPeriod().RecNo, false);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

TForm_Cos_ProjectsCostSharing::~TForm_Cos_ProjectsCostSharing()
{
    setDataSet(nullptr);
}

void TForm_Cos_ProjectsCostSharing::pManageForm(int kind, bool actual)
{
    Q_UNUSED(actual)
    vKind = kind;
    pOpenCosProjectSharings(ADO_Head, kind);
    ADO_Head.last();
    AclSearchExecute();
}

// The activities the station received a standard share for in the period's station allocations, once
// each, with what it received; the ticks given stay.
void TForm_Cos_ProjectsCostSharing::pFillProjects(const QList<int> &ticked)
{
    const QSignalBlocker blocker(TreeWidget_Projects);
    TreeWidget_Projects->clear();
    if (vRNPeriod <= 0 || vRNStation <= 0) return;
    for (const CosReceivedProject &project : fCosReceivedProjects(vRNPeriod, vRNStation)) {
        auto *item =
            new QTreeWidgetItem(TreeWidget_Projects, {project.code, project.name, fCell(project.received)});
        item->setData(0, Qt::UserRole, project.project);
        item->setCheckState(0, ticked.contains(project.project.toInt()) ? Qt::Checked : Qt::Unchecked);
    }
}

QList<int> TForm_Cos_ProjectsCostSharing::fChosenProjects() const
{
    QList<int> chosen;
    for (int i = 0; i < TreeWidget_Projects->topLevelItemCount(); ++i)
        if (TreeWidget_Projects->topLevelItem(i)->checkState(0) == Qt::Checked)
            chosen << TreeWidget_Projects->topLevelItem(i)->data(0, Qt::UserRole).toInt();
    return chosen;
}

void TForm_Cos_ProjectsCostSharing::pOwnRefresh()
{
    pFillProjects(fChosenProjects());
}

SqlStatement TForm_Cos_ProjectsCostSharing::fLines() const
{
    const QList<int> projects = fChosenProjects();
    const int basis = RadioGroup_Kind->checkedId();
    Label_Total->setText(fCell(fCosProjectSharingReceived(vRNPeriod, vRNStation, basis, projects)));
    return fCosProjectSharingLines(vRNPeriod, vRNStation, basis, projects);
}

SqlStatement TForm_Cos_ProjectsCostSharing::fSavedLines(const QVariant &recNo) const
{
    return fCosSavedProjectSharingLines(recNo);
}

void TForm_Cos_ProjectsCostSharing::AclFetchExecute()
{
    TForm_Cos_ProductSharing::AclFetchExecute();
    if (ADO_Head.isEmpty()) {
        TreeWidget_Projects->clear();
        Label_Total->clear();
        return;
    }
    const QList<int> ticked = fCosProjectSharingProjects(ADO_Head.value(QStringLiteral("RecNo")));
    pFillProjects(ticked);
    Label_Total->setText(fCell(ADO_Head.value(QStringLiteral("ReceivedCost")).toDouble()));
}

void TForm_Cos_ProjectsCostSharing::pSave()
{
    fLines(); // the total shown follows what is saved
    vSavedKey = fCosSaveProjectCostSharing(vRNPeriod, vRNStation, vKind, RadioGroup_Kind->checkedId(),
                                           fChosenProjects(), fEditVersion());
}

void TForm_Cos_ProjectsCostSharing::pDelete()
{
    pCosDeleteProjectCostSharing(ADO_Head.value(QStringLiteral("RecNo")));
}
