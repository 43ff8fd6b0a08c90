#include "items/Unit_Fee_BehoofInsurance.h"

#include "Unit_DM_SalaryFee.h"
#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "items/Unit_Fee_AllBehoof.h"
#include "items/Unit_Fee_BehoofSettingsData.h"
#include "items/Unit_Fee_DefineBehoof.h"
#include "items/Unit_Fee_DefineProperties.h"
#include "items/Unit_Fee_Items.h"
#include "items/Unit_Fee_Priority.h"
#include "reports/Unit_Fee_Main.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>

namespace {
const QString SettingsReport = QStringLiteral("Rep_Fee_DefineBehoof");
const QString FormulaForm = QStringLiteral("TForm_Fee_DefineFormul");

QAction *fBarAction(QToolBar *bar, QAction *action)
{
    bar->addAction(action);
    return action;
}
} // namespace

TForm_Fee_BehoofInsurance::TForm_Fee_BehoofInsurance(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Fee_BehoofInsurance"));
    setWindowTitle(QStringLiteral("انتخاب عوامل مربوط به بيمه و نوع استخدام"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    pNoQuestionOnLeaving();

    // The data module's item list and the settings of the pair chosen.
    ADO_DefineBehoof = &DM_SalaryFee().ADO_DefineBehoof;
    DM_SalaryFee().CADO_DefineBehoof();
    ADO_BehoofDetail = &DM_SalaryFee().ADO_BehoofDetail;
    ADO_BehoofDetail->close();

    DBLookup_Insurance = new QComboBox(this);
    DBLookup_Insurance->setObjectName(QStringLiteral("DBLookup_Insurance"));
    DBLookup_Employee = new QComboBox(this);
    DBLookup_Employee->setObjectName(QStringLiteral("DBLookup_Employee"));
    Panel3 = new QLabel(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setAlignment(Qt::AlignCenter);
    Panel_UserChanges = new QLabel(this);
    Panel_UserChanges->setObjectName(QStringLiteral("Panel_UserChanges"));
    Label_Details = new QPushButton(QStringLiteral("جزییات"), this);
    Label_Details->setObjectName(QStringLiteral("Label_Details"));
    Label_Details->setFlat(true);

    const QList<QPair<QString, QString>> itemColumns{
        {QStringLiteral("BehoofCode"), QStringLiteral("کد عامل")},
        {QStringLiteral("FarsiBehoof"), QStringLiteral("عنوان عامل")},
        {QStringLiteral("LatinBehoof"), QStringLiteral("عنوان لاتين")},
        {QStringLiteral("AgentType"), QStringLiteral("گروه عامل")},
        {QStringLiteral("BehoofType"), QStringLiteral("نوع عامل")},
        {QStringLiteral("INType"), QStringLiteral("نوع ورودي")}};
    MyDBGrid_BehoofList = fListGrid(ADO_DefineBehoof, itemColumns, this);
    MyDBGrid_BehoofList->setObjectName(QStringLiteral("MyDBGrid_BehoofList"));
    MyDBGrid_ListAdded = fListGrid(ADO_BehoofDetail,
                                   {{QStringLiteral("BehoofCode"), QStringLiteral("کد عامل")},
                                    {QStringLiteral("FarsiBehoof"), QStringLiteral("عنوان عامل")},
                                    {QStringLiteral("EFormulDesList"), QStringLiteral("فرمول")},
                                    {QStringLiteral("AgentType"), QStringLiteral("گروه عامل")},
                                    {QStringLiteral("BehoofType"), QStringLiteral("نوع عامل")},
                                    {QStringLiteral("INType"), QStringLiteral("نوع ورودي")}},
                                   this);
    MyDBGrid_ListAdded->setObjectName(QStringLiteral("MyDBGrid_ListAdded"));
    MyDBGrid_ListAdded->SetOptions(MyDBGrid_ListAdded->Options() | dgMultiSelect);

    auto *bar = new QToolBar(this);
    ToolButton15 = fBarAction(
        bar, fAddAction("ToolButton15", QStringLiteral("افزودن عامل"), [this] { Update_List(1); }));
    ToolButton10 = fBarAction(
        bar, fAddAction("ToolButton10", QStringLiteral("حذف عامل"), [this] { pDetachSelected(); }));
    btn_Copy_Paste =
        fBarAction(bar, fAddAction("btn_Copy_Paste", QStringLiteral("کپي عوامل"), [this] { pCopyPaste(); }));
    AclCancelCopy = fAddAction(
        "AclCancelCopy", QStringLiteral("انصراف از کپی"),
        [this] {
            Copy_InsuranceCode = Copy_EmployeeCode = -1;
            btn_Copy_Paste->setText(QStringLiteral("کپي عوامل"));
        },
        QKeySequence(Qt::CTRL | Qt::Key_B));
    bar->addAction(AclCancelCopy);
    bar->addSeparator();
    AclDefineBehoofFormul =
        fBarAction(bar, fAddAction("AclDefineBehoofFormul", QStringLiteral("فرمول محاسباتي"), [this] {
                       if (ADO_BehoofDetail->isEmpty() || !Registry::fHasForm(FormulaForm)) return;
                       fShowFormModal(FormulaForm, this);
                       pLoad();
                   }));
    AclProperties = fBarAction(bar, fAddAction("AclProperties", QStringLiteral("خصوصيات"), [this] {
                                   if (ADO_BehoofDetail->isEmpty()) return;
                                   TForm_Fee_DefineProperties::ShowForm(this, fPair());
                               }));
    // The order, overview and print actions on a second row, so that the window stays within the screen.
    auto *bar2 = new QToolBar(this);
    AclFiatPriority = fBarAction(bar2, fAddAction("AclFiatPriority", QStringLiteral("اولويت نمايش در احکام"),
                                                  [this] { pOrderWindow(0); }));
    AclFormInPriority =
        fBarAction(bar2, fAddAction("AclFormInPriority", QStringLiteral("نمايش در اطلاعات ماهانه"),
                                    [this] { pOrderWindow(2); }));
    AclFishPriority =
        fBarAction(bar2, fAddAction("AclFishPriority", QStringLiteral("اولويت نمايش در فيش حقوقي"),
                                    [this] { pOrderWindow(3); }));
    AclCalculatePriority =
        fBarAction(bar2, fAddAction("AclCalculatePriority", QStringLiteral("اولويت محاسبه عوامل"),
                                    [this] { pOrderWindow(4); }));
    AclAllbehoof =
        fBarAction(bar2, fAddAction(
                             "AclAllbehoof", QStringLiteral("تنظیمات عوامل"),
                             [this] {
                                 if (ErrorEmpty()) return;
                                 TForm_Fee_AllBehoof all(this);
                                 all.Execute(fInsuranceCode(), fEmployeeCode(), Session.CompanyCode,
                                             DBLookup_Insurance->currentText() + QStringLiteral("---") +
                                                 DBLookup_Employee->currentText());
                                 fShowFormModal(all);
                             },
                             QKeySequence(Qt::CTRL | Qt::Key_A)));
    btnDefineBehoofMaster =
        fBarAction(bar2, fAddAction("btnDefineBehoofMaster", QStringLiteral("تعريف عوامل حقوقي"), [this] {
                       if (fAccessDenied(QStringLiteral("دسترسی"), RightBehoofDefinition)) return;
                       TForm_Fee_DefineBehoof::ShowForm(0);
                       DM_SalaryFee().CADO_DefineBehoof();
                       pLoad();
                   }));
    bar2->addSeparator();
    bar2->addAction(AclPrinting);
    AclPrintPreview =
        fBarAction(bar2, fAddAction("AclPrintPreview", QStringLiteral("نمايش"), [this] { pPrintList(1); }));
    AclPrintSetup =
        fBarAction(bar2, fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pPrintList(2); }));
    btnExcel =
        fBarAction(bar2, fAddAction("btnExcel", QStringLiteral("ارسال به اکسل"), [this] { pPrintList(3); }));
    bar2->addAction(AclExit);

    auto *choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("نوع بیمه :"), this));
    choice->addWidget(DBLookup_Insurance, 1);
    choice->addWidget(new QLabel(QStringLiteral("نوع استخدام :"), this));
    choice->addWidget(DBLookup_Employee, 1);
    auto *changes = new QHBoxLayout;
    changes->addWidget(Panel_UserChanges, 1);
    changes->addWidget(Label_Details);
    auto *lower = new QWidget(this);
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(Panel3);
    lowerLayout->addWidget(MyDBGrid_ListAdded);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(MyDBGrid_BehoofList);
    splitter->addWidget(lower);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(bar2);
    layout->addLayout(choice);
    layout->addWidget(splitter, 1);
    layout->addLayout(changes);

    connect(MyDBGrid_BehoofList, &QAbstractItemView::doubleClicked, this,
            [this] { ToolButton15->trigger(); });
    connect(Label_Details, &QPushButton::clicked, this, [this] {
        if (Registry::fHasForm(QStringLiteral("TForm_Main_ControlUsers")))
            fShowFormModal(QStringLiteral("TForm_Main_ControlUsers"), this);
    });
    connect(ADO_BehoofDetail, &DataSet::currentChanged, this, [this] { pShowChanges(); });
    for (QComboBox *box : {DBLookup_Insurance, DBLookup_Employee})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { pLoad(); });
    // The order windows are there only for the users who hold their rights.
    AclFiatPriority->setVisible(!fAccessDenied(QString(), RightDecreeOrder));
    AclFormInPriority->setVisible(!fAccessDenied(QString(), RightMonthlyOrder));
    AclFishPriority->setVisible(!fAccessDenied(QString(), RightPayslipOrder));
    AclCalculatePriority->setVisible(!fAccessDenied(QString(), RightCalculationOrder));
    const bool changesShown = !fAccessDenied(QString(), RightBehoofChanges);
    Panel_UserChanges->setVisible(changesShown);
    Label_Details->setVisible(changesShown);
    AclDefineBehoofFormul->setEnabled(Registry::fHasForm(FormulaForm));
    pFillLookups();
    pLoad();
    resize(1100, 660);
}

