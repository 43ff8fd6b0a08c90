#include "allocation/Unit_Cos_ProductSharing.h"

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
            pSetStation(
                s.RecNo, s.Code, s.Name,
                fSqlValue(QStringLiteral("SELECT Name FROM Tbl_Acc_DefineGroupFormal WHERE Company = ? AND "
                                         "RecNo = ?"),
                          {Session.CompanyCode, s.RNGroupFormal}));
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

void TForm_Cos_ProductSharing::pShowLines(const QString &sql, const QVariantList &values)
{
    TreeWidget_Lines->clear();
    try {
        QSqlQuery q = fOpenQuery(sql, values);
        int row = 0;
        while (q.next()) {
            QStringList cells{QString::number(++row)};
            // Codes and names as they are, the figures after them with separators; the leading key
            // columns are kept with the line, not shown.
            for (int i = vKeyColumns; i < q.record().count(); ++i) {
                bool number = false;
                const double value = q.value(i).toDouble(&number);
                cells << (i - vKeyColumns >= 2 && number ? fCell(value) : q.value(i).toString());
            }
            auto *item = new QTreeWidgetItem(TreeWidget_Lines, cells);
            for (int i = 0; i < vKeyColumns; ++i)
                item->setData(0, Qt::UserRole + i, q.value(i));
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
    QVariantList values;
    const QString sql = fLinesSql(values);
    if (!sql.isEmpty()) pShowLines(sql, values);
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
    pShowLines(fSavedLinesSql(), {Session.CompanyCode, ADO_Head.value(QStringLiteral("RecNo"))});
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
    pSetRight(Verb::New, 7407, QStringLiteral("ايجاد"));
    pSetRight(Verb::Save, 7407);
    pSetRight(Verb::Delete, 7408, QStringLiteral("حذف"));
    ADO_Head.setSql(
        QStringLiteral(
            "SELECT h.RecNo, h.RNStation, h.RNPeriod, h.TypeCost AS Kind, c.CodeCostCenter, "
            "c.NameCostCenter, "
            "sp.Name AS NamePeriod, g.Name AS NameFormal, CASE h.TypeCost WHEN 0 THEN 'دستمزد مستقیم' WHEN 1 "
            "THEN "
            "'سربار مستقیم' WHEN 2 THEN 'دستمزد غیر مستقیم' ELSE 'سربار غیر مستقیم' END AS KindName "
            "FROM Tbl_Cos_HeadCostSharingProduct h "
            "JOIN Tbl_Acc_DefineCostCenter c ON c.Company = h.Company AND c.RecNo = h.RNStation "
            "JOIN Tbl_Clr_StandardPeriod sp ON sp.Company = h.Company AND sp.RecNo = h.RNPeriod "
            "LEFT JOIN Tbl_Acc_DefineGroupFormal g ON g.Company = c.Company AND g.RecNo = c.RNGroupFormal "
            "WHERE h.Company = ? AND h.FiscalYear = ? AND h.StateCost = 0 ORDER BY h.RecNo"),
        {Session.CompanyCode, Session.FiscalYearStart});
    ADO_Head.open();
    ADO_Head.last();
    setDataSet(&ADO_Head);
    AclSearchExecute();
}

TForm_Cos_CostSharingProduct::~TForm_Cos_CostSharingProduct()
{
    setDataSet(nullptr);
}

QString TForm_Cos_CostSharingProduct::fLinesSql(QVariantList &values) const
{
    values = {Session.CompanyCode, vRNPeriod, vRNStation, RadioGroup_Kind->checkedId()};
    return QStringLiteral(
        "SELECT CodeObject, NameObject, MethodsCode, PreductionPro, Ratio, CostFixed, CostVariable "
        "FROM dbo.Fun_Cos_ProductShares(?, ?, ?, ?::smallint)");
}

QString TForm_Cos_CostSharingProduct::fSavedLinesSql() const
{
    return QStringLiteral(
        "SELECT o.CodeObject, o.NameObject, d.MethodsCode, d.PreductionPro, d.Ratio, d.CostFixed, "
        "d.CostVariable FROM Tbl_Cos_DetailCostSharingProduct d JOIN Tbl_Clr_DefineObject o ON "
        "o.Company = d.Company AND o.RecNo = d.RNProduct WHERE d.Company = ? AND d.RefRecno = ? "
        "ORDER BY d.DRecNo");
}

void TForm_Cos_CostSharingProduct::pSave()
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT dbo.SP_Cos_SaveCostSharingProduct(?, ?, ?, ?::smallint)"),
                             {Session.CompanyCode, vRNPeriod, vRNStation, RadioGroup_Kind->checkedId()});
    vSavedKey = q.next() ? q.value(0).toInt() : 0;
}

