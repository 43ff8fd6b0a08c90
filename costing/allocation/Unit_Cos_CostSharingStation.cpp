#include "allocation/Unit_Cos_CostSharingStation.h"
#include "allocation/Unit_Cos_CostSharingStationData.h"

#include "common/Unit_Cos_Function.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "ledger/Unit_Acc_CostPortion.h"
#include "posting/Unit_Acc_PostingRun.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TForm_Cos_CostSharingStation::TForm_Cos_CostSharingStation(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Cos_CostSharingStation"));
    setWindowTitle(QStringLiteral("تسهيم واقعي مراکز هزينه"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("Id")};
    AclEdit->setVisible(false);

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
            fCosPick(this, QStringLiteral("Tbl_Cos_DefinePortion"), QStringLiteral("لیست محرکها"),
                     QStringLiteral("Id"), QStringLiteral("ردیف"), QStringLiteral("Name_Portion"),
                     QStringLiteral("عنوان"))
                .value(0);
        if (!r.isEmpty())
            pSetPortion(r.value(QStringLiteral("id")).toInt(),
                        r.value(QStringLiteral("name_portion")).toString());
    });
    AclAccountancy = fAddAction("AclAccountancy", QStringLiteral("صدور سند"), [this] { pPost(); });
    AclDelAccounting = fAddAction("AclDelAccounting", QStringLiteral("حذف سند"), [this] { pTakeBack(); });
    AclDeleteLine = fAddAction("AclDeleteLine", QStringLiteral("حذف ردیف"), [this] { pDeleteLine(); });
    AclRestoreLines =
        fAddAction("AclRestoreLines", QStringLiteral("بروزرسانی اطلاعات"), [this] { pRestoreLines(); });
    QAction *exportTo = fAddAction("AclExportTo", QStringLiteral("خروجي به اکسل"), [this] {
        pExportList(this, &ADO_Lines, MyDBGrid_Lines, windowTitle(), windowTitle());
    });
    QAction *show = fAddAction("AclShowDocument", QStringLiteral("مشاهده سند"), [this] {
        if (!ADO_Head.isEmpty() && ADO_Head.value(QStringLiteral("AdvertNo")).toInt() > 0)
            pShowPostedVoucher(ADO_Head.value(QStringLiteral("AdvertNo")).toInt(), this);
    });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclDelete, AclUndo, AclNew, AclAccountancy, AclDelAccounting, exportTo,
                         AclFirst, AclBack, AclNext, AclLast, AclExit});

    const AllocationHeader h =
        fAllocationHeader(this, period, station, portion, QStringLiteral("دوره استاندارد بهاء:"),
                          QStringLiteral("تعيين محرک بها :"));
    QGridLayout *header = h.Grid;
    QToolButton *periodButton = h.PeriodButton;
    QToolButton *stationButton = h.CentreButton;
    QToolButton *portionButton = h.PortionButton;
    Label_Period = h.Period;
    MyEdit_CodeStation = h.CodeCostCenter;
    Label_NameStation = h.NameCostCenter;
    Label_Portion = h.Portion;
    MyEdit_Des = h.Des;
    DBLookup_Arm = h.Arm;
    // The station allocation's voucher is posted without a branch.
    h.ArmLabel->hide();
    DBLookup_Arm->hide();
    header->addWidget(new QLabel(QStringLiteral("جمع کل هزینه ها:"), this), 1, 3);
    Label_Total = new QLabel(this);
    Label_Total->setObjectName(QStringLiteral("Label_Total"));
    header->addWidget(Label_Total, 1, 4);
    Label_Wages = new QLabel(this);
    Label_Wages->setObjectName(QStringLiteral("Label_Wages"));
    Label_Overheads = new QLabel(this);
    Label_Overheads->setObjectName(QStringLiteral("Label_Overheads"));
    auto *kinds = new QGroupBox(QStringLiteral("نوع مراکز سهم گیرنده"), this);
    auto *kindsLayout = new QVBoxLayout(kinds);
    CheckBox_Production = new QCheckBox(QStringLiteral("مراکز تولیدی"), kinds);
    CheckBox_Service = new QCheckBox(QStringLiteral("مراکز خدماتی"), kinds);
    CheckBox_Office = new QCheckBox(QStringLiteral("مراکز اداری"), kinds);
    for (QCheckBox *box : {CheckBox_Production, CheckBox_Service, CheckBox_Office})
        kindsLayout->addWidget(box);
    header->addWidget(kinds, 0, 7, 3, 1);

    TreeWidget_Factors = new QTreeWidget(this);
    TreeWidget_Factors->setObjectName(QStringLiteral("TreeWidget_Factors"));
    TreeWidget_Factors->setRootIsDecorated(false);
    TreeWidget_Factors->setHeaderLabels({QStringLiteral("انتخاب / حساب معین"), QStringLiteral("عنوان حساب"),
                                         QStringLiteral("نوع عامل هزینه"), QStringLiteral("عامل تسهیم"),
                                         QStringLiteral("هزینه")});
    connect(TreeWidget_Factors, &QTreeWidget::itemChanged, this, [this] { pShowKindTotals(); });
    TreeWidget_Factors->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto *factors = new QGroupBox(QStringLiteral("مبنای تسهیم"), this);
    auto *factorsLayout = new QVBoxLayout(factors);
    factorsLayout->addWidget(TreeWidget_Factors);

    pSetCosStationSharingLines(ADO_Lines, 0, false);
    MyDBGrid_Lines = fListGrid(&ADO_Lines,
                               {{QStringLiteral("Row"), QStringLiteral("ردیف")},
                                {QStringLiteral("CodeCostCenter"), QStringLiteral("کد ایستگاه")},
                                {QStringLiteral("NameCostCenter"), QStringLiteral("نام ایستگاه")},
                                {QStringLiteral("CodeProject"), QStringLiteral("کد فعالیت")},
                                {QStringLiteral("NameProject"), QStringLiteral("عنوان فعالیت")},
                                {QStringLiteral("NamePortion"), QStringLiteral("مبنای محرک بها")},
                                {QStringLiteral("PortionValue"), QStringLiteral("مقادیر محرک بهاء")},
                                {QStringLiteral("Share"), QStringLiteral("سهم هزینه غیر مستقیم")},
                                {QStringLiteral("FixShare"), QStringLiteral("سهم ثابت")},
                                {QStringLiteral("VariableShare"), QStringLiteral("سهم متغیر")}},
                               this);
    MyDBGrid_Lines->setObjectName(QStringLiteral("MyDBGrid_Lines"));
    auto *lineButtons = new QHBoxLayout;
    for (QAction *action : {AclDeleteLine, AclRestoreLines}) {
        auto *button = new QToolButton(this);
        button->setDefaultAction(action);
        lineButtons->addWidget(button);
    }
    lineButtons->addStretch();
    lineButtons->addWidget(new QLabel(QStringLiteral("جمع هزینه های دستمزد:"), this));
    lineButtons->addWidget(Label_Wages);
    lineButtons->addWidget(new QLabel(QStringLiteral("+ جمع هزینه های سربار:"), this));
    lineButtons->addWidget(Label_Overheads);
    auto *linesBox = new QVBoxLayout;
    linesBox->addLayout(lineButtons);
    linesBox->addWidget(MyDBGrid_Lines, 1);
    auto *lists = new QHBoxLayout;
    lists->addLayout(linesBox, 3);
    lists->addWidget(factors, 2);

    auto *entry = new QWidget(this);
    auto *entryLayout = new QVBoxLayout(entry);
    entryLayout->addLayout(header);
    entryLayout->addLayout(lists, 1);

    pOpenCosStationSharings(ADO_Head);
    ADO_Head.last();
    QToolButton *showButton = nullptr;
    PageControl = fAllocationTabs(this, entry, &ADO_Head, show, QStringLiteral("CodeCostCenter"),
                                  &MyDBGrid_List, &showButton);
    auto *report = new QWidget(this);
    auto *reportLayout = new QVBoxLayout(report);
    auto *filter = new QToolButton(report);
    filter->setDefaultAction(fAddAction("AclReport", QStringLiteral("اعمال فیلتر"), [this] { pReport(); }));
    reportLayout->addWidget(filter, 0, Qt::AlignLeft);
    TreeWidget_Report = new QTreeWidget(report);
    TreeWidget_Report->setObjectName(QStringLiteral("TreeWidget_Report"));
    TreeWidget_Report->setRootIsDecorated(false);
    TreeWidget_Report->setHeaderLabels({QStringLiteral("ایستگاه سهم گیرنده")});
    reportLayout->addWidget(TreeWidget_Report, 1);
    PageControl->addTab(report, QStringLiteral("گزارش لیست تسهیم دوره"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl);

    addEditControls({periodButton, stationButton, portionButton, kinds, TreeWidget_Factors});
    addBrowseControls({MyDBGrid_List, showButton});
    setDataSet(&ADO_Head);
    pManageForm(false);
    resize(1200, 680);
}

