#include "loans/Unit_Fee_Depository.h"
#include "loans/Unit_Fee_DepositoryData.h"
#include "loans/Unit_Fee_LoanFields.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "items/Unit_Fee_DefineBehoofFormul.h"
#include "reports/Unit_Fee_Main.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace FeeLoans;

namespace {
QToolBar *fToolBar(TFormBase *form, const QList<QAction *> &more = {})
{
    auto *toolBar = new QToolBar(form);
    toolBar->addActions({form->AclNew, form->AclEdit, form->AclDelete, form->AclOk, form->AclUndo,
                         form->AclFirst, form->AclBack, form->AclNext, form->AclLast});
    toolBar->addActions(more);
    toolBar->addAction(form->AclExit);
    return toolBar;
}

// The company's funds into a box.
void pAddFunds(QComboBox *box)
{
    for (const KeyName &fund : fFeeFunds())
        box->addItem(fund.name, fund.key.toInt());
}
} // namespace

// --- the frame ---

TFee_DepositoryForm::TFee_DepositoryForm(QWidget *parent, const QString &name, const QString &title,
                                         int rightNew, int rightEdit, int rightDelete)
    : TFormBase(parent)
{
    setObjectName(name);
    setWindowTitle(title);
    setLayoutDirection(Qt::RightToLeft);
    pSetRight(Verb::New, rightNew);
    pSetRight(Verb::Edit, rightEdit);
    pSetRight(Verb::Delete, rightDelete);
    vKeyFields = {QStringLiteral("RecNo")};
}

TFee_DepositoryForm::~TFee_DepositoryForm()
{
    setDataSet(nullptr);
}

void TFee_DepositoryForm::AclFetchExecute()
{
    vRecNo = dataSet()->value(QStringLiteral("RecNo")).toInt();
    TFormBase::AclFetchExecute();
}

void TFee_DepositoryForm::AclClearExecute()
{
    vRecNo = 0;
    TFormBase::AclClearExecute();
}

QVariantList TFee_DepositoryForm::fSavedKey() const
{
    return {vRecNo};
}

DataSet *TFee_DepositoryForm::fEmptyRows()
{
    auto *rows = new DataSet(this);
    pOpenNoRows(*rows);
    return rows;
}

QToolBar *TFee_DepositoryForm::fLayOut(DataSet *rows, const QList<QAction *> &more,
                                       const QList<QLayout *> &above, TMyDBGrid *grid, QWidget *below,
                                       const QList<QWidget *> &browse)
{
    QToolBar *toolBar = fToolBar(this, more);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    for (QLayout *part : above)
        layout->addLayout(part);
    layout->addWidget(grid, 1);
    if (below) layout->addWidget(below);
    addEditControls(vFields.fControls());
    addBrowseControls(QList<QWidget *>{grid} + browse);
    setDataSet(rows);
    return toolBar;
}

// --- funds ---