void TForm_Cos_CostSharingProduct::pDelete()
{
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Cos_DeleteCostSharingProduct(?, ?)"),
               {Session.CompanyCode, ADO_Head.value(QStringLiteral("RecNo"))});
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
        QVariantList values;
        const QString sql = fLinesSql(values);
        if (fEditing()) pShowLines(sql, values);
    });
    pBuild(QStringLiteral("روش محاسبه نرخ"),
           {QStringLiteral("روش ساعات کار نیروی انسانی"), QStringLiteral("روش ساعات کار ماشین آلات"),
            QStringLiteral("روش پیش بینی تعداد تولید"), QStringLiteral("روش پیش بینی هزینه مواد")},
           {QStringLiteral("ردیف"), QStringLiteral("کد محصول/نیمه ساخته"),
            QStringLiteral("نام محصول/نیمه ساخته"), QStringLiteral("زمان استاندارد"),
            QStringLiteral("پیش بینی تعداد تولید محصول"), QStringLiteral("نرخ استاندارد مواد مستقیم"),
            QStringLiteral("سهم هزینه هر محصول")},
           side);
    pSetRight(Verb::New, 402, QStringLiteral("ايجاد"));
    pSetRight(Verb::Delete, 404, QStringLiteral("حذف"));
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
    ADO_Head.close();
    ADO_Head.setSql(
        QStringLiteral(
            "SELECT h.Id AS RecNo, h.RNStation, h.RNPeriod, h.CalculateMethodIndex AS Kind, h.ReceivedCost, "
            "c.CodeCostCenter, c.NameCostCenter, sp.Name AS NamePeriod, g.Name AS NameFormal, CASE "
            "h.CalculateMethodIndex WHEN 0 THEN 'ساعات کار نیروی انسانی' WHEN 1 THEN 'ساعات کار ماشین آلات' "
            "WHEN 2 "
            "THEN 'پیش بینی تعداد تولید' ELSE 'پیش بینی هزینه مواد' END AS KindName "
            "FROM Tbl_Cos_ProjectCostSharing h "
            "JOIN Tbl_Acc_DefineCostCenter c ON c.Company = h.Company AND c.RecNo = h.RNStation "
            "JOIN Tbl_Clr_StandardPeriod sp ON sp.Company = h.Company AND sp.RecNo = h.RNPeriod "
            "LEFT JOIN Tbl_Acc_DefineGroupFormal g ON g.Company = c.Company AND g.RecNo = c.RNGroupFormal "
            "WHERE h.Company = ? AND sp.FiscalYear = ? AND h.KindIndex = ? ORDER BY h.Id"),
        {Session.CompanyCode, Session.FiscalYearStart, kind});
    ADO_Head.open();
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
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT d.RNProject, j.CodeProject, j.NameProject, sum(d.StandardShare) FROM "
            "Tbl_Cos_DetailSharingStations d JOIN Tbl_Cos_HeadSharingStations h ON h.Company = d.Company "
            "AND h.Id = d.RefId JOIN Tbl_Acc_DefineProject j ON j.Company = d.Company AND j.RecNo = "
            "d.RNProject WHERE d.Company = ? AND h.RNPeriod = ? AND d.RNStation = ? AND d.StandardShare "
            "IS NOT NULL GROUP BY d.RNProject, j.CodeProject, j.NameProject ORDER BY j.CodeProject"),
        {Session.CompanyCode, vRNPeriod, vRNStation});
    while (q.next()) {
        auto *item = new QTreeWidgetItem(TreeWidget_Projects, {q.value(1).toString(), q.value(2).toString(),
                                                               fCell(q.value(3).toDouble())});
        item->setData(0, Qt::UserRole, q.value(0));
        item->setCheckState(0, ticked.contains(q.value(0).toInt()) ? Qt::Checked : Qt::Unchecked);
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

QString TForm_Cos_ProjectsCostSharing::fLinesSql(QVariantList &values) const
{
    QStringList projects;
    for (int project : fChosenProjects())
        projects << QString::number(project);
    values = {Session.CompanyCode, vRNPeriod, vRNStation, RadioGroup_Kind->checkedId(),
              QStringLiteral("{%1}").arg(projects.join(u','))};
    Label_Total->setText(
        fCell(fSqlValue(QStringLiteral("SELECT max(Received) FROM dbo.Fun_Cos_ProjectCostSharingLines(?, "
                                       "?, ?, ?::smallint, ?::integer[])"),
                        values)
                  .toDouble()));
    return QStringLiteral(
        "SELECT CodeObject, NameObject, PreductionPro, AmountNeeded, ScaleObject, TotalSum FROM "
        "dbo.Fun_Cos_ProjectCostSharingLines(?, ?, ?, ?::smallint, ?::integer[])");
}

QString TForm_Cos_ProjectsCostSharing::fSavedLinesSql() const
{
    return QStringLiteral(
        "SELECT o.CodeObject, o.NameObject, s.TimeWage, s.PreductionPor, s.StandardCostofProduction, "
        "d.TotalSum FROM Tbl_Cos_ProjectCostSharingDetails d JOIN Tbl_Clr_DefineObject o ON "
        "o.Company = d.Company AND o.RecNo = d.RNProduct JOIN Tbl_Cos_ProjectCostSharing h ON "
        "h.Company = d.Company AND h.Id = d.RefId LEFT JOIN Tbl_Cos_DefineObjectStation s ON "
        "s.Company = h.Company AND s.RNPeriod = h.RNPeriod AND s.RNStation = h.RNStation AND "
        "s.RNProduct = d.RNProduct AND s.MethodCode = d.MethodsCode WHERE d.Company = ? AND "
        "d.RefId = ? ORDER BY d.Id");
}

void TForm_Cos_ProjectsCostSharing::AclFetchExecute()
{
    TForm_Cos_ProductSharing::AclFetchExecute();
    if (ADO_Head.isEmpty()) {
        TreeWidget_Projects->clear();
        Label_Total->clear();
        return;
    }
    QList<int> ticked;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT RNProject FROM Tbl_Cos_ProjectCostSharingProjects WHERE Company = ? AND RefId = ?"),
        {Session.CompanyCode, ADO_Head.value(QStringLiteral("RecNo"))});
    while (q.next())
        ticked << q.value(0).toInt();
    pFillProjects(ticked);
    Label_Total->setText(fCell(ADO_Head.value(QStringLiteral("ReceivedCost")).toDouble()));
}

void TForm_Cos_ProjectsCostSharing::pSave()
{
    QVariantList values;
    fLinesSql(values);
    values.insert(3, vKind);
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT dbo.SP_Cos_SaveProjectCostSharing(?, ?, ?, ?::smallint, ?::smallint, ?::integer[])"),
        values);
    vSavedKey = q.next() ? q.value(0).toInt() : 0;
}

void TForm_Cos_ProjectsCostSharing::pDelete()
{
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Cos_DeleteProjectCostSharing(?, ?)"),
               {Session.CompanyCode, ADO_Head.value(QStringLiteral("RecNo"))});
}