TForm_Fee_BehoofInsurance::~TForm_Fee_BehoofInsurance() = default;

void TForm_Fee_BehoofInsurance::showForm()
{
    TForm_Fee_BehoofInsurance form(QApplication::activeWindow());
    if (form.DBLookup_Employee->count() == 0) {
        pMsgError(QStringLiteral("هیچ گونه استخدامی در سیستم تعریف نشده است ."));
        return;
    }
    fShowFormModal(form);
}

void TForm_Fee_BehoofInsurance::pFillLookups()
{
    const QSignalBlocker blockInsurance(DBLookup_Insurance);
    const QSignalBlocker blockEmployee(DBLookup_Employee);
    DBLookup_Insurance->clear();
    DBLookup_Employee->clear();
    TDM_SalaryFee &dm = DM_SalaryFee();
    dm.CADO_DefineEmployeeType();
    dm.CADO_DefineInsurance();
    pFillCombo(DBLookup_Employee, dm.ADO_DefineEmployeeType, QStringLiteral("EmployeeCode"),
               QStringLiteral("EmployeeName"));
    pFillCombo(DBLookup_Insurance, dm.ADO_DefineInsurance, QStringLiteral("CodeInsurance"),
               QStringLiteral("NameInsurance"));
    DBLookup_Employee->setCurrentIndex(DBLookup_Employee->count() ? 0 : -1);
    DBLookup_Insurance->setCurrentIndex(DBLookup_Insurance->count() ? 0 : -1);
}