TForm_Fee_DefineDepository::TForm_Fee_DefineDepository(QWidget *parent)
    : TFee_DepositoryForm(parent, QStringLiteral("Form_Fee_DefineDepository"),
                          QStringLiteral("معرفي صندوق پس انداز"), RightFundNew, RightFundEdit,
                          RightFundDelete)
{
    ADO_Depository = new DataSet(this);
    pOpenFunds(*ADO_Depository);
    MyEdit_NameDepository = new TMyEdit(this);
    MyEdit_NameDepository->setObjectName(QStringLiteral("MyEdit_NameDepository"));
    MyEdit_NameDepository->setMaxLength(30);
    MyEdit_Pay = fDigitEdit(this, "MyEdit_Pay");
    CheckBox_Active = new QCheckBox(QStringLiteral("فعال"), this);
    CheckBox_Active->setObjectName(QStringLiteral("CheckBox_Active"));
    vFields.bindText(MyEdit_NameDepository, QStringLiteral("NameDepository"));
    vFields.bindText(MyEdit_Pay, QStringLiteral("Pay"));
    vFields.bindSwitch(CheckBox_Active, QStringLiteral("Active"), true);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("عـنــوان:"), MyEdit_NameDepository);
    fields->addRow(QStringLiteral("سقف پرداخت وام :"), MyEdit_Pay);
    fields->addRow(QString(), CheckBox_Active);
    MyDBGrid_Depository = fListGrid(ADO_Depository,
                                    {{QStringLiteral("NameDepository"), QStringLiteral("عنوان")},
                                     {QStringLiteral("Pay"), QStringLiteral("سقف پرداخت وام")}},
                                    this);
    MyDBGrid_Depository->setObjectName(QStringLiteral("MyDBGrid_Depository"));
    pSeparate(MyDBGrid_Depository, {QStringLiteral("Pay")});

    // Each side's button drops the employment types down.
    QList<QAction *> formulas;
    for (const auto &[side, caption] : {std::pair{1, "فرمول کارمند"}, std::pair{2, "فرمول کارفرما"}}) {
        auto *menu = new QMenu(this);
        for (const KeyName &type : fFeeEmployeeTypes()) {
            const int code = type.key.toInt();
            const QString name = type.name;
            connect(menu->addAction(name), &QAction::triggered, this,
                    [this, code, name, side = side] { pShowFormula(code, name, side); });
        }
        QAction *action = new QAction(QString::fromUtf8(caption), this);
        action->setObjectName(side == 1 ? QStringLiteral("AclEmployeeFormula")
                                        : QStringLiteral("AclMasterFormula"));
        action->setMenu(menu);
        formulas << action;
    }
    QToolBar *toolBar = fLayOut(ADO_Depository, formulas, {fields}, MyDBGrid_Depository);
    for (QAction *action : std::as_const(formulas))
        if (auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(action)))
            button->setPopupMode(QToolButton::InstantPopup);
    resize(620, 460);
}

void TForm_Fee_DefineDepository::pShowFormula(int employee, const QString &employeeName, int side)
{
    if (ADO_Depository->isEmpty() || fEditing()) return;
    FormulaTarget target;
    target.kind = FormulaTarget::FundShare;
    target.fund = ADO_Depository->value(QStringLiteral("RecNo")).toInt();
    target.employee = employee;
    target.side = side;
    TForm_Fee_DefineBehoofFormul::ShowForm(
        target, this,
        QStringLiteral("تعریف عبارت محاسباتی برای ") +
            ADO_Depository->value(QStringLiteral("NameDepository")).toString() +
            QStringLiteral(" مرتبط با استخدامي نوع ") + employeeName);
}

bool TForm_Fee_DefineDepository::fErrorInsert()
{
    if (MyEdit_NameDepository->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان"));
        fSetFocus(MyEdit_NameDepository);
        return true;
    }
    return false;
}

void TForm_Fee_DefineDepository::pSave()
{
    vRecNo = fSaveFund(vNew ? 0 : vRecNo, MyEdit_NameDepository->text(), fWhole(MyEdit_Pay),
                       CheckBox_Active->isChecked(), fEditVersion());
}

void TForm_Fee_DefineDepository::pDelete()
{
    pDeleteFund(vRecNo);
}

// --- members ---