TForm_Cos_CostSharingStation::~TForm_Cos_CostSharingStation()
{
    setDataSet(nullptr);
}

void TForm_Cos_CostSharingStation::pManageForm(bool actual)
{
    vActual = actual;
    const int right = actual ? RightStationActualRun : RightStationStandardRun;
    pSetRight(Verb::New, right, QStringLiteral("ايجاد"));
    pSetRight(Verb::Save, right);
    pSetRight(Verb::Delete, right, QStringLiteral("حذف"));
    AclAccountancy->setVisible(actual);
    AclDelAccounting->setVisible(actual);
    DBLookup_Arm->setEnabled(actual);
    MyEdit_Des->setEnabled(actual);
    AclSearchExecute();
}

QList<int> TForm_Cos_CostSharingStation::fKinds() const
{
    QList<int> kinds;
    if (CheckBox_Production->isChecked()) kinds << 0;
    if (CheckBox_Service->isChecked()) kinds << 1;
    if (CheckBox_Office->isChecked()) kinds << 2;
    return kinds;
}

QList<int> TForm_Cos_CostSharingStation::fChosenMoeins() const
{
    QList<int> chosen;
    for (int i = 0; i < TreeWidget_Factors->topLevelItemCount(); ++i)
        if (TreeWidget_Factors->topLevelItem(i)->checkState(0) == Qt::Checked)
            chosen << TreeWidget_Factors->topLevelItem(i)->data(0, Qt::UserRole).toInt();
    return chosen;
}

