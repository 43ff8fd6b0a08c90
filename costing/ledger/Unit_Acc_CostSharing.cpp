#include "ledger/Unit_Acc_CostSharing.h"

#include "common/Unit_Cos_Function.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "ledger/Unit_Acc_CostPortion.h"
#include "ledger/Unit_Acc_CostSharingData.h"
#include "posting/Unit_Acc_PostingRun.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TForm_Acc_CostSharing::TForm_Acc_CostSharing(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Acc_CostSharing"));
    setWindowTitle(QStringLiteral("تسهيم اتومات عوامل"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    vBalloonNew = 0;
    AclEdit->setVisible(false);
    pSetRight(Verb::New, RightIssueAutomatic, QStringLiteral("ايجاد"));
    pSetRight(Verb::Delete, RightDeleteAutomatic, QStringLiteral("حذف"));

    QAction *period = fAddAction("AclSelectPeriod", QStringLiteral("..."), [this] {
        CosPeriod chosen;
        if (!fSelectStandardPeriod(this, chosen)) return;
        const AccPeriodDates dates = fAccStandardPeriodDates(chosen.RecNo);
        pSetPeriod(chosen.RecNo, chosen.Name, dates.start, dates.end);
    });
    QAction *centre = fAddAction("AclSelectCostCenter", QStringLiteral("..."), [this] {
        const QVariantMap r = fPickCostCenter(this);
        if (!r.isEmpty())
            pSetCostCenter(r.value(QStringLiteral("codecostcenter")).toString(),
                           r.value(QStringLiteral("namecostcenter")).toString());
    });
    QAction *portion = fAddAction("AclSelectPortion", QStringLiteral("..."), [this] {
        const QVariantMap r =
            fCosPick(this, QStringLiteral("Tbl_Acc_DefinePortion"), QStringLiteral("لیست محرک بها"),
                     QStringLiteral("Name_Portion"), QStringLiteral("عنوان"), QStringLiteral("RecNo"),
                     QStringLiteral("کد"), QStringLiteral(" And RecNo > 0 "))
                .value(0);
        if (!r.isEmpty())
            pSetPortion(r.value(QStringLiteral("recno")).toInt(),
                        r.value(QStringLiteral("name_portion")).toString(),
                        r.value(QStringLiteral("typeportion")).toInt());
    });
    QAction *exportTo = fAddAction("AclExportTo", QStringLiteral("خروجي به  اکسل"), [this] {
        pExportList(this, &ADO_Lines, MyDBGrid_Lines, windowTitle(), windowTitle());
    });
    QAction *show = fAddAction("AclShowDocument", QStringLiteral("مشاهده سند"), [this] {
        if (!ADO_CostPortion.isEmpty())
            pShowPostedVoucher(ADO_CostPortion.value(QStringLiteral("AdvertNo")).toInt(), this);
    });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclOk, AclDelete, AclUndo, AclNew, exportTo, AclFirst, AclBack, AclNext, AclLast, AclExit});

    const AllocationHeader h = fAllocationHeader(
        this, period, centre, portion, QStringLiteral("دوره استاندارد :"), QStringLiteral("محرک بها :"));
    QGridLayout *header = h.Grid;
    QToolButton *periodButton = h.PeriodButton;
    QToolButton *centreButton = h.CentreButton;
    QToolButton *portionButton = h.PortionButton;
    Label_Period = h.Period;
    MyEdit_CodeCostCenter = h.CodeCostCenter;
    Label_NameCostCenter = h.NameCostCenter;
    Label_Portion = h.Portion;
    MyEdit_Des = h.Des;
    DBLookup_Arm = h.Arm;
    header->addWidget(new QLabel(QStringLiteral("از تاریخ :"), this), 1, 3);
    MyEdit_StartDate = new TMyEdit(this);
    MyEdit_EndDate = new TMyEdit(this);
    pPortionDateBox(MyEdit_StartDate, "MyEdit_StartDate");
    pPortionDateBox(MyEdit_EndDate, "MyEdit_EndDate");
    MyEdit_StartDate->setReadOnly(true);
    MyEdit_EndDate->setReadOnly(true);
    header->addWidget(MyEdit_StartDate, 1, 4);
    header->addWidget(new QLabel(QStringLiteral("تا تاریخ :"), this), 1, 5);
    header->addWidget(MyEdit_EndDate, 1, 6);
    auto *kinds = new QGroupBox(QStringLiteral("نوع حساب سهم دهنده"), this);
    auto *kindsLayout = new QHBoxLayout(kinds);
    RadioGroup_TypeAccount = new QButtonGroup(this);
    int kind = 0;
    for (const QString &caption :
         {QStringLiteral("ترازنامه اي"), QStringLiteral("سود و زياني"), QStringLiteral("انتظامي")}) {
        auto *button = new QRadioButton(caption, kinds);
        RadioGroup_TypeAccount->addButton(button, kind++);
        kindsLayout->addWidget(button);
    }
    RadioGroup_TypeAccount->button(0)->setChecked(true);
    connect(RadioGroup_TypeAccount, &QButtonGroup::idClicked, this, [this] { pRefresh(); });
    header->addWidget(kinds, 0, 7, 3, 1);

    MyDBGrid_ListProject =
        fWorkingGrid(this, &ADO_ListProject, fAccAutoSharingRowsSelect(AutoSharingRows::Projects),
                     {{QStringLiteral("IsSelected"), QStringLiteral("انتخاب")},
                      {QStringLiteral("CodeProject"), QStringLiteral(" کد فعالیت")},
                      {QStringLiteral("NameProject"), QStringLiteral("عنوان فعالیت")},
                      {QStringLiteral("Value"), QStringLiteral("مقدار محرک")}},
                     QStringLiteral("MyDBGrid_ListProject"));
    MyDBGrid_ListMoein =
        fWorkingGrid(this, &ADO_ListMoein, fAccAutoSharingRowsSelect(AutoSharingRows::Moeins),
                     {{QStringLiteral("TypeName"), QStringLiteral("نوع عوامل سهم دهنده")},
                      {QStringLiteral("CodeMoeinGive"), QStringLiteral("معین عوامل سهم دهنده")},
                      {QStringLiteral("CodeMoein"), QStringLiteral("کد معين سهم گيرنده")},
                      {QStringLiteral("NameMoein"), QStringLiteral("عنوان معین سهم گیرنده")}},
                     QStringLiteral("MyDBGrid_ListMoein"));
    connect(MyDBGrid_ListProject, &QAbstractItemView::doubleClicked, this, [this] {
        if (!fEditing() || ADO_ListProject.isEmpty()) return;
        if (MyDBGrid_ListProject->SelectedField().compare(QLatin1String("Value"), Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const double value = QInputDialog::getDouble(
                this, windowTitle(), QStringLiteral("مقدار محرک"),
                ADO_ListProject.value(QStringLiteral("Value")).toDouble(), 0, 1e12, 4, &ok);
            if (ok) pSetProjectValue(value);
            return;
        }
        pTickProject(ADO_ListProject.value(QStringLiteral("IsSelected")).toInt() != 1, false);
    });
    connect(MyDBGrid_ListMoein, &QAbstractItemView::doubleClicked, this, [this] {
        const QString field = MyDBGrid_ListMoein->SelectedField();
        if (!fEditing() || ADO_ListMoein.isEmpty() ||
            field.compare(QLatin1String("TypeName"), Qt::CaseInsensitive) == 0)
            return;
        const QVariantMap r =
            fCosPick(this, QStringLiteral("Tbl_Acc_DefineMoein"), QStringLiteral("ليست حسابهاي معین"),
                     QStringLiteral("NameMoein"), QStringLiteral("عنوان"), QStringLiteral("CodeMoein"),
                     QStringLiteral("کد"), QStringLiteral(" And (Active in (1))"))
                .value(0);
        if (!r.isEmpty())
            pSetMoein(field.compare(QLatin1String("CodeMoeinGive"), Qt::CaseInsensitive) != 0,
                      r.value(QStringLiteral("recno")).toInt(),
                      r.value(QStringLiteral("codemoein")).toString(),
                      r.value(QStringLiteral("namemoein")).toString());
    });
    auto *all = new QCheckBox(QStringLiteral("انتخاب کلی"), this);
    connect(all, &QCheckBox::clicked, this, [this](bool checked) { pTickProject(checked, true); });
    auto *projects = new QGroupBox(QStringLiteral("لــيـسـت فعالیت هاي سهم دهنده"), this);
    auto *projectsLayout = new QVBoxLayout(projects);
    projectsLayout->addWidget(all);
    projectsLayout->addWidget(MyDBGrid_ListProject);
    auto *moeins = new QGroupBox(QStringLiteral("معين هاي سهم گيرنده"), this);
    auto *moeinsLayout = new QVBoxLayout(moeins);
    moeinsLayout->addWidget(MyDBGrid_ListMoein);
    auto *lists = new QHBoxLayout;
    lists->addWidget(projects, 1);
    lists->addWidget(moeins, 1);

    pSetAccAutoSharingLines(ADO_Lines, 0);
    MyDBGrid_Lines = fListGrid(&ADO_Lines,
                               {{QStringLiteral("CodeCostCenter"), QStringLiteral("کد مرکز")},
                                {QStringLiteral("NameCostCenter"), QStringLiteral("نام مرکز")},
                                {QStringLiteral("CodeMoein"), QStringLiteral("کد معين")},
                                {QStringLiteral("NameMoein"), QStringLiteral("نام معين")},
                                {QStringLiteral("CodeProject"), QStringLiteral("کد فعالیت")},
                                {QStringLiteral("NameProject"), QStringLiteral("نام فعالیت")},
                                {QStringLiteral("Name_Portion"), QStringLiteral("محرک")},
                                {QStringLiteral("Value"), QStringLiteral("نسبت تسهيم")},
                                {QStringLiteral("Cnt"), QStringLiteral("سهم به درصد")}},
                               this);
    MyDBGrid_Lines->setObjectName(QStringLiteral("MyDBGrid_Lines"));

    auto *entry = new QWidget(this);
    auto *entryLayout = new QVBoxLayout(entry);
    entryLayout->addLayout(header);
    entryLayout->addLayout(lists, 3);
    entryLayout->addWidget(MyDBGrid_Lines, 2);

    pOpenAccAutoSharings(ADO_CostPortion);
    ADO_CostPortion.last();
    QToolButton *showButton = nullptr;
    PageControl = fAllocationTabs(this, entry, &ADO_CostPortion, show, QStringLiteral("CostCenter"),
                                  &MyDBGrid_CostPortion, &showButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl);

    addEditControls({MyEdit_Des, DBLookup_Arm, periodButton, centreButton, portionButton, kinds, all});
    addBrowseControls({MyDBGrid_CostPortion, showButton});
    setDataSet(&ADO_CostPortion);
    resize(1200, 700);
    AclSearchExecute();
}