TForm_Fee_EnrolDepository::TForm_Fee_EnrolDepository(QWidget *parent)
    : TFee_DepositoryForm(parent, QStringLiteral("Form_Fee_EnrolDepository"), QStringLiteral("ثبت نام اعضاء"),
                          RightFundMemberNew, RightFundMemberEdit, RightFundMemberDelete)
{
    ComboBox_Depository = new QComboBox(this);
    ComboBox_Depository->setObjectName(QStringLiteral("ComboBox_Depository"));
    ComboBox_Depository->addItem(QStringLiteral("همه صندوق ها"), 0);
    pAddFunds(ComboBox_Depository);
    ComboBox_Filter = new QComboBox(this);
    ComboBox_Filter->setObjectName(QStringLiteral("ComboBox_Filter"));
    ComboBox_Filter->addItem(QStringLiteral("پس انداز هاي فعال"), int(FundMemberDefray::Active));
    ComboBox_Filter->addItem(QStringLiteral("پس انداز هاي تسويه شده"), int(FundMemberDefray::Settled));
    ComboBox_Filter->addItem(QStringLiteral("تمامي پس انداز هاي"), int(FundMemberDefray::Any));

    ADO_Enrol = fEmptyRows();
    ComboBox_Personel = new QComboBox(this);
    ComboBox_Personel->setObjectName(QStringLiteral("ComboBox_Personel"));
    for (const KeyName &person : fFeePersons())
        ComboBox_Personel->addItem(person.key.toString() + QStringLiteral(" - ") + person.name,
                                   person.key.toString());
    MyEdit_AmountEmployee = fDigitEdit(this, "MyEdit_AmountEmployee");
    MyEdit_AmountMaster = fDigitEdit(this, "MyEdit_AmountMaster");
    MyEdit_AmountStart = fDigitEdit(this, "MyEdit_AmountStart");
    MyEdit_CountStart = fDigitEdit(this, "MyEdit_CountStart", 4);
    MyEdit_StartYear = fDigitEdit(this, "MyEdit_StartYear", 4, false);
    ComboBox_StartMonth = fMonthBox(this, "ComboBox_StartMonth");
    CheckBox_Defray = new QCheckBox(QStringLiteral("تسويه حساب"), this);
    CheckBox_Defray->setObjectName(QStringLiteral("CheckBox_Defray"));
    Label_End = new QLabel(this);
    Label_Sums = new QLabel(this);
    Label_Sums->setObjectName(QStringLiteral("Label_Sums"));
    vFields.bindLookup(ComboBox_Personel, QStringLiteral("PersonelCode"));
    vFields.bindText(MyEdit_AmountEmployee, QStringLiteral("AmountEmployee"));
    vFields.bindText(MyEdit_AmountMaster, QStringLiteral("AmountMaster"));
    vFields.bindText(MyEdit_AmountStart, QStringLiteral("AmountStart"));
    vFields.bindText(MyEdit_CountStart, QStringLiteral("CountStart"));
    vFields.bindText(MyEdit_StartYear, QStringLiteral("StartYear"));
    vFields.bindList(ComboBox_StartMonth, QStringLiteral("StartMonth"), 1, 0);
    vFields.bindSwitch(CheckBox_Defray, QStringLiteral("Defray"), false);

    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("صندوق پس انداز :"), this));
    filters->addWidget(ComboBox_Depository, 1);
    filters->addWidget(new QLabel(QStringLiteral("فيلتر :"), this));
    filters->addWidget(ComboBox_Filter, 1);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("نام پرسنل :"), ComboBox_Personel);
    fields->addRow(QStringLiteral("مبلغ ثابت(کارمند) :"), MyEdit_AmountEmployee);
    fields->addRow(QStringLiteral("مبلغ ثابت(کارفرما) :"), MyEdit_AmountMaster);
    fields->addRow(QStringLiteral("مبلغ ابتداي دوره :"), MyEdit_AmountStart);
    fields->addRow(QStringLiteral("اقساط ابتداي دوره :"), MyEdit_CountStart);
    auto *start = new QHBoxLayout;
    start->addWidget(ComboBox_StartMonth);
    start->addWidget(MyEdit_StartYear);
    fields->addRow(QStringLiteral("شروع اقساط :"), start);
    fields->addRow(CheckBox_Defray, Label_End);
    MyDBGrid_Enrol = fListGrid(ADO_Enrol,
                               {{QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنل")},
                                {QStringLiteral("PersonelName"), QStringLiteral("نام پرسنل")},
                                {QStringLiteral("NameDepository"), QStringLiteral("صندوق پس انداز")},
                                {QStringLiteral("NameDefray"), QStringLiteral("وضعيت")},
                                {QStringLiteral("AmountEmployee"), QStringLiteral("مبلغ ثابت(کارمند)")},
                                {QStringLiteral("AmountMaster"), QStringLiteral("مبلغ ثابت(کارفرما)")},
                                {QStringLiteral("AmountStart"), QStringLiteral("ابتداي دوره")},
                                {QStringLiteral("StartYear"), QStringLiteral("سال شروع")},
                                {QStringLiteral("StartMonth"), QStringLiteral("ماه شروع")},
                                {QStringLiteral("EndYear"), QStringLiteral("سال پايان")},
                                {QStringLiteral("EndMonth"), QStringLiteral("ماه پايان")},
                                {QStringLiteral("AmountSave"), QStringLiteral("مبلغ ذخيره")},
                                {QStringLiteral("Counter"), QStringLiteral("تعداد اقساط")}},
                               this);
    MyDBGrid_Enrol->setObjectName(QStringLiteral("MyDBGrid_Enrol"));
    pSeparate(MyDBGrid_Enrol, {QStringLiteral("AmountEmployee"), QStringLiteral("AmountMaster"),
                               QStringLiteral("AmountStart"), QStringLiteral("AmountSave")});
    Form_Payment = new TForm_Fee_PaymentDepository(this);
    AclPayment = fAddAction("AclPayment", QStringLiteral("ليست اقساط"), [this] {
        if (ADO_Enrol->isEmpty() || fEditing()) return;
        Form_Payment->pOpen(vRecNo, ADO_Enrol->value(QStringLiteral("PersonelName")).toString());
        fShowFormModal(*Form_Payment);
        pReadList();
    });
    AclPayment->setToolTip(QStringLiteral("تغيير اقساط"));
    fLayOut(ADO_Enrol, {AclPayment}, {filters, fields}, MyDBGrid_Enrol, Label_Sums,
            {ComboBox_Depository, ComboBox_Filter});
    connect(ComboBox_Depository, &QComboBox::currentIndexChanged, this, [this] { pReadList(); });
    connect(ComboBox_Filter, &QComboBox::currentIndexChanged, this, [this] { pReadList(); });
    pReadList();
    resize(1000, 640);
}