int TForm_Fee_BehoofInsurance::fEmployeeCode() const
{
    return DBLookup_Employee->currentIndex() < 0 ? -1 : DBLookup_Employee->currentData().toInt();
}

int TForm_Fee_BehoofInsurance::fInsuranceCode() const
{
    return DBLookup_Insurance->currentIndex() < 0 ? -1 : DBLookup_Insurance->currentData().toInt();
}

BehoofPair TForm_Fee_BehoofInsurance::fPair() const
{
    return {fEmployeeCode(), DBLookup_Employee->currentText(), fInsuranceCode(),
            DBLookup_Insurance->currentText()};
}

void TForm_Fee_BehoofInsurance::AclSearchExecute()
{
    pLoad();
}

void TForm_Fee_BehoofInsurance::pLoad()
{
    if (fEmployeeCode() < 0 || fInsuranceCode() < 0) {
        Panel3->clear();
        ADO_BehoofDetail->close();
        AclProperties->setEnabled(false);
        pShowChanges();
        return;
    }
    // The settings in force today, as the payroll's calculation takes them.
    DM_SalaryFee().CADO_BehoofDetail(fEmployeeCode(), fInsuranceCode(), Session.TodaySolar);
    AclProperties->setEnabled(!ADO_BehoofDetail->isEmpty());
    Panel3->setText(QStringLiteral("عوامل مربوط به استخدامی نوع ") + DBLookup_Employee->currentText() +
                    QStringLiteral(" در بیمه ") + DBLookup_Insurance->currentText());
    pShowChanges();
}