TForm_Acc_CostSharing::~TForm_Acc_CostSharing()
{
    setDataSet(nullptr);
}

void TForm_Acc_CostSharing::pReopen()
{
    pReopenKeepingRow({&ADO_ListProject, &ADO_ListMoein});
}

// Another centre, period or account kind starts the lists afresh.
void TForm_Acc_CostSharing::pRefresh()
{
    if (!fEditing()) return;
    pAccAutoSharingRefresh(MyEdit_CodeCostCenter->text(), MyEdit_StartDate->text(), MyEdit_EndDate->text(),
                           std::max(0, RadioGroup_TypeAccount->checkedId()), vRNPeriod);
    pReopen();
}

void TForm_Acc_CostSharing::AclClearExecute()
{
    vRNPeriod = 0;
    vPortion = 0;
    vTypePortion = 0;
    Label_Period->clear();
    Label_Portion->clear();
    MyEdit_CodeCostCenter->clear();
    Label_NameCostCenter->clear();
    MyEdit_Des->clear();
    MyEdit_StartDate->setText(Session.FiscalYearStart);
    MyEdit_EndDate->setText(Session.FiscalYearEnd);
    RadioGroup_TypeAccount->button(0)->setChecked(true);
    if (DBLookup_Arm->count() > 0) DBLookup_Arm->setCurrentIndex(0);
    pAccClearAutoSharingRows();
    pReopen();
    pSetAccAutoSharingLines(ADO_Lines, 0);
    ADO_Lines.close();
    ADO_Lines.open();
    if (fEditing()) PageControl->setCurrentIndex(0);
}