void TForm_Fee_EnrolDepository::pReadList()
{
    const int fund = ComboBox_Depository->currentData().toInt();
    const auto state = FundMemberDefray(ComboBox_Filter->currentData().toInt());
    pOpenFundMembers(*ADO_Enrol, fund, state);
    // Saved, settled, lent and repaid, and what remains, for the chosen fund and state.
    if (const std::optional<FundSums> sums = fFundSums(fund, state)) {
        const qint64 saved = sums->saved, settled = sums->settled, lent = sums->lent, repaid = sums->repaid;
        Label_Sums->setText(
            QStringLiteral("مبلغ ذخيره : %1   مبلغ تسويه : %2   وام پرداختي : %3   بازپرداخت وام : %4"
                           "   مبلغ مانده : %5")
                .arg(fFormatInt64(saved), fFormatInt64(settled), fFormatInt64(lent), fFormatInt64(repaid),
                     fFormatInt64(saved - settled - lent + repaid)));
    }
    AclSearchExecute();
}

void TForm_Fee_EnrolDepository::AclFetchExecute()
{
    const int endMonth = ADO_Enrol->value(QStringLiteral("EndMonth")).toInt();
    Label_End->setText(endMonth
                           ? QStringLiteral("پايان اقساط : ") + fSolarMonthName(endMonth) + QLatin1Char(' ') +
                                 ADO_Enrol->value(QStringLiteral("EndYear")).toString()
                           : QString());
    TFee_DepositoryForm::AclFetchExecute();
}

void TForm_Fee_EnrolDepository::AclClearExecute()
{
    TFee_DepositoryForm::AclClearExecute();
    Label_End->clear();
    MyEdit_StartYear->setText(Session.TodaySolar.left(4));
    ComboBox_StartMonth->setCurrentIndex(std::max(0, Session.TodaySolar.mid(5, 2).toInt() - 1));
}