void TForm_Fee_BehoofInsurance::pShowChanges()
{
    const QString text = ADO_BehoofDetail->isOpen() && !ADO_BehoofDetail->isEmpty()
                             ? ADO_BehoofDetail->asString(QStringLiteral("ChangeDetail"))
                             : QString();
    Panel_UserChanges->setText(text);
    Panel_UserChanges->setToolTip(text);
}

bool TForm_Fee_BehoofInsurance::ErrorEmpty()
{
    if (fInsuranceCode() < 0) {
        pMsgError(QStringLiteral("لطفاً نوع بیمه مرتبط را انتخاب نمایید"));
        fSetFocus(DBLookup_Insurance);
        return true;
    }
    if (fEmployeeCode() < 0) {
        pMsgError(QStringLiteral("لطفاً نوع استخدامی مرتبط را انتخاب نمایید"));
        fSetFocus(DBLookup_Employee);
        return true;
    }
    return false;
}

bool TForm_Fee_BehoofInsurance::fBehoofIsUsed(int behoofCode)
{
    const QString refusal = fFeeDetachRefusal(behoofCode, fPair());
    if (refusal.isEmpty()) return false;
    pMsgInfo(refusal);
    return true;
}

void TForm_Fee_BehoofInsurance::Update_List(int acType, bool MultiDelete)
{
    if (fAccessDenied(QStringLiteral("ويرايش"), RightBehoofSettingsEdit) || ErrorEmpty()) return;
    if (acType == 1) {
        if (ADO_DefineBehoof->isEmpty()) return;
        const int code = ADO_DefineBehoof->value(QStringLiteral("BehoofCode")).toInt();
        const int group = ADO_DefineBehoof->value(QStringLiteral("AgentTypeIndex")).toInt();
        if (fFeeBehoofAttached(code, fPair())) {
            pMsgError(QStringLiteral("این عامل در لیست پایین وجود دارد"));
            return;
        }
        pFeeAttachBehoof(code, static_cast<FeeBehoof::AgentTypeIndex>(group), fPair());
        pBalloonStatus(1);
        ADO_DefineBehoof->next();
        pLoad();
        return;
    }
    if (ADO_BehoofDetail->isEmpty()) return;
    const int code = ADO_BehoofDetail->value(QStringLiteral("BehoofCode")).toInt();
    if (fBehoofIsUsed(code)) return;
    if (!MultiDelete && fMsgDelete() != mrYes) return;
    pFeeDetachBehoof(code, fPair());
    if (MultiDelete) return;
    pBalloonStatus(8);
    pLoad();
}

void TForm_Fee_BehoofInsurance::pDetachSelected()
{
    const QList<int> rows = MyDBGrid_ListAdded->SelectedRows();
    if (rows.size() <= 1) {
        Update_List(0);
        return;
    }
    if (fAccessDenied(QStringLiteral("ويرايش"), RightBehoofSettingsEdit) || ErrorEmpty()) return;
    if (fMsgDelete() != mrYes) return;
    // The grid gives model rows, counted from 0.
    for (int row : rows) {
        ADO_BehoofDetail->setRecNo(row + 1);
        Update_List(0, true);
    }
    pBalloonStatus(8);
    pLoad();
}

void TForm_Fee_BehoofInsurance::pCopyPaste()
{
    if (ErrorEmpty()) return;
    const bool pasting = Copy_EmployeeCode >= 0;
    if (!pasting) {
        if (ADO_BehoofDetail->isEmpty()) {
            pMsgError(QStringLiteral("این نوع بیمه و استخدام عاملی ندارد"));
            return;
        }
        Copy_InsuranceCode = fInsuranceCode();
        Copy_EmployeeCode = fEmployeeCode();
        btn_Copy_Paste->setText(QStringLiteral("الصاق عوامل"));
        return;
    }
    if (fFeePairHasBehoofs(fPair())) {
        pMsgError(QStringLiteral("برای این نوع بیمه و استخدام عوامل اختصاص داده شده است"));
        return;
    }
    pFeeCopyBehoofs({Copy_EmployeeCode, {}, Copy_InsuranceCode, {}}, fPair());
    pLoad();
}