void TForm_Acc_CostSharing::AclFetchExecute()
{
    if (ADO_CostPortion.isEmpty()) {
        AclClearExecute();
        return;
    }
    AclClearExecute();
    vRNPeriod = ADO_CostPortion.value(QStringLiteral("RNPeriod")).toInt();
    vPortion = ADO_CostPortion.value(QStringLiteral("RNPortion")).toInt();
    Label_Period->setText(ADO_CostPortion.asString(QStringLiteral("NamePeriod")));
    Label_Portion->setText(ADO_CostPortion.asString(QStringLiteral("Name_Portion")));
    MyEdit_CodeCostCenter->setText(ADO_CostPortion.asString(QStringLiteral("CostCenter")));
    Label_NameCostCenter->setText(ADO_CostPortion.asString(QStringLiteral("NameCostCenter")));
    MyEdit_Des->setText(ADO_CostPortion.asString(QStringLiteral("Des")));
    MyEdit_StartDate->setText(ADO_CostPortion.asString(QStringLiteral("SDate")));
    MyEdit_EndDate->setText(ADO_CostPortion.asString(QStringLiteral("EDate")));
    if (QAbstractButton *kind =
            RadioGroup_TypeAccount->button(ADO_CostPortion.value(QStringLiteral("TypeAccount")).toInt()))
        kind->setChecked(true);
    pSetAccAutoSharingLines(ADO_Lines, ADO_CostPortion.value(QStringLiteral("RecNo")));
    ADO_Lines.close();
    ADO_Lines.open();
}