void TForm_Fee_EnrolDepository::AclNewExecute()
{
    if (!ComboBox_Depository->currentData().toInt()) {
        pMsgError(QStringLiteral("صندوق مورد نظر را مشخص کنید."));
        ComboBox_Depository->showPopup();
        return;
    }
    TFormBase::AclNewExecute();
}

bool TForm_Fee_EnrolDepository::fErrorInsert()
{
    if (ComboBox_Personel->currentIndex() < 0) {
        pMsgEnter(QStringLiteral("نام پرسنل"));
        fSetFocus(ComboBox_Personel);
        return true;
    }
    return false;
}

void TForm_Fee_EnrolDepository::pSave()
{
    QJsonObject data;
    data[QStringLiteral("PersonelCode")] = ComboBox_Personel->currentData().toString();
    data[QStringLiteral("AmountEmployee")] = QString::number(fWhole(MyEdit_AmountEmployee));
    data[QStringLiteral("AmountMaster")] = QString::number(fWhole(MyEdit_AmountMaster));
    data[QStringLiteral("AmountStart")] = QString::number(fWhole(MyEdit_AmountStart));
    data[QStringLiteral("CountStart")] = QString::number(fWhole(MyEdit_CountStart));
    data[QStringLiteral("StartYear")] = MyEdit_StartYear->text().trimmed().toInt();
    data[QStringLiteral("StartMonth")] = ComboBox_StartMonth->currentIndex() + 1;
    data[QStringLiteral("Defray")] = CheckBox_Defray->isChecked() ? 1 : 0;
    vRecNo =
        fSaveFundMember(vNew ? 0 : vRecNo, ComboBox_Depository->currentData().toInt(), data, fEditVersion());
}

void TForm_Fee_EnrolDepository::pDelete()
{
    pDeleteFundMember(vRecNo);
}

// --- a member's contribution rows ---

TForm_Fee_PaymentDepository::TForm_Fee_PaymentDepository(QWidget *parent)
    : TFee_DepositoryForm(parent, QStringLiteral("Form_Fee_PaymentDepository"), QStringLiteral("تغيير اقساط"),
                          RightFundMemberNew, RightFundMemberEdit, RightFundMemberDelete)
{
    vInUseBlocksEdit = true;
    ADO_Payment = fEmptyRows();
    Label_Member = new QLabel(this);
    MyEdit_AmountEmployee = fDigitEdit(this, "MyEdit_AmountEmployee");
    MyEdit_AmountMaster = fDigitEdit(this, "MyEdit_AmountMaster");
    MyEdit_Count = fDigitEdit(this, "MyEdit_Count", 4);
    MyEdit_Year = fDigitEdit(this, "MyEdit_Year", 4, false);
    ComboBox_Month = fMonthBox(this, "ComboBox_Month");
    vFields.bindText(MyEdit_AmountEmployee, QStringLiteral("AmountEmployee"));
    vFields.bindText(MyEdit_AmountMaster, QStringLiteral("AmountMaster"));
    vFields.bindText(MyEdit_Count, QStringLiteral("Count"), QStringLiteral("0"));
    vFields.bindText(MyEdit_Year, QStringLiteral("Year"));
    vFields.bindList(ComboBox_Month, QStringLiteral("Month"), 1, 0);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("نام پرسنل :"), Label_Member);
    fields->addRow(QStringLiteral("مبلغ کارمند :"), MyEdit_AmountEmployee);
    fields->addRow(QStringLiteral("مبلغ کارفرما :"), MyEdit_AmountMaster);
    fields->addRow(QStringLiteral("تعداد اقساط :"), MyEdit_Count);
    auto *date = new QHBoxLayout;
    date->addWidget(ComboBox_Month);
    date->addWidget(MyEdit_Year);
    fields->addRow(QStringLiteral("تاريخ پرداخت :"), date);
    MyDBGrid_Payment = fListGrid(ADO_Payment,
                                 {{QStringLiteral("AmountEmployee"), QStringLiteral("مبلغ کارمند")},
                                  {QStringLiteral("AmountMaster"), QStringLiteral("مبلغ کافرما")},
                                  {QStringLiteral("Count"), QStringLiteral("تعداد اقساط")},
                                  {QStringLiteral("NameMonth"), QStringLiteral("ماه")},
                                  {QStringLiteral("Year"), QStringLiteral("سال")}},
                                 this);
    MyDBGrid_Payment->setObjectName(QStringLiteral("MyDBGrid_Payment"));
    pSeparate(MyDBGrid_Payment, {QStringLiteral("AmountEmployee"), QStringLiteral("AmountMaster")});
    fLayOut(ADO_Payment, {}, {fields}, MyDBGrid_Payment);
    resize(620, 480);
}

