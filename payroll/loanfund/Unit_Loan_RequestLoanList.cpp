#include "loanfund/Unit_Loan_RequestLoanList.h"

#include "loanfund/Unit_Loan_DefineLoanData.h"
#include "loanfund/Unit_Loan_DefinePersonnelData.h"
#include "loanfund/Unit_Loan_RequestLoanListData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/FieldBinder.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

namespace {
const QList<LoanOperation> Operations{{"Confirm", "تایید درخواست", {0}},
                                      {"Decline", "لغو تایید درخواست", {0}},
                                      {"CalculatePayments", "پرداخت و تقسیط", {1}},
                                      {"ClearingAll", "تسویه زودتر از موعد", {3}},
                                      {"ClearingPart", "پرداخت بخشی از تسهیلات", {3}},
                                      {"UndoLastChanges", "بازگردانی آخرین تغییرات", {1, 2, 3, 4}},
                                      {"Clearing", "تسویه قسط", {-1}},
                                      {"DelClearing", "لغو تسویه", {-1}},
                                      {"DelClearingAll", "لغو تسویه همه", {-1}},
                                      {"Extend", "تمدید قسط", {-1}},
                                      {"Surchange", "محاسبه جریمه", {-1}}};
const QList<QPair<QString, QString>> CircuitColumns{
    {QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنل")},
    {QStringLiteral("NamePersonel"), QStringLiteral("نام پرسنل")},
    {QStringLiteral("NamePersonelRelatives"), QStringLiteral("نام وظیفه بگیر")},
    {QStringLiteral("CodeCostCenter"), QStringLiteral("کد مرکز مسئولیت")},
    {QStringLiteral("NameCostCenter"), QStringLiteral("نام مرکز مسئولیت")},
    {QStringLiteral("NameProvince"), QStringLiteral("استان")},
    {QStringLiteral("NameCity"), QStringLiteral("شهر")},
    {QStringLiteral("UnitName"), QStringLiteral("واحد سازمانی")},
    {QStringLiteral("PostName"), QStringLiteral("پست سازمانی")},
    {QStringLiteral("CodeLoan"), QStringLiteral("کد وام")},
    {QStringLiteral("NameLoan"), QStringLiteral("نام تسهیلات")},
    {QStringLiteral("RequestDate"), QStringLiteral("تاریخ درخواست")},
    {QStringLiteral("ConfirmDate"), QStringLiteral("تاریخ تایید")},
    {QStringLiteral("RequestInsertMethod_Title"), QStringLiteral("نحوه ثبت درخواست")},
    {QStringLiteral("RequestStatus_Title"), QStringLiteral("وضعیت درخواست")},
    {QStringLiteral("Usance_Date"), QStringLiteral("تاریخ سررسید")},
    {QStringLiteral("Pay_Date"), QStringLiteral("تاریخ پرداخت")},
    {QStringLiteral("ConfirmedAmount"), QStringLiteral("مبلغ تایید شده")},
    {QStringLiteral("Amount"), QStringLiteral("اصل قسط")},
    {QStringLiteral("ProfitAmount"), QStringLiteral("مبلغ سود")},
    {QStringLiteral("TaxandToll"), QStringLiteral("ارزش افزوده")},
    {QStringLiteral("TotalAmount"), QStringLiteral("جمع کل قسط")},
    {QStringLiteral("TotalPayAmount"), QStringLiteral("مبلغ بازپرداخت شده")},
    {QStringLiteral("DebrisAmount"), QStringLiteral("مانده قسط")},
    {QStringLiteral("DebrisProfitAmount"), QStringLiteral("مانده کارمزد قسط")},
    {QStringLiteral("DelayDays"), QStringLiteral("دیرکرد")},
    {QStringLiteral("EmployeeName"), QStringLiteral("نوع استخدامی")},
    {QStringLiteral("NameDepository"), QStringLiteral("صندوق پس اندار")}};
const QStringList GuaranteeTypes{QStringLiteral("فیش حقوقی"), QStringLiteral("چک تضمینی"),
                                 QStringLiteral("سفته تضمینی"), QStringLiteral("سند املاک")};
} // namespace

TForm_Loan_RequestLoanList::TForm_Loan_RequestLoanList(QWidget *parent)
    : TLoanRequestForm(QStringLiteral("Tbl_Loan_RequestLoan"), "Form_Loan_RequestLoanList",
                       QStringLiteral("ليست درخواست وام "), RightLoanRequestNew, parent)
{
    MyEdit_RequestNo = fTextField(QStringLiteral("RequestNo"), QStringLiteral("شماره تسهیلات:"), 9);
    fDateField(QStringLiteral("RequestDate"), QStringLiteral("تاریخ درخواست:"));
    ComboBox_Group =
        fLookupField(QStringLiteral("Id_GroupLoan"), QStringLiteral("نوع وام:"), fLoanGroupKeys());
    ComboBox_Loan = fLookupField(QStringLiteral("Id_Loan"), QStringLiteral("کد وام:"), fLoanKindKeys());
    ComboBox_Treaty =
        fLookupField(QStringLiteral("Id_TreatyLoan"), QStringLiteral("قرارداد :"), fLoanTreatyKeys());
    // Two columns of fields keep the panel low, so that the lists below show their rows.
    pNextColumn();
    fLookupField(QStringLiteral("Id_DepositoryCash"), QStringLiteral("صندوق پس انداز :"),
                 fLoanDepositoryKeys());
    ComboBox_Relative = fLookupField(QStringLiteral("Id_PersonnelRelatives"),
                                     QStringLiteral("نام وظیفه بگیر:"), fLoanRelativeKeys());
    fTextField(QStringLiteral("RequestAmount"), QStringLiteral("مبلغ درخواستی:"), 15);
    fSwitchField(QStringLiteral("CalculateTaxAndToll"), QStringLiteral("محاسبه ارزش افزوده"), false);
    fTextField(QStringLiteral("Des"), QStringLiteral("توضیحات"), 500);
    const auto shownBox = [this](const char *name) {
        auto *box = new TMyEdit(this);
        box->setObjectName(QLatin1String(name));
        box->setReadOnly(true);
        return box;
    };
    MyEdit_RequestId = shownBox("MyEdit_RequestId");
    MyEdit_ConfirmDate = shownBox("MyEdit_ConfirmDate");
    vForm->addRow(QStringLiteral("شماره درخواست:"), MyEdit_RequestId);
    vForm->addRow(QStringLiteral("تاریخ تعیین وضعیت:"), MyEdit_ConfirmDate);
    // The chosen contract's terms, as the request is entered.
    auto *terms = new QGroupBox(QStringLiteral("مشخصات تسهیلات"), this);
    auto *termsLayout = new QFormLayout(terms);
    termsLayout->setVerticalSpacing(2);
    for (const auto &[column, caption] :
         QList<QPair<const char *, const char *>>{{"Name", "عنوان وام:"},
                                                  {"MaxCredit", "سقف اعتبار:"},
                                                  {"MaxLoan", "سقف تسهیلات:"},
                                                  {"Profit", "بهره:"},
                                                  {"ProfitRate", "نرخ بهره:"},
                                                  {"Interval", "فاصله زمانی اقساط:"},
                                                  {"DelaySurchargeRate", "جریمه دیرکرد:"}}) {
        QLineEdit *box = shownBox(qPrintable(QStringLiteral("MyEdit_Term") + QLatin1String(column)));
        vTerms.insert(QLatin1String(column), box);
        termsLayout->addRow(QString::fromUtf8(caption), box);
    }
    connect(ComboBox_Treaty, &QComboBox::currentIndexChanged, this, [this] { pShowTerms(); });

    // The operation panel.
    auto *panel = new QGroupBox(QStringLiteral("عملیات"), this);
    auto *panelLayout = new QFormLayout(panel);
    MyEdit_OperationDate = fLoanDateBox(panel, "MyEdit_OperationDate");
    MyEdit_ConfirmedAmount = new TMyEdit(panel);
    MyEdit_ConfirmedAmount->setObjectName(QStringLiteral("MyEdit_ConfirmedAmount"));
    MyEdit_PaymentNumber = new TMyEdit(panel);
    MyEdit_PaymentNumber->setObjectName(QStringLiteral("MyEdit_PaymentNumber"));
    MyEdit_PaymentNumber->setMaxLength(3);
    MyEdit_PayStartDate = fLoanDateBox(panel, "MyEdit_PayStartDate");
    // Two lines of boxes: the operation's date and amount, then the schedule and a part payment.
    const auto line = [panel](const QList<QPair<const char *, QWidget *>> &boxes) {
        auto *row = new QHBoxLayout;
        for (const auto &[caption, box] : boxes) {
            if (!row->isEmpty()) row->addSpacing(8);
            row->addWidget(new QLabel(QString::fromUtf8(caption), panel));
            row->addWidget(box, 1);
        }
        return row;
    };
    MyEdit_PartAmount = new TMyEdit(panel);
    MyEdit_PartAmount->setObjectName(QStringLiteral("MyEdit_PartAmount"));
    MyEdit_PartDate = fLoanDateBox(panel, "MyEdit_PartDate");
    panelLayout->addRow(line({{"تاریخ ثبت:", MyEdit_OperationDate},
                              {"مبلغ تایید شده:", MyEdit_ConfirmedAmount},
                              {"مبلغ پرداختی:", MyEdit_PartAmount}}));
    panelLayout->addRow(line({{"تعداد اقساط:", MyEdit_PaymentNumber},
                              {"تاریخ اولین قسط:", MyEdit_PayStartDate},
                              {"تاریخ پرداخت:", MyEdit_PartDate}}));
    QGridLayout *buttons = fOperationButtons(panel, Operations, 4);
    panelLayout->addRow(buttons);
    // The instalment booklet: the shown request's instalments, each row carrying the request.
    QHBoxLayout *booklet =
        fPaymentsPage({{QStringLiteral("Row"), QStringLiteral("ردیف")},
                       {QStringLiteral("Usance_Date"), QStringLiteral("تاریخ سررسید")},
                       {QStringLiteral("Amount"), QStringLiteral("اصل قسط")},
                       {QStringLiteral("ProfitAmount"), QStringLiteral("بهره")},
                       {QStringLiteral("InfoAmount"), QStringLiteral("مبلغ قسط")},
                       {QStringLiteral("Status"), QStringLiteral("وضعیت")},
                       {QStringLiteral("Pay_Date"), QStringLiteral("تاریخ پرداخت")},
                       {QStringLiteral("TotPayAmount"), QStringLiteral("مبلغ پرداختی")},
                       {QStringLiteral("DelayDays"), QStringLiteral("دیرکرد(روز)")},
                       {QStringLiteral("PayDelaySurchargeAmount"), QStringLiteral("جریمه دیرکرد")},
                       {QStringLiteral("AdvertNo"), QStringLiteral("عطف سند")}},
                      {QStringLiteral("Amount"), QStringLiteral("ProfitAmount"), QStringLiteral("InfoAmount"),
                       QStringLiteral("TotPayAmount"), QStringLiteral("DelayDays"),
                       QStringLiteral("PayDelaySurchargeAmount")});
    // The request's repaid amount and balance, and the shown instalment's principal.
    const auto summaryBox = [panel](const char *name) {
        auto *box = new TMyEdit(panel);
        box->setObjectName(QLatin1String(name));
        box->setReadOnly(true);
        return box;
    };
    MyEdit_SumPayAmount = summaryBox("MyEdit_SumPayAmount");
    MyEdit_SumDebrisAmount = summaryBox("MyEdit_SumDebrisAmount");
    MyEdit_InstalmentAmount = summaryBox("MyEdit_InstalmentAmount");
    // Under the operations, the request's figures stay in sight whichever page is shown.
    auto *summary = new QHBoxLayout;
    summary->addWidget(new QLabel(QStringLiteral("مبلغ بازپرداخت شده:"), panel));
    summary->addWidget(MyEdit_SumPayAmount);
    summary->addWidget(new QLabel(QStringLiteral("مانده تسهیلات:"), panel));
    summary->addWidget(MyEdit_SumDebrisAmount);
    summary->addWidget(new QLabel(QStringLiteral("اصل قسط:"), panel));
    summary->addWidget(MyEdit_InstalmentAmount);
    connect(ADO_Payments, &DataSet::currentChanged, this, [this](int recNo) {
        MyEdit_InstalmentAmount->setText(
            recNo > 0 ? fSummaryText(ADO_Payments->asString(QStringLiteral("Amount"))) : QString());
    });
    booklet->addStretch();
    summary->addStretch();
    panelLayout->addRow(summary);
    // The instalments falling due in a period.
    MyEdit_DueFrom = new TMyEdit(panel);
    MyEdit_DueFrom->setObjectName(QStringLiteral("MyEdit_DueFrom"));
    MyEdit_DueTo = new TMyEdit(panel);
    MyEdit_DueTo->setObjectName(QStringLiteral("MyEdit_DueTo"));
    auto *due = new QHBoxLayout;
    due->addWidget(new QLabel(QStringLiteral("ازتاریخ:"), panel));
    due->addWidget(MyEdit_DueFrom);
    due->addWidget(new QLabel(QStringLiteral("تا تاریخ:"), panel));
    due->addWidget(MyEdit_DueTo);
    QPushButton *dueList = fNamedButton("BitBtn_DueList", QStringLiteral(" لیست سررسید اقساط "), panel);
    connect(dueList, &QPushButton::clicked, this, [this] {
        TForm_Loan_DueList form(MyEdit_DueFrom->text().trimmed(), MyEdit_DueTo->text().trimmed(), this);
        form.exec();
    });
    due->addWidget(dueList);

    pSetList(fLoanRequests(TLoanRequestMembers::fListValues(PageControl_Requests, 2)),
             {{QStringLiteral("Id"), QStringLiteral("شماره درخواست")},
              {QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنل")},
              {QStringLiteral("NameFormal"), QStringLiteral("نام متقاضی")},
              {QStringLiteral("NameRelatives"), QStringLiteral("نام وظیفه بگیر")},
              {QStringLiteral("RequestDate"), QStringLiteral("تاریخ درخواست")},
              {QStringLiteral("PayStartDate"), QStringLiteral("تاریخ اولین قسط")},
              {QStringLiteral("RequestInsertMethod_Title"), QStringLiteral("نحوه ثبت درخواست")},
              {QStringLiteral("RequestStatus_Title"), QStringLiteral("وضعیت درخواست")},
              {QStringLiteral("PersonStatus_Title"), QStringLiteral("وضعیت متقاضی")},
              {QStringLiteral("GroupName"), QStringLiteral("نوع تسهیلات")},
              {QStringLiteral("Code"), QStringLiteral("کد تسهیلات")},
              {QStringLiteral("Name"), QStringLiteral("عنوان تسهیلات")},
              {QStringLiteral("Issuant"), QStringLiteral("صادر کننده")},
              {QStringLiteral("Seconder"), QStringLiteral("تایید کننده")},
              {QStringLiteral("NameDepository"), QStringLiteral("صندوق پس اندار")},
              {QStringLiteral("RequestAmount"), QStringLiteral("مبلغ درخواستی")},
              {QStringLiteral("ProfitRate"), QStringLiteral("نرخ بهره")},
              {QStringLiteral("ConfirmedAmount"), QStringLiteral("مبلغ تایید شده")},
              {QStringLiteral("ConfirmDate"), QStringLiteral("تاریخ تایید")},
              {QStringLiteral("Payment_Number"), QStringLiteral("تعداد اقساط")},
              {QStringLiteral("TotalPayAmount"), QStringLiteral("مبلغ باز پرداخت شده")},
              {QStringLiteral("SumDebrisAmount"), QStringLiteral("مانده تسهیلات")}});
    MyDBGrid_List->SetOptions(MyDBGrid_List->Options() | dgRowSelect | dgMultiSelect);
    // Group operations over the marked requests.
    // A line without a frame, so that the window fits a 768-line screen.
    auto *group = new QWidget(this);
    group->setObjectName(QStringLiteral("Panel_GroupOperation"));
    auto *groupLayout = new QHBoxLayout(group);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    ComboBox_GroupOperation = new QComboBox(group);
    ComboBox_GroupOperation->setObjectName(QStringLiteral("ComboBox_GroupOperation"));
    ComboBox_GroupOperation->addItem(QString(), QString());
    for (const auto &[caption, name] :
         QList<QPair<const char *, const char *>>{{"تایید درخواست ها", "Confirm"},
                                                  {"لغو تایید درخواست ها", "Decline"},
                                                  {"پرداخت و تقسیط درخواست ها", "CalculatePayments"},
                                                  {"تسویه کلی درخواست ها", "ClearingAll"},
                                                  {"تسویه قسط", "Clearing"},
                                                  {"لغو تسویه قسط", "DelClearing"}})
        ComboBox_GroupOperation->addItem(QString::fromUtf8(caption), QLatin1String(name));
    MyEdit_GroupDate = new TMyEdit(group);
    MyEdit_GroupDate->setObjectName(QStringLiteral("MyEdit_GroupDate"));
    MyEdit_GroupDate->setText(Session.TodaySolar);
    MyEdit_GroupCount = new TMyEdit(group);
    MyEdit_GroupCount->setObjectName(QStringLiteral("MyEdit_GroupCount"));
    MyEdit_GroupCount->setMaxLength(3);
    QPushButton *runGroup = fNamedButton("BitBtn_GroupOperation", QStringLiteral("اجرای عملیات"), group);
    connect(runGroup, &QPushButton::clicked, this, [this] { AclGroupOperationExecute(); });
    groupLayout->addWidget(new QLabel(QStringLiteral("عملیات گروهی:"), group));
    groupLayout->addWidget(ComboBox_GroupOperation, 1);
    groupLayout->addWidget(new QLabel(QStringLiteral("تاریخ ثبت/تاریخ قسط:"), group));
    groupLayout->addWidget(MyEdit_GroupDate);
    groupLayout->addWidget(new QLabel(QStringLiteral("تعداد اقساط:"), group));
    groupLayout->addWidget(MyEdit_GroupCount);
    groupLayout->addWidget(runGroup);
    groupLayout->addSpacing(24);
    groupLayout->addLayout(due);
    auto *main = qobject_cast<QBoxLayout *>(layout());
    main->insertWidget(main->indexOf(MyDBGrid_List), group);
    pPlaceLists(QStringLiteral("Tbl_Loan_RequestLoan"),
                {{"Status",
                  {QStringLiteral("در دست بررسی"), QStringLiteral("تایید شده"), QStringLiteral("باطل شده"),
                   QStringLiteral("پرداخت شده"), QStringLiteral("تسویه شده")}},
                 {"Method",
                  {QStringLiteral("ثبت شده توسط کاربر"), QStringLiteral("ورودی از اکسل"),
                   QStringLiteral("ورودی از صفحه وب")}}},
                false);
    // The fields beside the operation panel, the lists below them.
    vFormRow->addWidget(terms, 1);
    vFormRow->addWidget(panel, 2);
    QAction *circuit = fAddAction("AclCircuit", QStringLiteral("گردش تسهیلات"), [this] {
        TForm_Loan_Circuit form(vId > 0 ? QList<int>{vId} : QList<int>(), this);
        form.exec();
    });
    ToolBar_Record->addAction(circuit);
    QAction *guarantees = fAddAction("AclGuarantees", QStringLiteral("اطلاعات ضامن"), [this] {
        if (vId <= 0) return;
        TForm_Loan_RequestGuarantees form(vId, ADO_List->asString(QStringLiteral("NameFormal")), this);
        form.exec();
    });
    ToolBar_Record->addAction(guarantees);
    for (QAction *action : fListPrintActions(
             this, [] { return QStringLiteral("Rep_Loan_RequestLoan"); }, ADO_List, AclPrinting))
        ToolBar_Record->addAction(action);
    QAction *excel = fAddAction("AclExportTo", QStringLiteral("خروجی اکسل"), [this] {
        if (fEditing() || fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
        pExportList(this, ADO_List, MyDBGrid_List, QStringLiteral("لیست درخواست تسهیلات"),
                    QStringLiteral("لیست درخواست تسهیلات"));
    });
    ToolBar_Record->addAction(excel);
    connect(AclOk, &QAction::enabledChanged, this, [this] { pLockOperations(Operations); });
    MyEdit_OperationDate->setText(Session.TodaySolar);
    MyEdit_PartDate->setText(Session.TodaySolar);
    MyEdit_DueFrom->setText(Session.TodaySolar);
    MyEdit_DueTo->setText(Session.TodaySolar);
    MyDBGrid_List->setMinimumHeight(64);
    for (QFormLayout *form : findChildren<QFormLayout *>())
        form->setVerticalSpacing(2);
    resize(1340, 720);
}

TForm_Loan_RequestLoanList::~TForm_Loan_RequestLoanList()
{
    // The base's last lock would reach the operation buttons and the terms' boxes after they are gone.
    disconnect(AclOk, nullptr, this, nullptr);
    disconnect(ComboBox_Treaty, nullptr, this, nullptr);
}

// An amount of the summary boxes with thousands separators; none or zero shows an empty box.
QString TForm_Loan_RequestLoanList::fSummaryText(const QString &amount)
{
    const Money value = Money::fromText(amount).value_or(Money());
    return value == Money() ? QString() : fFormatThousands(value);
}

void TForm_Loan_RequestLoanList::pReadPayments()
{
    const SqlStatement payments = fLoanRequestPayments(vId);
    ADO_Payments->setSql(payments.sql, payments.values);
    ADO_Payments->open();
    pShowPaymentsFooter();
}

void TForm_Loan_RequestLoanList::pFilterList()
{
    if (!fEditing())
        pSetListKeepingRow(fLoanRequests(TLoanRequestMembers::fListValues(PageControl_Requests, 2)));
}

bool TForm_Loan_RequestLoanList::fSearchRequest(const QString &number)
{
    bool ok = false;
    const int id = number.toInt(&ok);
    return ok && id > 0 && !fEditing() && fLocateId(id);
}

void TForm_Loan_RequestLoanList::AclFetchExecute()
{
    TLoanRecordForm::AclFetchExecute();
    MyEdit_RequestId->setText(vId > 0 ? QString::number(vId) : QString());
    MyEdit_ConfirmDate->setText(ADO_List->asString(QStringLiteral("ConfirmDate")));
    const QString confirmed = ADO_List->asString(QStringLiteral("ConfirmedAmount"));
    const QString amount =
        confirmed.isEmpty() ? ADO_List->asString(QStringLiteral("RequestAmount")) : confirmed;
    MyEdit_ConfirmedAmount->setText(Money::fromText(amount).value_or(Money()).toString());
    MyEdit_PaymentNumber->setText(ADO_List->asString(QStringLiteral("Payment_Number")));
    MyEdit_PayStartDate->setText(ADO_List->asString(QStringLiteral("PayStartDate")));
    pReadPayments();
    MyEdit_SumPayAmount->setText(fSummaryText(ADO_List->asString(QStringLiteral("TotalPayAmount"))));
    MyEdit_SumDebrisAmount->setText(fSummaryText(ADO_List->asString(QStringLiteral("SumDebrisAmount"))));
    MyEdit_InstalmentAmount->setText(
        ADO_Payments->isEmpty() ? QString() : fSummaryText(ADO_Payments->asString(QStringLiteral("Amount"))));
    pLockOperations(Operations);
}

void TForm_Loan_RequestLoanList::pShowTerms()
{
    const LoanContractTerms terms = fLoanContractTerms(FieldBinder::fLookupKey(ComboBox_Treaty).toInt());
    const auto amount = [](const QString &text) {
        return text.isEmpty() ? QString() : fFormatThousands(Money::fromText(text).value_or(Money()));
    };
    vTerms.value(QStringLiteral("Name"))->setText(terms.name);
    vTerms.value(QStringLiteral("MaxCredit"))->setText(amount(terms.maxCredit));
    vTerms.value(QStringLiteral("MaxLoan"))->setText(amount(terms.maxLoan));
    vTerms.value(QStringLiteral("Profit"))
        ->setText(terms.name.isEmpty() ? QString()
                  : terms.hasProfit    ? QStringLiteral("به همراه بهره")
                                       : QStringLiteral("بدون بهره"));
    vTerms.value(QStringLiteral("ProfitRate"))->setText(terms.profitRate);
    vTerms.value(QStringLiteral("Interval"))->setText(terms.interval);
    vTerms.value(QStringLiteral("DelaySurchargeRate"))->setText(terms.delayRate);
}

void TForm_Loan_RequestLoanList::pDone(Verb verb)
{
    if (verb == Verb::Save)
        pMsgInfo(QStringLiteral("درخواست تسهیلات با شماره:") + QString::number(vId) +
                 QStringLiteral(" در سیستم ثبت شد!"));
}

void TForm_Loan_RequestLoanList::AclClearExecute()
{
    TLoanRecordForm::AclClearExecute();
    MyEdit_RequestId->clear();
    MyEdit_ConfirmDate->clear();
    ADO_Payments->close();
    pShowPaymentsFooter();
    for (QLineEdit *box : {MyEdit_SumPayAmount, MyEdit_SumDebrisAmount, MyEdit_InstalmentAmount})
        box->clear();
    pLockOperations(Operations);
}

bool TForm_Loan_RequestLoanList::fConfirmOperation(const QString &operation)
{
    return operation != u"UndoLastChanges" ||
           fMsgConfirm(QStringLiteral(
               "تمام تغییرات انجام شده در تاریخ مورد نظر بازگردانی میشوند؛ آیا مطمئنید؟")) == mrYes;
}

void TForm_Loan_RequestLoanList::AclNewExecute()
{
    TLoanRecordForm::AclNewExecute();
    if (!fEditing()) return;
    MyEdit_RequestNo->Propose(fLoanNextRequestNo());
    vFields.fControl(QStringLiteral("RequestDate"))->setProperty("text", Session.TodaySolar);
}

bool TForm_Loan_RequestLoanList::fErrorInsert()
{
    if (FieldBinder::fLookupKey(ComboBox_Persona).toInt() <= 0) {
        pMsgEnter(QStringLiteral("متقاضی "));
        return true;
    }
    if (fApplicantRefused(FieldBinder::fLookupKey(ComboBox_Persona).toInt())) return true;
    if (FieldBinder::fLookupKey(ComboBox_Loan).toInt() <= 0) {
        pMsgEnter(QStringLiteral("نوع وام "));
        return true;
    }
    if (FieldBinder::fLookupKey(ComboBox_Treaty).toInt() <= 0) {
        // A new fund has no contract yet: the message says where one is made.
        bool offered = false;
        for (int i = 0; i < ComboBox_Treaty->count() && !offered; ++i)
            offered = ComboBox_Treaty->itemData(i).toInt() > 0;
        if (offered)
            pMsgEnter(QStringLiteral("قرارداد "));
        else
            pMsgError(QStringLiteral("قراردادی برای وام تعریف نشده است: آن را در «وام» › «قرارداد های وام و"
                                     " تسهیلات» تعریف کنید."));
        return true;
    }
    if (vFields.fValue(QStringLiteral("RequestDate")).toString().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("تاریخ درخواست وام "));
        return true;
    }
    const QString amount = vFields.fValue(QStringLiteral("RequestAmount")).toString().trimmed();
    if (amount.isEmpty() || amount == u"0") {
        pMsgEnter(QStringLiteral("مبلغ مورد درخواست "));
        return true;
    }
    const QString number = MyEdit_RequestNo->text().trimmed();
    if (number.isEmpty() || number == u"0") {
        pMsgEnter(QStringLiteral("شماره قرارداد"));
        return true;
    }
    // Another live request of the member whose schedule reaches this request's date is asked about.
    const QString date = vFields.fValue(QStringLiteral("RequestDate")).toString().trimmed();
    const bool overlap =
        fLoanOverlappingRequest(FieldBinder::fLookupKey(ComboBox_Persona), vNew ? 0 : vId, date);
    return overlap &&
           fMsgConfirm(QStringLiteral("برای این پرسنل در بازه تاریخی جاری درخواست های دیگری ثبت شده"
                                      " است، آیا درخواست ثبت شود؟")) != mrYes;
}

bool TForm_Loan_RequestLoanList::fRunOperation(const QString &operation)
{
    if (vId <= 0) return false;
    const QString date = fTypedText(MyEdit_OperationDate).trimmed();
    if (date.isEmpty()) {
        pMsgError(QStringLiteral("تاریخ عملیات مشخص نشده!"));
        return false;
    }
    const bool instalment = QStringList{QStringLiteral("Clearing"), QStringLiteral("DelClearing"),
                                        QStringLiteral("Extend"), QStringLiteral("Surchange")}
                                .contains(operation);
    const bool part = operation == u"ClearingPart";
    LoanOperationCall call;
    call.request = vId;
    call.operation = operation;
    call.date = date;
    call.payment = instalment && ADO_Payments->isOpen() && !ADO_Payments->isEmpty()
                       ? ADO_Payments->value(QStringLiteral("Id")).toInt()
                       : 0;
    call.count = part ? 0 : MyEdit_PaymentNumber->text().trimmed().toInt();
    call.amount = (part ? MyEdit_PartAmount : MyEdit_ConfirmedAmount)->text().remove(u',').trimmed();
    call.firstDate = fTypedText(part ? MyEdit_PartDate : MyEdit_PayStartDate).trimmed();
    QString error;
    try {
        error = fLoanRunRequestOperation(call);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return false;
    }
    if (!error.isEmpty()) {
        pMsgError(error);
        return false;
    }
    const int id = vId;
    fLocateId(id, true);
    AclSearchExecute();
    return true;
}

void TForm_Loan_RequestLoanList::AclGroupOperationExecute()
{
    const QString operation = ComboBox_GroupOperation->currentData().toString();
    if (operation.isEmpty()) return pMsgError(QStringLiteral("نوع عملیات مشخص نشده!"));
    if (MyEdit_GroupDate->text().trimmed().isEmpty())
        return pMsgError(QStringLiteral("تاریخ عملیات مشخص نشده!"));
    if (operation == u"CalculatePayments" && MyEdit_GroupCount->text().trimmed().toInt() <= 0)
        return pMsgError(QStringLiteral("تعداد اقساط مشخص نشده"));
    const QString errors = fRunGroupOperation();
    if (errors.isEmpty())
        Form_MyMsgDialog()->MyDialog(QStringLiteral("اطلاعات با موفقیت وارد سیستم شد"), {}, {},
                                     QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                     TypeAlarm::msgInformation, TypeBtn::BtnOk, false);
    else
        Form_MyMsgDialog()->MyDialog(QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"), {},
                                     errors, QString::number(Session.UserCode),
                                     QString::number(Session.CompanyCode), TypeAlarm::msgError,
                                     TypeBtn::BtnOk | TypeBtn::BtnMore, false);
}

QString TForm_Loan_RequestLoanList::fRunGroupOperation()
{
    const QString operation = ComboBox_GroupOperation->currentData().toString();
    const QString date = MyEdit_GroupDate->text().trimmed();
    const int count = MyEdit_GroupCount->text().trimmed().toInt();
    const QStringList ids = MyDBGrid_List->fChosenValues(QStringLiteral("Id"));
    QString errors;
    QString kind;
    for (const QString &id : ids) {
        if (!ADO_List->locate({QStringLiteral("Id")}, {id.toInt()})) continue;
        const QString code = ADO_List->asString(QStringLiteral("Code"));
        if (kind.isNull()) kind = code;
        if (code != kind) {
            errors += QStringLiteral("/// وامهای انتخابی از یک نوع نیستند.");
            continue;
        }
        LoanOperationCall call;
        call.request = id.toInt();
        call.operation = operation;
        call.date = date;
        call.count = count;
        if (operation == u"Clearing" || operation == u"DelClearing") {
            call.payment = fLoanPaymentDueOn(call.request, date);
            if (call.payment <= 0) continue;
        }
        // A group confirms what each member asked for; a group pays out from the operation's date.
        if (operation == u"Confirm") call.amount = ADO_List->asString(QStringLiteral("RequestAmount"));
        if (operation == u"CalculatePayments") call.firstDate = date;
        try {
            const QString error = fLoanRunRequestOperation(call);
            if (!error.isEmpty()) errors += QStringLiteral("///") + error;
        } catch (const SqlError &e) {
            // The server's words, and the requests after it are left as they are.
            errors += QStringLiteral("///خطایی رخ داده است: ") + e.text;
            break;
        }
    }
    pReadList();
    return errors;
}

TForm_Loan_RequestGuarantees::TForm_Loan_RequestGuarantees(int request, const QString &title, QWidget *parent)
    : TLoanRecordForm(QStringLiteral("Tbl_Loan_RequestLoanDetails"), parent), vRequest(request)
{
    setObjectName(QStringLiteral("Form_Loan_RequestGuarantees"));
    setWindowTitle(QStringLiteral("اطلاعات ضامن ") + title);
    pSetRight(Verb::New, RightLoanRequestNew);
    pSetRight(Verb::Edit, RightLoanRequestEdit);
    pSetRight(Verb::Delete, RightLoanRequestEdit);
    fListField(QStringLiteral("GuarantorType_Index"), QStringLiteral("نوع ضمانت"), GuaranteeTypes, 0);
    fLookupField(QStringLiteral("Guarantor_RecNoPersona"), QStringLiteral("ضامن (اشخاص):"),
                 fLoanPersonaKeys());
    fTextField(QStringLiteral("Guarantor_Name"), QStringLiteral("نام"), 50);
    fTextField(QStringLiteral("Guarantor_Family"), QStringLiteral("نام خانوادگی"), 50);
    fTextField(QStringLiteral("Guarantor_Job"), QStringLiteral("شغل"), 50);
    fTextField(QStringLiteral("Guarantor_Tell"), QStringLiteral("تلفن"), 20);
    fTextField(QStringLiteral("Guarantor_Mobile"), QStringLiteral("موبایل"), 20);
    pNextColumn();
    fTextField(QStringLiteral("Guarantor_Address"), QStringLiteral("آدرس"), 250);
    fLookupField(QStringLiteral("Guarantor_RecNoBank"), QStringLiteral("نام بانک"), fLoanBankKeys());
    fTextField(QStringLiteral("Guarantor_Seties"), QStringLiteral("سری"), 20);
    fTextField(QStringLiteral("Guarantor_Serial"), QStringLiteral("سریال"), 30);
    pSetList(fLoanRequestGuarantees(request),
             {{QStringLiteral("Row"), QStringLiteral("ردیف")},
              {QStringLiteral("GuarantorType"), QStringLiteral("نوع ضمانت")},
              {QStringLiteral("Guarantor_Name"), QStringLiteral("نام")},
              {QStringLiteral("Guarantor_Family"), QStringLiteral("نام خانوادگی")},
              {QStringLiteral("Guarantor_Job"), QStringLiteral("شغل")},
              {QStringLiteral("Guarantor_Tell"), QStringLiteral("تلفن")},
              {QStringLiteral("Guarantor_Mobile"), QStringLiteral("موبایل")},
              {QStringLiteral("NameBank"), QStringLiteral("نام بانک")},
              {QStringLiteral("Guarantor_Seties"), QStringLiteral("سری")},
              {QStringLiteral("Guarantor_Serial"), QStringLiteral("سریال")},
              {QStringLiteral("Guarantor_Address"), QStringLiteral("آدرس")}});
    resize(1000, 560);
}

QVariantMap TForm_Loan_RequestGuarantees::fExtraValues() const
{
    return {{QStringLiteral("Id_RequestLoan"), vRequest}};
}

QVariant TForm_Loan_RequestGuarantees::fBoundValue(const QString &column) const
{
    // Only a cheque or a promissory note names a bank.
    if (column == u"Guarantor_RecNoBank") {
        const int type = TLoanRecordForm::fBoundValue(QStringLiteral("GuarantorType_Index")).toInt();
        if (type != int(GuarantorType::Cheque) && type != int(GuarantorType::Note))
            return QVariant(QMetaType(QMetaType::Int));
    }
    // A guarantor chosen from the persons carries the person's names; one typed by hand keeps its own.
    const QVariant person = TLoanRecordForm::fBoundValue(QStringLiteral("Guarantor_RecNoPersona"));
    if ((column == u"Guarantor_Name" || column == u"Guarantor_Family") && !person.isNull()) {
        const std::optional<LoanPersonNames> names = fLoanPersonNames(person);
        const QString name = !names ? QString() : column == u"Guarantor_Family" ? names->family : names->name;
        if (!name.isEmpty()) return name;
    }
    return TLoanRecordForm::fBoundValue(column);
}

TForm_Loan_List::TForm_Loan_List(const char *name, const QString &title, const QString &templateName,
                                 const SqlStatement &query, const QList<QPair<QString, QString>> &columns,
                                 QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(title);
    setLayoutDirection(Qt::RightToLeft);
    ADO_List = new DataSet(this);
    ADO_List->setSql(query.sql, query.values);
    ADO_List->open();
    MyDBGrid_List = fListGrid(ADO_List, columns, this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    auto *tools = new QToolBar(this);
    for (QAction *action : fListPrintActions(
             this, [templateName] { return templateName; }, ADO_List))
        tools->addAction(action);
    auto *excel = new QAction(QStringLiteral("خروجی اکسل"), this);
    excel->setObjectName(QStringLiteral("AclExportTo"));
    connect(excel, &QAction::triggered, this, [this] { AclExportToExecute(); });
    tools->addAction(excel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addWidget(MyDBGrid_List);
}

void TForm_Loan_List::AclExportToExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
    pExportList(this, ADO_List, MyDBGrid_List, windowTitle(), windowTitle());
}

TForm_Loan_Circuit::TForm_Loan_Circuit(const QList<int> &requests, QWidget *parent)
    : TForm_Loan_List("Form_Loan_Circuit", QStringLiteral("گردش تسهیلات/بیمه"),
                      QStringLiteral("Rep_Loan_Circuit"), fLoanCircuit(requests), CircuitColumns, parent)
{
    resize(1300, 640);
}

TForm_Loan_DueList::TForm_Loan_DueList(const QString &from, const QString &to, QWidget *parent)
    : TForm_Loan_List("Form_Loan_DueList",
                      QStringLiteral("لیست سررسید اقساط تسهیلات مورخ: '") + from + QStringLiteral("' تا '") +
                          to + u'\'',
                      QStringLiteral("Rep_Loan_DueList"), fLoanDueInstalments(from, to),
                      {{QStringLiteral("Id"), QStringLiteral("شماره درخواست")},
                       {QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنلی")},
                       {QStringLiteral("NationalCode"), QStringLiteral("کد ملی وظیفه بگیر/پرسنل")},
                       {QStringLiteral("NameFormal"), QStringLiteral("نام و نام خانوادگی")},
                       {QStringLiteral("Code"), QStringLiteral("کد تسهیلات")},
                       {QStringLiteral("Name"), QStringLiteral("عنوان تسهیلات")},
                       {QStringLiteral("Usance_Date"), QStringLiteral("تاریخ سررسید")},
                       {QStringLiteral("TotAmount"), QStringLiteral("مبلغ قسط")},
                       {QStringLiteral("Des"), QStringLiteral("توضیحات")}},
                      parent)
{
    resize(1000, 500);
}