void TForm_Acc_CostSharing::pSetPeriod(int recNo, const QString &name, const QString &start,
                                       const QString &end)
{
    vRNPeriod = recNo;
    Label_Period->setText(name);
    MyEdit_StartDate->setText(start);
    MyEdit_EndDate->setText(end);
    pRefresh();
}

void TForm_Acc_CostSharing::pSetCostCenter(const QString &code, const QString &name)
{
    MyEdit_CodeCostCenter->setText(code);
    Label_NameCostCenter->setText(name);
    pRefresh();
}

void TForm_Acc_CostSharing::pSetPortion(int recNo, const QString &name, int type)
{
    vPortion = recNo;
    vTypePortion = type;
    Label_Portion->setText(name);
}

void TForm_Acc_CostSharing::pSetAccountKind(int kind)
{
    if (QAbstractButton *button = RadioGroup_TypeAccount->button(kind)) button->setChecked(true);
    pRefresh();
}

void TForm_Acc_CostSharing::pSetMoein(bool receiving, int recNo, const QString &code, const QString &name)
{
    if (!fEditing() || ADO_ListMoein.isEmpty()) return;
    pAccSetAutoSharingMoein(ADO_ListMoein.value(QStringLiteral("AutoNumber")), receiving, recNo, code, name);
    pReopen();
}

void TForm_Acc_CostSharing::pTickProject(bool selected, bool all)
{
    if (!fEditing() || ADO_ListProject.isEmpty()) return;
    pAccTickAutoSharingProject(ADO_ListProject.value(QStringLiteral("AutoNumber")), selected, all);
    pReopen();
}

void TForm_Acc_CostSharing::pSetProjectValue(double value)
{
    if (!fEditing() || ADO_ListProject.isEmpty()) return;
    pAccSetAutoSharingValue(ADO_ListProject.value(QStringLiteral("AutoNumber")), value);
    pReopen();
}

bool TForm_Acc_CostSharing::fErrorInsert()
{
    PageControl->setCurrentIndex(0);
    QString error;
    if (vRNPeriod <= 0)
        error = QStringLiteral("دوره استاندارد را وارد کنید.");
    else if (Label_NameCostCenter->text().isEmpty())
        error = QStringLiteral("مرکز مسئولیت را وارد کنید.");
    else if (Label_Portion->text().isEmpty())
        error = QStringLiteral("نوع محرک را وارد کنید");
    else if (MyEdit_Des->text().trimmed().isEmpty())
        error = QStringLiteral("شرح را وارد کنيد.");
    if (!error.isEmpty()) {
        pMsgError(error);
        return true;
    }
    return fPortionPeriodError(MyEdit_StartDate, MyEdit_EndDate) || fAllocationArmError(DBLookup_Arm);
}

void TForm_Acc_CostSharing::pSave()
{
    AutoPortion portion;
    portion.startDate = MyEdit_StartDate->text();
    portion.endDate = MyEdit_EndDate->text();
    portion.costCenterCode = MyEdit_CodeCostCenter->text();
    portion.des = MyEdit_Des->text().trimmed();
    portion.portion = vPortion;
    portion.typePortion = vTypePortion;
    portion.period = vRNPeriod;
    portion.accountKind = std::max(0, RadioGroup_TypeAccount->checkedId());
    portion.arm = DBLookup_Arm->count() > 0 ? DBLookup_Arm->currentData().toInt() : 0;
    const IssuedPortion issued = fIssuePortion([&] { return fAccIssueAutoPortion(portion); });
    vSavedRecNo = issued.RecNo;
    vAdvertNo = issued.AdvertNo;
    vState = issued.State;
}

void TForm_Acc_CostSharing::pDone(Verb verb)
{
    if (verb == Verb::Delete) return;
    pMsgInfo(QStringLiteral("سند حسابداری با شماره عطف %1 صادر شد.").arg(vAdvertNo));
    pControlUsers(this, TOperationType::OpInsert, vSavedRecNo, QString::number(vSavedRecNo),
                  MyEdit_Des->text(), windowTitle());
}

QVariantList TForm_Acc_CostSharing::fSavedKey() const
{
    return {vSavedRecNo};
}

void TForm_Acc_CostSharing::pDelete()
{
    pDeleteIssuedPortion(ADO_CostPortion.value(QStringLiteral("RecNo")).toInt());
}