void TForm_Fee_PaymentDepository::pOpen(int enrol, const QString &member)
{
    vEnrol = enrol;
    Label_Member->setText(member);
    pOpenMemberPayments(*ADO_Payment, enrol);
    AclSearchExecute();
}

void TForm_Fee_PaymentDepository::AclClearExecute()
{
    TFee_DepositoryForm::AclClearExecute();
    MyEdit_Year->setText(Session.FiscalYearStart.left(4));
    ComboBox_Month->setCurrentIndex(0);
}

bool TForm_Fee_PaymentDepository::fInUse()
{
    if (ADO_Payment->value(QStringLiteral("System")).toInt() == 1) {
        pMsgError(QStringLiteral("پرداخت انتخابی سیستمی می باشد."));
        return true;
    }
    if (ADO_Payment->value(QStringLiteral("IsPrice")).toInt() == 1) {
        pMsgError(QStringLiteral("پرداخت انتخابی در محاسبه حقوق استفاده شده است."));
        return true;
    }
    return false;
}

void TForm_Fee_PaymentDepository::pSave()
{
    vRecNo = fSaveMemberPayment({.enrol = vEnrol,
                                 .recNo = vNew ? 0 : vRecNo,
                                 .year = MyEdit_Year->text().trimmed().toInt(),
                                 .month = ComboBox_Month->currentIndex() + 1,
                                 .employee = fWhole(MyEdit_AmountEmployee),
                                 .master = fWhole(MyEdit_AmountMaster),
                                 .count = fWhole(MyEdit_Count),
                                 .version = fEditVersion()});
}

void TForm_Fee_PaymentDepository::pDelete()
{
    pDeleteMemberPayment(vRecNo);
}

// --- the fund report ---