void TForm_Fee_BehoofInsurance::pOrderWindow(int kind)
{
    if (ErrorEmpty()) return;
    const BehoofPair pair = fPair();
    const QString insurance = QStringLiteral(" بیمه : ") + pair.insuranceName;
    std::unique_ptr<TForm_Fee_PriorityBase> form;
    if (kind == 0 || kind == 2) {
        form = std::make_unique<TForm_Fee_ViewPriority>(this, pair, kind);
        form->setWindowTitle((kind == 0 ? QStringLiteral("اولویت نمایش در احکام بیمه : ")
                                        : QStringLiteral("اولويت نمايش در اطلاعات ماهانه بیمه : ")) +
                             pair.insuranceName);
    } else if (kind == 3) {
        form = std::make_unique<TForm_Fee_FishPriority>(this, pair);
        form->setWindowTitle(form->windowTitle() + insurance);
    } else {
        form = std::make_unique<TForm_Fee_CalculatePriority>(this, pair);
        form->setWindowTitle(form->windowTitle() + insurance);
    }
    fShowFormModal(*form);
}

void TForm_Fee_BehoofInsurance::AclPrintingExecute()
{
    pPrintList(0);
}

void TForm_Fee_BehoofInsurance::pPrintList(int printType)
{
    if (ErrorEmpty()) return;
    DataSet print;
    pOpenFeePairBehoofs(print, fPair());
    if (printType == 3) {
        // The list's columns, then the settings' flags.
        QList<QPair<QString, QString>> columns{
            {QStringLiteral("BehoofCode"), QStringLiteral("کد عامل")},
            {QStringLiteral("FarsiBehoof"), QStringLiteral("عنوان عامل")},
            {QStringLiteral("LatinBehoof"), QStringLiteral("عنوان لاتين")},
            {QStringLiteral("AgentType"), QStringLiteral("گروه عامل")},
            {QStringLiteral("BehoofType"), QStringLiteral("نوع عامل")},
            {QStringLiteral("INType"), QStringLiteral("نوع ورودي")},
            {QStringLiteral("EFormulDesList"), QStringLiteral("فرمول")},
            {QStringLiteral("ON_OFF"), QStringLiteral("فعال")},
            {QStringLiteral("DayCounter"), QStringLiteral("روز شمار")},
            {QStringLiteral("FishView"), QStringLiteral("نمایش در فیش حقوقی")},
            {QStringLiteral("Insurancable"), QStringLiteral("بیمه پذیر")},
            {QStringLiteral("Taxable"), QStringLiteral("مالیات پذیر")},
            {QStringLiteral("Sumable"), QStringLiteral("تاثیر در جمع مزایا")},
            {QStringLiteral("Subable"), QStringLiteral("تاثیر در جمع کسورات")},
            {QStringLiteral("FiatPrintView"), QStringLiteral("نمایش در گزارش حکم کارگزینی")},
            {QStringLiteral("FiatView"), QStringLiteral("نمایش در حکم کارگزینی")},
            {QStringLiteral("NotCash"), QStringLiteral("عامل موثر در مزایای نقدی")},
            {QStringLiteral("Aggregation"), QStringLiteral("نمایش تجمعی")},
            {QStringLiteral("SelectAccount"), QStringLiteral("عامل موثر در سند حسابداری")},
            {QStringLiteral("hasCoef"), QStringLiteral("اثرپذیری از ضریب حقوقی")},
            {QStringLiteral("AggregationScore"), QStringLiteral("فرمول تجمعی")},
            {QStringLiteral("Timeshit"), QStringLiteral("عامل موثر در تایم شیت")},
            {QStringLiteral("IncomeNo"), QStringLiteral("غیر درآمدی")},
            {QStringLiteral("FixCostProject"), QStringLiteral("عامل مستمر درصد ثابت در تایم شیت")},
            {QStringLiteral("Depository"), QStringLiteral("صندوق")}};
        std::unique_ptr<TMyDBGrid> exportGrid(fListGrid(&print, columns, this));
        exportGrid->hide();
        pExportList(this, &print, exportGrid.get(), QStringLiteral("عوامل حقوقی"),
                    DBLookup_Employee->currentText());
        return;
    }
    // The list is titled with the employment type its items are of.
    const FeePrintRequest request({{QStringLiteral("EmployeeName"), DBLookup_Employee->currentText()}});
    pReportQuery(printType + 1, SettingsReport, windowTitle(), print);
}