// The giver's accounts with their cost of the run: while entering, every account of a cost-factor type
// with a cost, ticked, or, with none, why; a saved allocation shows its chosen ones.
void TForm_Cos_CostSharingStation::pFillFactors(bool saved)
{
    TreeWidget_Factors->clear();
    if (vRNPeriod <= 0 || vRNStation <= 0) return;
    try {
        const QList<CosStationFactor> factors =
            saved ? fCosSavedStationFactors(ADO_Head.value(QStringLiteral("Id")), vActual)
                  : fCosStationFactors(vRNPeriod, vRNStation, vActual);
        const QLocale locale(QLocale::English);
        for (const CosStationFactor &factor : factors) {
            auto *item =
                new QTreeWidgetItem(TreeWidget_Factors, {factor.code, factor.name, factor.type, factor.basis,
                                                         locale.toString(qRound64(factor.cost))});
            item->setData(0, Qt::UserRole, factor.moein);
            item->setData(1, Qt::UserRole, factor.kind);
            item->setData(2, Qt::UserRole, factor.cost);
            item->setCheckState(0, Qt::Checked);
        }
        if (!saved && factors.isEmpty())
            pMsgInfo(fCosStationFactorsMissing(vRNPeriod, vRNStation, vActual));
    } catch (const SqlError &error) {
        pMsgError(error.text);
    }
    pShowKindTotals();
}

// The ticked accounts' wages and overheads.
void TForm_Cos_CostSharingStation::pShowKindTotals()
{
    double wages = 0, overheads = 0;
    for (int i = 0; i < TreeWidget_Factors->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = TreeWidget_Factors->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked) continue;
        const int kind = item->data(1, Qt::UserRole).toInt();
        const double cost = item->data(2, Qt::UserRole).toDouble();
        if (kind == 1) wages += cost;
        if (kind == 2) overheads += cost;
    }
    const QLocale locale(QLocale::English);
    Label_Wages->setText(locale.toString(qRound64(wages)));
    Label_Overheads->setText(locale.toString(qRound64(overheads)));
}

void TForm_Cos_CostSharingStation::pOpenLines(int id)
{
    pSetCosStationSharingLines(ADO_Lines, id, vActual);
    ADO_Lines.close();
    ADO_Lines.open();
}

void TForm_Cos_CostSharingStation::AclClearExecute()
{
    vRNPeriod = 0;
    vRNStation = 0;
    vPortion = 0;
    Label_Period->clear();
    MyEdit_CodeStation->clear();
    Label_NameStation->clear();
    Label_Portion->clear();
    Label_Total->clear();
    MyEdit_Des->setText(QStringLiteral("سند تسهیم"));
    for (QCheckBox *box : {CheckBox_Production, CheckBox_Service, CheckBox_Office})
        box->setChecked(true);
    TreeWidget_Factors->clear();
    pShowKindTotals();
    pOpenLines(0);
    if (fEditing()) PageControl->setCurrentIndex(0);
}

