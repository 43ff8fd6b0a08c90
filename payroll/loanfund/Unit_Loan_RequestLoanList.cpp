#include "loanfund/Unit_Loan_RequestLoanList.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "loanfund/Unit_Loan_Formula.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace {
// The operation buttons with the request statuses each is offered for (-1: an instalment's).
struct Operation
{
    const char *name;
    const char *caption;
    QList<int> statuses;
};
const QList<Operation> Operations{{"Confirm", "تایید درخواست", {0}},
                                  {"Decline", "لغو تایید درخواست", {0}},
                                  {"CalculatePayments", "پرداخت و تقسیط", {1}},
                                  {"ClearingAll", "تسویه زودتر از موعد", {3}},
                                  {"UndoLastChanges", "بازگردانی آخرین تغییرات", {1, 2, 3, 4}},
                                  {"Clearing", "تسویه قسط", {-1}},
                                  {"DelClearing", "لغو تسویه", {-1}},
                                  {"DelClearingAll", "لغو تسویه همه", {-1}},
                                  {"Extend", "تمدید قسط", {-1}}};
} // namespace

TForm_Loan_RequestLoanList::TForm_Loan_RequestLoanList(QWidget *parent)
    : TLoanRecordForm(QStringLiteral("Tbl_Loan_RequestLoan"), parent)
{
    setObjectName(QStringLiteral("Form_Loan_RequestLoanList"));
    setWindowTitle(QStringLiteral("ليست درخواست وام "));
    pSetRight(Verb::New, 14020);
    pSetRight(Verb::Edit, 14021);
    pSetRight(Verb::Delete, 14022);
    const QVariantList company{Session.CompanyCode};
    ComboBox_Persona = fLookupField(
        QStringLiteral("RecNoPersona"), QStringLiteral("متقاضی :"),
        QStringLiteral("SELECT RecNoPersona, PersonelCode || ' - ' || PersonelName FROM View_Loan_Personnel"
                       " WHERE Company = ? ORDER BY PersonelCode"),
        company);
    MyEdit_RequestNo = fTextField(QStringLiteral("RequestNo"), QStringLiteral("شماره تسهیلات:"), 9);
    fTextField(QStringLiteral("RequestDate"), QStringLiteral("تاریخ درخواست:"), 10);
    ComboBox_Group =
        fLookupField(QStringLiteral("Id_GroupLoan"), QStringLiteral("نوع وام:"),
                     QStringLiteral("SELECT Id, GroupName FROM Tbl_Loan_GroupLoan WHERE Company = ?"
                                    " ORDER BY GroupCode, Id"),
                     company);
    ComboBox_Loan = fLookupField(QStringLiteral("Id_Loan"), QStringLiteral("کد وام:"),
                                 QStringLiteral("SELECT Id, Code || ' - ' || Name FROM Tbl_Loan_DefineLoan"
                                                " WHERE Company = ? ORDER BY Code::integer"),
                                 company);
    ComboBox_Treaty = fLookupField(
        QStringLiteral("Id_TreatyLoan"), QStringLiteral("قرارداد :"),
        QStringLiteral("SELECT t.Id, k.Code || ' - ' || t.Title || ' (سقف ' || trim_scale(t.MaxLoan) || ')'"
                       " FROM Tbl_Loan_DefineLoanTreaty t JOIN Tbl_Loan_DefineLoan k ON k.Company = t.Company"
                       " AND k.Id = t.Id_Loan WHERE t.Company = ? ORDER BY k.Code::integer, t.Id"),
        company);
    fLookupField(
        QStringLiteral("Id_DepositoryCash"), QStringLiteral("صندوق پس انداز :"),
        QStringLiteral("SELECT Id, NameDepository FROM Tbl_Loan_DefineDepositoryCash WHERE Company = ?"),
        company);
    ComboBox_Relative = fLookupField(
        QStringLiteral("Id_PersonnelRelatives"), QStringLiteral("نام وظیفه بگیر:"),
        QStringLiteral(
            "SELECT r.Id, r.Name || ' ' || r.Family || ' / ' || m.PersonelCode FROM"
            " Tbl_Loan_PersonnelRelatives r JOIN Tbl_Loan_DefinePersonnel m ON m.Company = r.Company"
            " AND m.Id = r.Id_Personnel WHERE r.Company = ? ORDER BY m.PersonelCode, r.Id"),
        company);
    fTextField(QStringLiteral("RequestAmount"), QStringLiteral("مبلغ درخواستی:"), 15);
    fSwitchField(QStringLiteral("CalculateTaxAndToll"), QStringLiteral("محاسبه ارزش افزوده"), false);
    fTextField(QStringLiteral("Des"), QStringLiteral("توضیحات"), 500);

    // The operation panel.
    auto *panel = new QGroupBox(QStringLiteral("عملیات"), this);
    auto *panelLayout = new QFormLayout(panel);
    MyEdit_OperationDate = new TMyEdit(panel);
    MyEdit_OperationDate->setObjectName(QStringLiteral("MyEdit_OperationDate"));
    MyEdit_ConfirmedAmount = new TMyEdit(panel);
    MyEdit_ConfirmedAmount->setObjectName(QStringLiteral("MyEdit_ConfirmedAmount"));
    MyEdit_PaymentNumber = new TMyEdit(panel);
    MyEdit_PaymentNumber->setObjectName(QStringLiteral("MyEdit_PaymentNumber"));
    MyEdit_PaymentNumber->setMaxLength(3);
    MyEdit_PayStartDate = new TMyEdit(panel);
    MyEdit_PayStartDate->setObjectName(QStringLiteral("MyEdit_PayStartDate"));
    panelLayout->addRow(QStringLiteral("تاریخ ثبت:"), MyEdit_OperationDate);
    panelLayout->addRow(QStringLiteral("مبلغ تایید شده:"), MyEdit_ConfirmedAmount);
    panelLayout->addRow(QStringLiteral("تعداد اقساط:"), MyEdit_PaymentNumber);
    panelLayout->addRow(QStringLiteral("تاریخ اولین قسط:"), MyEdit_PayStartDate);
    auto *buttons = new QGridLayout;
    int i = 0;
    for (const Operation &operation : Operations) {
        auto *button = new QPushButton(QString::fromUtf8(operation.caption), panel);
        button->setObjectName(QStringLiteral("Button_") + QLatin1String(operation.name));
        const QString name = QLatin1String(operation.name);
        connect(button, &QPushButton::clicked, this, [this, name] {
            if (name == u"UndoLastChanges" &&
                fMsgConfirm(QStringLiteral(
                    "تمام تغییرات انجام شده در تاریخ مورد نظر بازگردانی میشوند؛ آیا مطمئنید؟")) != mrYes)
                return;
            fRunOperation(name);
        });
        vOperations.insert(name, button);
        buttons->addWidget(button, i / 3, i % 3);
        ++i;
    }
    panelLayout->addRow(buttons);
    ADO_Payments = new DataSet(this);
    MyDBGrid_Payments = fListGrid(ADO_Payments,
                                  {{QStringLiteral("Row"), QStringLiteral("ردیف")},
                                   {QStringLiteral("Usance_Date"), QStringLiteral("تاریخ سررسید")},
                                   {QStringLiteral("Amount"), QStringLiteral("اصل قسط")},
                                   {QStringLiteral("ProfitAmount"), QStringLiteral("بهره")},
                                   {QStringLiteral("InfoAmount"), QStringLiteral("مبلغ قسط")},
                                   {QStringLiteral("Status"), QStringLiteral("وضعیت")},
                                   {QStringLiteral("Pay_Date"), QStringLiteral("تاریخ پرداخت")},
                                   {QStringLiteral("TotPayAmount"), QStringLiteral("مبلغ پرداختی")},
                                   {QStringLiteral("AdvertNo"), QStringLiteral("عطف سند")}},
                                  panel);
    MyDBGrid_Payments->setObjectName(QStringLiteral("MyDBGrid_Payments"));
    panelLayout->addRow(MyDBGrid_Payments);

    pSetList(QStringLiteral("SELECT * FROM View_Loan_RequestLoan WHERE Company = ? ORDER BY Id"), company,
             {{QStringLiteral("Id"), QStringLiteral("شماره درخواست")},
              {QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنل")},
              {QStringLiteral("NameFormal"), QStringLiteral("نام متقاضی")},
              {QStringLiteral("NameRelatives"), QStringLiteral("نام وظیفه بگیر")},
              {QStringLiteral("RequestDate"), QStringLiteral("تاریخ درخواست")},
              {QStringLiteral("RequestStatus_Title"), QStringLiteral("وضعیت درخواست")},
              {QStringLiteral("GroupName"), QStringLiteral("نوع تسهیلات")},
              {QStringLiteral("Code"), QStringLiteral("کد تسهیلات")},
              {QStringLiteral("Name"), QStringLiteral("عنوان تسهیلات")},
              {QStringLiteral("Issuant"), QStringLiteral("صادر کننده")},
              {QStringLiteral("Seconder"), QStringLiteral("تایید کننده")},
              {QStringLiteral("RequestAmount"), QStringLiteral("مبلغ درخواستی")},
              {QStringLiteral("ConfirmedAmount"), QStringLiteral("مبلغ تایید شده")},
              {QStringLiteral("ConfirmDate"), QStringLiteral("تاریخ تایید")},
              {QStringLiteral("Payment_Number"), QStringLiteral("تعداد اقساط")},
              {QStringLiteral("PayStartDate"), QStringLiteral("تاریخ اولین قسط")},
              {QStringLiteral("SumDebrisAmount"), QStringLiteral("مانده تسهیلات")}});
    // The fields beside the operation panel, the lists below them.
    vFormRow->addWidget(panel, 1);
    QAction *circuit = fAddAction("AclCircuit", QStringLiteral("گردش تسهیلات"), [this] {
        TForm_Loan_Circuit form(vId > 0 ? QList<int>{vId} : QList<int>(), this);
        form.exec();
    });
    ToolBar_Record->addAction(circuit);
    connect(AclOk, &QAction::enabledChanged, this, [this] { pLockOperations(); });
    MyEdit_OperationDate->setText(Session.TodaySolar);
    resize(1340, 720);
}

TForm_Loan_RequestLoanList::~TForm_Loan_RequestLoanList()
{
    // The base's last lock would reach the operation buttons after they are gone.
    disconnect(AclOk, nullptr, this, nullptr);
}

void TForm_Loan_RequestLoanList::pReadPayments()
{
    ADO_Payments->setSql(
        QStringLiteral(
            "SELECT p.*, row_number() OVER (ORDER BY p.Usance_Date, p.Id) AS Row,"
            " coalesce(p.PayAmount, 0) + coalesce(p.PayProfitAmount, 0) AS TotPayAmount,"
            " (ARRAY['تسویه نشده','تمدید شده','تسویه شده','تسویه زودتر از سررسید'])[p.Status_Index + 1]"
            " AS Status FROM Tbl_Loan_PaymentLoan p WHERE p.Company = ? AND p.Id_RequestLoan = ?"
            " ORDER BY p.Usance_Date, p.Id"),
        {Session.CompanyCode, vId});
    ADO_Payments->open();
}

void TForm_Loan_RequestLoanList::AclFetchExecute()
{
    TLoanRecordForm::AclFetchExecute();
    const QString confirmed = ADO_List->asString(QStringLiteral("ConfirmedAmount"));
    const QString amount =
        confirmed.isEmpty() ? ADO_List->asString(QStringLiteral("RequestAmount")) : confirmed;
    MyEdit_ConfirmedAmount->setText(Money::fromText(amount).value_or(Money()).toString());
    MyEdit_PaymentNumber->setText(ADO_List->asString(QStringLiteral("Payment_Number")));
    MyEdit_PayStartDate->setText(ADO_List->asString(QStringLiteral("PayStartDate")));
    pReadPayments();
    pLockOperations();
}

void TForm_Loan_RequestLoanList::AclClearExecute()
{
    TLoanRecordForm::AclClearExecute();
    ADO_Payments->close();
    pLockOperations();
}

void TForm_Loan_RequestLoanList::pLockOperations()
{
    const bool browse = !fEditing() && vId > 0;
    const int status =
        ADO_List->isEmpty() ? -2 : ADO_List->value(QStringLiteral("RequestStatus_Index")).toInt();
    const bool payments = ADO_Payments->isOpen() && !ADO_Payments->isEmpty();
    for (const Operation &operation : Operations) {
        const bool instalment = operation.statuses == QList<int>{-1};
        vOperations.value(QLatin1String(operation.name))
            ->setEnabled(browse && (instalment ? payments : operation.statuses.contains(status)));
    }
}

void TForm_Loan_RequestLoanList::AclNewExecute()
{
    TLoanRecordForm::AclNewExecute();
    if (!fEditing()) return;
    MyEdit_RequestNo->setText(fSqlValue(QStringLiteral("SELECT coalesce(max(RequestNo), 0) + 1 FROM"
                                                       " Tbl_Loan_RequestLoan WHERE Company = ?"),
                                        {Session.CompanyCode}));
    vFields.fControl(QStringLiteral("RequestDate"))->setProperty("text", Session.TodaySolar);
}

bool TForm_Loan_RequestLoanList::fErrorInsert()
{
    if (FieldBinder::fLookupKey(ComboBox_Persona).toInt() <= 0) {
        pMsgEnter(QStringLiteral("متقاضی "));
        return true;
    }
    if (FieldBinder::fLookupKey(ComboBox_Loan).toInt() <= 0 ||
        FieldBinder::fLookupKey(ComboBox_Treaty).toInt() <= 0) {
        pMsgEnter(QStringLiteral("نوع وام "));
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
    return false;
}

bool TForm_Loan_RequestLoanList::fRunOperation(const QString &operation)
{
    if (vId <= 0) return false;
    const QString date = MyEdit_OperationDate->text().trimmed();
    if (date.isEmpty()) {
        pMsgError(QStringLiteral("تاریخ عملیات مشخص نشده!"));
        return false;
    }
    const bool instalment =
        QStringList{QStringLiteral("Clearing"), QStringLiteral("DelClearing"), QStringLiteral("Extend")}
            .contains(operation);
    const int payment = instalment && ADO_Payments->isOpen() && !ADO_Payments->isEmpty()
                            ? ADO_Payments->value(QStringLiteral("Id")).toInt()
                            : 0;
    const int count = MyEdit_PaymentNumber->text().trimmed().toInt();
    QVariant amounts(QMetaType(QMetaType::QString));
    if (operation == u"CalculatePayments" && ADO_List->value(QStringLiteral("HasProfit")).toBool()) {
        // The instalments' amounts by the contract's formula, worked out by the one evaluator.
        const QString formula =
            fSqlValue(QStringLiteral("SELECT PaymentLatinFormul FROM Tbl_Loan_DefineLoanTreaty"
                                     " WHERE Company = ? AND Id = ?"),
                      {Session.CompanyCode, ADO_List->value(QStringLiteral("Id_TreatyLoan"))});
        const int step =
            QList<int>{1, 2, 3, 6, 12, 1}.value(ADO_List->value(QStringLiteral("PayMentIndex")).toInt(), 1);
        const std::optional<QList<Money>> values = LoanFormula::fInstalments(
            formula, Money::fromText(ADO_List->asString(QStringLiteral("ConfirmedAmount"))).value_or(Money()),
            count, count * step,
            Money::fromText(ADO_List->asString(QStringLiteral("ProfitRate"))).value_or(Money()));
        if (!values) {
            pMsgError(QStringLiteral("ساختار فرمول صحیح نمی باشد!"));
            return false;
        }
        if (!values->isEmpty()) {
            QStringList texts;
            for (const Money &value : *values)
                texts << value.toString();
            amounts = QString(u'{' + texts.join(u',') + u'}');
        }
    }
    const QString amount = MyEdit_ConfirmedAmount->text().remove(u',').trimmed();
    QString error;
    try {
        TransactionScope transaction;
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT Error FROM dbo.SP_Loan_RequestLoan_CalculateAndSave(?, ?, ?, ?, ?,"
                           " ?::numeric, ?, ?, ?::numeric[])"),
            {Session.CompanyCode, vId, payment, operation, date,
             amount.isEmpty() ? QStringLiteral("0") : amount, count, MyEdit_PayStartDate->text().trimmed(),
             amounts});
        error = q.next() ? q.value(0).toString() : QStringLiteral("خطایی رخ داده است");
        q.finish();
        if (error.isEmpty()) transaction.commit();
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

TForm_Loan_Circuit::TForm_Loan_Circuit(const QList<int> &requests, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Loan_Circuit"));
    setWindowTitle(QStringLiteral("گردش تسهیلات/بیمه"));
    setLayoutDirection(Qt::RightToLeft);
    ADO_Circuit = new DataSet(this);
    ADO_Circuit->setSql(QStringLiteral("SELECT * FROM dbo.SP_Loan_Circuit(?, ?::integer[])"),
                        {Session.CompanyCode, requests.isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                                                 : QVariant(fSqlIntArray(requests))});
    ADO_Circuit->open();
    MyDBGrid_Circuit =
        fListGrid(ADO_Circuit,
                  {{QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنل")},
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
                   {QStringLiteral("NameDepository"), QStringLiteral("صندوق پس اندار")}},
                  this);
    MyDBGrid_Circuit->setObjectName(QStringLiteral("MyDBGrid_Circuit"));
    QPushButton *excel = fNamedButton("BitBtn_ExportTo", QStringLiteral("گردش حساب"), this);
    connect(excel, &QPushButton::clicked, this, [this] { AclExportToExecute(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(excel, 0, Qt::AlignRight);
    layout->addWidget(MyDBGrid_Circuit);
    resize(1300, 640);
}

void TForm_Loan_Circuit::AclExportToExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
    pExportList(this, ADO_Circuit, MyDBGrid_Circuit, windowTitle(), windowTitle());
}