TForm_Fee_ReportDepository::TForm_Fee_ReportDepository(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Fee_ReportDepository"));
    setWindowTitle(QStringLiteral("گزارش صندوق"));
    setLayoutDirection(Qt::RightToLeft);
    ComboBox_Depository = new QComboBox(this);
    ComboBox_Depository->setObjectName(QStringLiteral("ComboBox_Depository"));
    pAddFunds(ComboBox_Depository);
    // The months of the fiscal year, each with its own year.
    ComboBox_Month = new QComboBox(this);
    ComboBox_Month->setObjectName(QStringLiteral("ComboBox_Month"));
    const int first =
        Session.FiscalYearStart.left(4).toInt() * 12 + Session.FiscalYearStart.mid(5, 2).toInt() - 1;
    const int last = Session.FiscalYearEnd.left(4).toInt() * 12 + Session.FiscalYearEnd.mid(5, 2).toInt() - 1;
    for (int m = first; m <= last && m - first < 24; ++m)
        ComboBox_Month->addItem(fSolarMonthName(m % 12 + 1) + QLatin1Char(' ') + QString::number(m / 12),
                                QList<QVariant>{m / 12, m % 12 + 1});
    ADO_Report = new DataSet(this);
    pOpenFundReport(*ADO_Report, 0, 0, 0);
    MyDBGrid_Report = fListGrid(ADO_Report,
                                {{QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنل")},
                                 {QStringLiteral("PersonelName"), QStringLiteral("نام پرسنل")},
                                 {QStringLiteral("NameCostCenter"), QStringLiteral("مرکز هزينه")},
                                 {QStringLiteral("Master"), QStringLiteral("سهم کارفرما")},
                                 {QStringLiteral("Employee"), QStringLiteral("سهم کارمند")}},
                                this);
    MyDBGrid_Report->setObjectName(QStringLiteral("MyDBGrid_Report"));
    pSeparate(MyDBGrid_Report, {QStringLiteral("Master"), QStringLiteral("Employee")});
    Label_Sums = new QLabel(this);
    Label_Sums->setObjectName(QStringLiteral("Label_Sums"));
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجي"), [this] {
        TForm_Main_ExportTo window(this);
        const QString fund = ComboBox_Depository->currentText();
        window.AddFieldToLisBox(ADO_Report, MyDBGrid_Report,
                                QStringLiteral("گزارش صندوق ") + fund + QStringLiteral(" در ") +
                                    ComboBox_Month->currentText() + QStringLiteral(" ماه"),
                                QStringLiteral("صندوق ") + fund);
        fShowFormModal(window);
    });
    AclExportTo->setToolTip(QStringLiteral("ارسال به اکسل"));
    // The shown shares print titled with the fund and month chosen.
    const QList<QAction *> prints = fFeePrintActions(
        this, [] { return QStringLiteral("Rep_Fee_ReportDepository"); }, ADO_Report,
        [this] {
            const QString title = QStringLiteral("گزارش صندوق ") + ComboBox_Depository->currentText() +
                                  QStringLiteral(" در ") + ComboBox_Month->currentText() +
                                  QStringLiteral(" ماه");
            return fFeePrintMemos({{QStringLiteral("Memo_Title"), title}});
        },
        AclPrinting);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclFirst, AclBack, AclNext, AclLast});
    toolBar->addActions(prints);
    toolBar->addActions({AclExportTo, AclExit});
    auto *choices = new QHBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("صندوق پس انداز :"), this));
    choices->addWidget(ComboBox_Depository, 1);
    choices->addWidget(new QLabel(QStringLiteral("ماه :"), this));
    choices->addWidget(ComboBox_Month, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(choices);
    layout->addWidget(MyDBGrid_Report, 1);
    layout->addWidget(Label_Sums);
    setDataSet(ADO_Report);
    addBrowseControls({MyDBGrid_Report});
    connect(ComboBox_Depository, &QComboBox::currentIndexChanged, this, [this] { pCompute(); });
    connect(ComboBox_Month, &QComboBox::currentIndexChanged, this, [this] { pCompute(); });
    pCompute();
    resize(760, 520);
}

TForm_Fee_ReportDepository::~TForm_Fee_ReportDepository()
{
    setDataSet(nullptr);
}

void TForm_Fee_ReportDepository::pCompute()
{
    const QList<QVariant> month = ComboBox_Month->currentData().toList();
    pOpenFundReport(*ADO_Report, ComboBox_Depository->currentData().toInt(), month.value(0).toInt(),
                    month.value(1).toInt());
    qint64 master = 0, employee = 0;
    for (int row = 0; row < ADO_Report->recordCount(); ++row) {
        master += ADO_Report->valueAt(row, QStringLiteral("Master")).toLongLong();
        employee += ADO_Report->valueAt(row, QStringLiteral("Employee")).toLongLong();
    }
    Label_Sums->setText(ADO_Report->isEmpty() ? QString()
                                              : QStringLiteral("سهم کارمند : %1    سهم کارفرما : %2")
                                                    .arg(fFormatInt64(employee), fFormatInt64(master)));
    AclSearchExecute();
}

void TForm_Fee_ReportDepository::ShowForm(QWidget *owner)
{
    bool any = false;
    try {
        any = fAnyFund();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    if (!any) {
        pMsgError(QStringLiteral("صندوق پس اندازی تعریف نشده است"));
        return;
    }
    TForm_Fee_ReportDepository window(owner);
    fShowFormModal(window);
}