void TForm_Cos_CostSharingStation::AclFetchExecute()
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
    CheckBox_Production->setChecked(ADO_Head.value(QStringLiteral("TypeStation1")).toInt() == 1);
    CheckBox_Service->setChecked(ADO_Head.value(QStringLiteral("TypeStation2")).toInt() == 1);
    CheckBox_Office->setChecked(ADO_Head.value(QStringLiteral("TypeStation3")).toInt() == 1);
    const QVariant total =
        ADO_Head.value(vActual ? QStringLiteral("ActualSumSharing") : QStringLiteral("SumSharing"));
    Label_Total->setText(total.isNull() ? QString()
                                        : QLocale(QLocale::English).toString(qRound64(total.toDouble())));
    pFillFactors(true);
    pOpenLines(ADO_Head.value(QStringLiteral("Id")).toInt());
    const bool posted = ADO_Head.value(QStringLiteral("AdvertNo")).toInt() > 0;
    AclAccountancy->setEnabled(!posted);
    AclDelAccounting->setEnabled(posted);
    AclDeleteLine->setEnabled(!posted);
    AclRestoreLines->setEnabled(!posted);
}

void TForm_Cos_CostSharingStation::pRespread(const QVariant &line)
{
    if (ADO_Head.isEmpty() || fEditing()) return;
    if (ADO_Head.value(QStringLiteral("AdvertNo")).toInt() > 0) {
        pMsgInfo(QStringLiteral("قبلا سند حسابداري صادر شده"));
        return;
    }
    try {
        pCosRespreadStationLine(ADO_Head.value(QStringLiteral("Id")), line, vActual);
    } catch (const SqlError &error) {
        pMsgError(error.text);
        return;
    }
    pReadList();
}

void TForm_Cos_CostSharingStation::pDeleteLine()
{
    if (ADO_Lines.isEmpty()) return;
    if (fMsgDelete() != mrYes) return;
    pRespread(ADO_Lines.value(QStringLiteral("Id")));
}

void TForm_Cos_CostSharingStation::pRestoreLines()
{
    pRespread(QVariant(QMetaType::fromType<int>()));
}

void TForm_Cos_CostSharingStation::pReport()
{
    TreeWidget_Report->clear();
    if (vRNPeriod <= 0) {
        CosPeriod chosen;
        if (!fSelectStandardPeriod(this, chosen)) return;
        vRNPeriod = chosen.RecNo;
        Label_Period->setText(chosen.Name);
    }
    const QList<CosReceivedShare> shares = fCosReceivedShares(vRNPeriod, vActual);
    // Receivers in order, givers as columns in order of first sight; wages and overheads by kind.
    QList<int> givers;
    QStringList giverNames;
    QList<int> receivers;
    QHash<int, QString> names;
    QHash<QPair<int, int>, double> given;
    QHash<QPair<int, int>, double> byKind;
    for (const CosReceivedShare &share : shares) {
        const int receiver = share.receiver;
        const int giver = share.giver;
        if (!receivers.contains(receiver)) receivers << receiver;
        names.insert(receiver, share.receiverName);
        if (!givers.contains(giver)) {
            givers << giver;
            giverNames << share.giverName;
        }
        given[{receiver, giver}] += share.share;
        byKind[{receiver, share.kind}] += share.share;
    }
    QStringList titles{QStringLiteral("ایستگاه سهم گیرنده")};
    titles << giverNames << QStringLiteral("جمع دسستمزد") << QStringLiteral("جمع سربار")
           << QStringLiteral("جمع کل");
    TreeWidget_Report->setHeaderLabels(titles);
    const QLocale locale(QLocale::English);
    QList<double> sums(titles.size(), 0);
    for (int receiver : receivers) {
        QList<double> amounts;
        for (int giver : givers)
            amounts << given.value({receiver, giver});
        amounts << byKind.value({receiver, 1}) << byKind.value({receiver, 2});
        amounts << amounts.at(amounts.size() - 2) + amounts.last();
        QStringList cells{names.value(receiver)};
        for (int i = 0; i < amounts.size(); ++i) {
            cells << locale.toString(qRound64(amounts.at(i)));
            sums[i + 1] += amounts.at(i);
        }
        new QTreeWidgetItem(TreeWidget_Report, cells);
    }
    QStringList total{QStringLiteral("جمع")};
    for (int i = 1; i < sums.size(); ++i)
        total << locale.toString(qRound64(sums.at(i)));
    if (!receivers.isEmpty()) new QTreeWidgetItem(TreeWidget_Report, total);
    const QList<QColor> colours{QColor(0xFF, 0xFF, 0xDF), QColor(0xFF, 0xE8, 0xE8), QColor(0xFF, 0xEC, 0xFF)};
    for (int i = 0; i < TreeWidget_Report->topLevelItemCount(); ++i)
        for (int k = 0; k < 3; ++k)
            TreeWidget_Report->topLevelItem(i)->setBackground(titles.size() - 3 + k, colours.at(k));
}

void TForm_Cos_CostSharingStation::pSetPeriod(int recNo, const QString &name)
{
    vRNPeriod = recNo;
    Label_Period->setText(name);
    pFillFactors(false);
}

void TForm_Cos_CostSharingStation::pSetStation(int recNo, const QString &code, const QString &name)
{
    vRNStation = recNo;
    MyEdit_CodeStation->setText(code);
    Label_NameStation->setText(name);
    pFillFactors(false);
}

void TForm_Cos_CostSharingStation::pSetPortion(int id, const QString &name)
{
    vPortion = id;
    Label_Portion->setText(name);
}

bool TForm_Cos_CostSharingStation::fErrorInsert()
{
    PageControl->setCurrentIndex(0);
    if (fAllocationHeaderError(vRNPeriod, vRNStation, vPortion <= 0 ? 0 : vPortion)) return true;
    if (!fChosenMoeins().isEmpty()) return false;
    pMsgError(QStringLiteral("هزینه ای برای تسهیم وجود ندارد"));
    return true;
}

void TForm_Cos_CostSharingStation::pSave()
{
    vSavedId = fIssuePortion([this] {
                   return IssuedPortion{fCosSaveStationSharing(vRNPeriod, vRNStation, vPortion, fKinds(),
                                                               fChosenMoeins(), vActual, fEditVersion()),
                                        0, 0};
               }).RecNo;
}

void TForm_Cos_CostSharingStation::pDone(Verb verb)
{
    if (verb != Verb::Delete) pMsgInfo(QStringLiteral("تسهیم  انجام شد."));
}

QVariantList TForm_Cos_CostSharingStation::fSavedKey() const
{
    return {vSavedId};
}

void TForm_Cos_CostSharingStation::pDelete()
{
    const PortionDeleteOutcome outcome = fCosDeleteStationSharing(
        ADO_Head.value(QStringLiteral("Id")), vActual ? StationDelete::Actual : StationDelete::Standard);
    if (outcome.answered && !outcome.deleted) {
        pMsgError(outcome.message);
        throw ActionAborted();
    }
}

void TForm_Cos_CostSharingStation::pPost()
{
    if (ADO_Head.isEmpty() || fEditing()) return;
    if (ADO_Head.value(QStringLiteral("AdvertNo")).toInt() > 0) {
        pMsgInfo(QStringLiteral("قبلا سند حسابداري صادر شده"));
        return;
    }
    const IssuedPortion issued = [this] {
        try {
            return fIssuePortion([this] {
                return fCosPostStationSharing(ADO_Head.value(QStringLiteral("Id")),
                                              MyEdit_Des->text().trimmed());
            });
        } catch (const ActionAborted &) {
            return IssuedPortion{};
        }
    }();
    if (issued.AdvertNo <= 0) return;
    if (issued.State == 1)
        pMsgInfo(
            QStringLiteral("سند حسابداری با شماره عطف: %1 با وضعیت یادداشت صادر شد.").arg(issued.AdvertNo));
    else
        pMsgInfo(QStringLiteral("سند حسابداري با شماره عطف: %1 صادر شد").arg(issued.AdvertNo));
    pReadList();
}

void TForm_Cos_CostSharingStation::pTakeBack()
{
    if (ADO_Head.isEmpty() || fEditing() || ADO_Head.value(QStringLiteral("AdvertNo")).toInt() <= 0) return;
    if (fMsgDelete() != mrYes) return;
    try {
        const PortionDeleteOutcome outcome =
            fCosDeleteStationSharing(ADO_Head.value(QStringLiteral("Id")), StationDelete::Voucher);
        if (outcome.answered && !outcome.deleted) {
            pMsgError(outcome.message);
            return;
        }
    } catch (const SqlError &error) {
        pMsgError(error.text);
        return;
    }
    pReadList();
}
