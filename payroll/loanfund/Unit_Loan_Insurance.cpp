#include "loanfund/Unit_Loan_Insurance.h"

#include "loanfund/Unit_Loan_InsuranceData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/FieldBinder.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

namespace {
const QStringList InsuranceTypes{QStringLiteral("مسئولین باجه"), QStringLiteral("درمان و تکمیلی"),
                                 QStringLiteral("عمرو حوادث خانواده"), QStringLiteral("عمر اجباری و اختیاری"),
                                 QStringLiteral("منازل")};
const QStringList HomesPremiums{QStringLiteral("Homes_TotalAmount"), QStringLiteral("Homes_Amount"),
                                QStringLiteral("Homes_FurnitureAmount")};
const QStringList AgePremiums{QStringLiteral("AgeRange"), QStringLiteral("BelowAgeAmount"),
                              QStringLiteral("AboveAgeAmount")};
constexpr int HomesType = int(InsuranceTypeIndex::Homes);

const QList<LoanOperation> InsuranceOperations{{"Confirm", "تایید درخواست", {0}},
                                               {"Decline", "انصراف", {0}},
                                               {"UndoConfirm", "برگشت از تایید/عدم تایید", {1, 2}},
                                               {"Clearing", "تسویه قسط", {-1}},
                                               {"DelClearing", "لغو تسویه", {-1}},
                                               {"DelClearingAll", "لغو تسویه همه", {-1}},
                                               {"Extend", "تمدید قسط", {-1}}};

bool fBlankValue(const QVariant &value)
{
    const QString text = value.toString().remove(u',').trimmed();
    return text.isEmpty();
}

// An amount as the lists show it, in grouped rials; empty for none.
QString fShownAmount(const QString &amount)
{
    if (amount.trimmed().isEmpty()) return {};
    return fFormatThousands(Money::fromText(amount).value_or(Money()));
}
} // namespace

TForm_Loan_DefineInsurance::TForm_Loan_DefineInsurance(QWidget *parent)
    : TLoanRecordForm(QStringLiteral("Tbl_Loan_DefineInsurance"), parent)
{
    setObjectName(QStringLiteral("Form_Loan_DefineInsurance"));
    setWindowTitle(QStringLiteral("تعريف بيمه"));
    pSetRight(Verb::New, RightInsuranceKindNew);
    pSetRight(Verb::Edit, RightInsuranceKindEdit);
    pSetRight(Verb::Delete, RightInsuranceKindDelete);
    fTextField(QStringLiteral("Code"), QStringLiteral("کد بیمه:"), 30);
    fTextField(QStringLiteral("Name"), QStringLiteral("عـنــوان بيمه:"), 30);
    fTextField(QStringLiteral("LatinName"), QStringLiteral("عـنــوان لاتین:"), 30);
    fSwitchField(QStringLiteral("IsActive"), QStringLiteral("فعال"), true);
    fListField(QStringLiteral("InsuranceTypeIndex"), QStringLiteral("نوع بیمه:"), InsuranceTypes, 0);
    pSetList(fLoanInsuranceKinds(), {{QStringLiteral("Code"), QStringLiteral("کد بیمه")},
                                     {QStringLiteral("Name"), QStringLiteral("عنوان")}});
    resize(640, 480);
}

// A new kind starts from the one shown: its code, Latin title and type stay, the title is typed afresh.
void TForm_Loan_DefineInsurance::AclNewExecute()
{
    const QString code = vFields.fValue(QStringLiteral("Code")).toString();
    const QString latin = vFields.fValue(QStringLiteral("LatinName")).toString();
    const int type = vFields.fValue(QStringLiteral("InsuranceTypeIndex")).toInt();
    TLoanRecordForm::AclNewExecute();
    if (!fEditing()) return;
    qobject_cast<QLineEdit *>(vFields.fControl(QStringLiteral("Code")))->setText(code);
    qobject_cast<QLineEdit *>(vFields.fControl(QStringLiteral("LatinName")))->setText(latin);
    qobject_cast<QComboBox *>(vFields.fControl(QStringLiteral("InsuranceTypeIndex")))
        ->setCurrentIndex(qMax(0, type));
}

bool TForm_Loan_DefineInsurance::fErrorInsert()
{
    if (vFields.fValue(QStringLiteral("Name")).toString().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان بیمه "));
        return true;
    }
    if (vFields.fValue(QStringLiteral("InsuranceTypeIndex")).toInt() < 0) {
        pMsgEnter(QStringLiteral("نوع بیمه"));
        return true;
    }
    const QString code = vFields.fValue(QStringLiteral("Code")).toString().trimmed();
    if (!code.isEmpty() && fLoanInsuranceCodeTaken(code, vNew ? 0 : vId)) {
        pMsgDuplicate(QStringLiteral("کد بیمه"));
        return true;
    }
    return false;
}

TForm_Loan_InsuranceDeclineReason::TForm_Loan_InsuranceDeclineReason(QWidget *parent)
    : TLoanRecordForm(QStringLiteral("Tbl_Loan_InsuranceDeclineReason"), parent)
{
    setObjectName(QStringLiteral("Form_Loan_InsuranceDeclineReason"));
    setWindowTitle(QStringLiteral("تعریف علت های عدم تایید درخواست های بیمه"));
    pSetRight(Verb::New, RightDeclineReasonNew);
    pSetRight(Verb::Edit, RightDeclineReasonEdit);
    pSetRight(Verb::Delete, RightDeclineReasonDelete);
    fTextField(QStringLiteral("Title"), QStringLiteral("عنوان:"), 50);
    pSetList(fLoanDeclineReasons(), {{QStringLiteral("Id"), QStringLiteral("کد")},
                                     {QStringLiteral("Title"), QStringLiteral("عنوان")}});
    resize(560, 440);
}

bool TForm_Loan_InsuranceDeclineReason::fErrorInsert()
{
    if (vFields.fValue(QStringLiteral("Title")).toString().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان"));
        return true;
    }
    return false;
}

void TForm_Loan_InsuranceDeclineReason::pDone(Verb verb)
{
    pControlUsers(this, fDoneOperation(verb), vId, QString::number(vId),
                  vFields.fValue(QStringLiteral("Title")).toString(), QString());
}

TForm_Loan_InsuranceTreaty::TForm_Loan_InsuranceTreaty(QWidget *parent)
    : TLoanRecordForm(QStringLiteral("Tbl_Loan_InsuranceTreaty"), parent)
{
    setObjectName(QStringLiteral("Form_Loan_InsuranceTreaty"));
    setWindowTitle(QStringLiteral("قراردادهای بیمه"));
    pSetRight(Verb::New, RightInsuranceTreatyNew);
    pSetRight(Verb::Edit, RightInsuranceTreatyEdit);
    pSetRight(Verb::Delete, RightInsuranceTreatyDelete);
    ComboBox_Insurance = fLookupField(QStringLiteral("Id_Insurance"), QStringLiteral("انتخاب نوع بیمه:"),
                                      fLoanInsuranceKindKeys());
    MyEdit_Type = new TMyEdit(this);
    MyEdit_Type->setObjectName(QStringLiteral("MyEdit_Type"));
    MyEdit_Type->setReadOnly(true);
    vForm->addRow(QStringLiteral("نوع بیمه:"), MyEdit_Type);
    fTextField(QStringLiteral("Title"), QStringLiteral("عنوان قرارداد:"), 100);
    fDateField(QStringLiteral("ExecuteDate"), QStringLiteral("تاریخ اجرا:"));
    fDateField(QStringLiteral("ExpireDate"), QStringLiteral("تاریخ اعتبار:"));
    fSwitchField(QStringLiteral("IsActive"), QStringLiteral("فعال:"), false);
    fSwitchField(QStringLiteral("TaxAndTollCalculate"), QStringLiteral("محاسبه ارزش افزوده"), false);
    pNextColumn();
    fTextField(QStringLiteral("AgeRange"), QStringLiteral("محدودیت سنی (سال):"), 3);
    fTextField(QStringLiteral("BelowAgeAmount"), QStringLiteral("افراد زیر سن (ریال):"), 15);
    fTextField(QStringLiteral("AboveAgeAmount"), QStringLiteral("افراد بالای سن (ریال):"), 15);
    fTextField(QStringLiteral("Homes_Amount"), QStringLiteral("بیمه آتش سوزی ساختمان:"), 15);
    fTextField(QStringLiteral("Homes_FurnitureAmount"), QStringLiteral("بیمه آتش سوزی اثاثیه منزل:"), 15);
    fTextField(QStringLiteral("Homes_TotalAmount"), QStringLiteral("بیمه آتش سوزی کامل(ساختمان و اثاثیه)"),
               15);
    fTextField(QStringLiteral("CoveringLimitAmount"), QStringLiteral("سقف پوشش:"), 15);
    connect(ComboBox_Insurance, &QComboBox::currentIndexChanged, this, [this] { pShowType(); });
    AclCoverage = fAddAction("AclCoverage", QStringLiteral("جدول پوشش"), [this] {
        if (vId <= 0 || fEditing()) return;
        TForm_Loan_InsuranceTreatyDetails form(vId, this);
        form.exec();
    });
    ToolBar_Record->addAction(AclCoverage);
    pSetList(fLoanInsuranceTreaties(), {{QStringLiteral("Title"), QStringLiteral("عنوان قرارداد")},
                                        {QStringLiteral("ExecuteDate"), QStringLiteral("تاریخ اجرا")},
                                        {QStringLiteral("ExpireDate"), QStringLiteral("تاریخ اعتبار")},
                                        {QStringLiteral("Name"), QStringLiteral("عنوان بیمه")}});
    resize(900, 600);
}

int TForm_Loan_InsuranceTreaty::fInsuranceType() const
{
    const int kind = FieldBinder::fLookupKey(ComboBox_Insurance).toInt();
    if (kind <= 0) return -1;
    return fLoanInsuranceTypeOf(kind);
}

void TForm_Loan_InsuranceTreaty::pShowType()
{
    int type = -1;
    try {
        type = fInsuranceType();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    MyEdit_Type->setText(type >= 0 ? InsuranceTypes.value(type) : QString());
    // The premiums of the other group stay as stored and are not offered.
    for (const QString &column : HomesPremiums)
        vFields.fControl(column)->setVisible(type == HomesType);
    for (const QString &column : AgePremiums)
        vFields.fControl(column)->setVisible(type != HomesType);
}

// Contracts are made and deleted in the primary company; every company edits them.
void TForm_Loan_InsuranceTreaty::AclSearchExecute()
{
    TLoanRecordForm::AclSearchExecute();
    AclNew->setEnabled(AclNew->isEnabled() && Session.CompanyIsPrimary);
    AclDelete->setEnabled(AclDelete->isEnabled() && Session.CompanyIsPrimary);
}

void TForm_Loan_InsuranceTreaty::AclFetchExecute()
{
    TLoanRecordForm::AclFetchExecute();
    pShowType();
}

void TForm_Loan_InsuranceTreaty::AclClearExecute()
{
    TLoanRecordForm::AclClearExecute();
    vFields.fControl(QStringLiteral("AgeRange"))->setProperty("text", QStringLiteral("70"));
    pShowType();
}

bool TForm_Loan_InsuranceTreaty::fErrorInsert()
{
    const int type = fInsuranceType();
    if (type < 0) {
        pMsgEnter(QStringLiteral("نوع بیمه"));
        return true;
    }
    if (type == HomesType) {
        for (const QString &column : HomesPremiums)
            if (fBlankValue(vFields.fValue(column))) {
                pMsgEnter(QStringLiteral("مبالغ حق بیمه"));
                return true;
            }
        return false;
    }
    if (fBlankValue(vFields.fValue(QStringLiteral("AgeRange")))) {
        pMsgEnter(QStringLiteral("محدودیت سنی"));
        return true;
    }
    if (fBlankValue(vFields.fValue(QStringLiteral("BelowAgeAmount"))) ||
        fBlankValue(vFields.fValue(QStringLiteral("AboveAgeAmount")))) {
        pMsgEnter(QStringLiteral("مبالغ حق بیمه"));
        return true;
    }
    return false;
}

void TForm_Loan_InsuranceTreaty::pSave()
{
    // Only the premiums of the kind's group are written; the others keep what they held.
    const QStringList all = vColumns;
    for (const QString &column : fInsuranceType() == HomesType ? AgePremiums : HomesPremiums)
        vColumns.removeAll(column);
    try {
        TLoanRecordForm::pSave();
    } catch (...) {
        vColumns = all;
        throw;
    }
    vColumns = all;
}

TForm_Loan_InsuranceTreatyDetails::TForm_Loan_InsuranceTreatyDetails(int treaty, QWidget *parent)
    : TLoanRecordForm(QStringLiteral("Tbl_Loan_InsuranceTreatyDetails"), parent), vTreaty(treaty)
{
    setObjectName(QStringLiteral("Form_Loan_InsuranceTreatyDetails"));
    setWindowTitle(QStringLiteral("جدول پوشش قرارداد"));
    pSetRight(Verb::New, RightInsuranceTreatyEdit);
    pSetRight(Verb::Edit, RightInsuranceTreatyEdit);
    pSetRight(Verb::Delete, RightInsuranceTreatyEdit);
    fTextField(QStringLiteral("Title"), QStringLiteral("عنوان پوشش(خدمات)"), 200);
    fTextField(QStringLiteral("Amount"), QStringLiteral("مبلغ"), 15);
    fTextField(QStringLiteral("CoveringLimitAmount"), QStringLiteral("سقف پوشش(تعهدات)"), 15);
    fTextField(QStringLiteral("Des"), QStringLiteral("شرایط(توضیحات)"), 500);
    pSetList(fLoanTreatyCovers(treaty),
             {{QStringLiteral("Row"), QStringLiteral("ردیف")},
              {QStringLiteral("Title"), QStringLiteral("عنوان پوشش(خدمات)")},
              {QStringLiteral("Amount"), QStringLiteral("مبلغ")},
              {QStringLiteral("CoveringLimitAmount"), QStringLiteral("سقف پوشش(تعهدات)")},
              {QStringLiteral("Des"), QStringLiteral("شرایط(توضیحات)")}});
    resize(720, 460);
}

QVariantMap TForm_Loan_InsuranceTreatyDetails::fExtraValues() const
{
    return {{QStringLiteral("Id_InsuranceTreaty"), vTreaty}};
}

TForm_Loan_RequestInsurance::TForm_Loan_RequestInsurance(QWidget *parent)
    : TLoanRequestForm(QStringLiteral("Tbl_Loan_RequestInsurance"), "Form_Loan_RequestInsurance",
                       QStringLiteral("ليست درخواست بیمه"), RightInsuranceRequestNew, parent)
{
    MyEdit_RequestNo = fTextField(QStringLiteral("RequestNo"), QStringLiteral("شماره قرارداد:"), 9);
    ComboBox_Insurance =
        fLookupField(QStringLiteral("Id_Insurance"), QStringLiteral("عنوان بیمه:"), fLoanInsuranceKindKeys());
    ComboBox_Treaty = fLookupField(QStringLiteral("Id_InsuranceTreaty"), QStringLiteral("قرارداد:"),
                                   fLoanInsuranceTreatyKeys());
    fListField(QStringLiteral("RequestType_Index"), QStringLiteral("نوع درخواست:"),
               {QStringLiteral("متقاضی"), QStringLiteral("عدم نیاز"), QStringLiteral("اعلام خسارت")}, 0);
    fDateField(QStringLiteral("StartDate"), QStringLiteral("تاریخ شروع:"));
    fDateField(QStringLiteral("EndDate"), QStringLiteral("تاریخ پایان:"));
    // Three columns of seven keep the panel low, so that the lists below show their rows.
    pNextColumn();
    MyEdit_Amount = new TMyEdit(this);
    MyEdit_Amount->setObjectName(QStringLiteral("MyEdit_Amount"));
    MyEdit_Amount->setReadOnly(true);
    vForm->addRow(QStringLiteral("مبلغ تایید شده:"), MyEdit_Amount);
    fTextField(QStringLiteral("Des"), QStringLiteral("توضیحات:"), 500);
    fListField(QStringLiteral("FireHomeIns_Index"), QStringLiteral("نوع بیمه آتش سوزی:"),
               {QStringLiteral("کامل"), QStringLiteral("ساختمان"), QStringLiteral("اثاثیه")}, 1);
    fListField(QStringLiteral("HomeKindIndex"), QStringLiteral("نوع ملک:"),
               {QStringLiteral("مجتمع"), QStringLiteral("آپارتمان"), QStringLiteral("ویلا")}, 0);
    fTextField(QStringLiteral("UnitCount"), QStringLiteral("تعداد واحد:"), 4);
    fTextField(QStringLiteral("Area"), QStringLiteral("زیربنا:"), 10);
    fTextField(QStringLiteral("Age"), QStringLiteral("عمر بنا:"), 3);
    pNextColumn();
    fTextField(QStringLiteral("HomePrice"), QStringLiteral("ارزش کل خانه/اثاثیه:"), 15);
    fTextField(QStringLiteral("HomeAddress"), QStringLiteral("آدرس:"), 256);
    fTextField(QStringLiteral("PostalCode"), QStringLiteral("کد پستی:"), 50);
    fSwitchField(QStringLiteral("IsInMortgages"), QStringLiteral("ملک در رهن بانک می باشد"), false);
    vAmounts << QStringLiteral("HomePrice");
    // A claim ("اعلام خسارت") names its cost and one of the contract's coverage rows; the server keeps
    // both only on a claim.
    auto *claim = new QLabel(QStringLiteral("اعلام هزینه"), this);
    claim->setObjectName(QStringLiteral("Label_Claim"));
    vForm->addRow(claim);
    fTextField(QStringLiteral("CostAmount"), QStringLiteral("مبلغ هزینه:"), 15);
    ComboBox_Cover = fLookupField(QStringLiteral("Id_InsuranceTreatyDetails"), QStringLiteral("موضوع هزینه:"),
                                  fLoanTreatyCoverKeys(0));

    // Choosing the contract takes its kind and dates, and shows the premium it gives.
    const auto premium = [this] {
        if (!fEditing()) return;
        try {
            MyEdit_Amount->setText(fShownAmount(fPremium()));
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
    };
    connect(ComboBox_Treaty, &QComboBox::currentIndexChanged, this, [this, premium] {
        const int treaty = FieldBinder::fLookupKey(ComboBox_Treaty).toInt();
        pFillKeys(ComboBox_Cover, fLoanTreatyCoverKeys(treaty));
        if (!fEditing() || treaty <= 0) return;
        try {
            if (const std::optional<LoanTreatyTerms> terms = fLoanTreatyTerms(treaty)) {
                FieldBinder::pSetLookupKey(ComboBox_Insurance, terms->kind);
                vFields.fControl(QStringLiteral("StartDate"))->setProperty("text", terms->executeDate);
                vFields.fControl(QStringLiteral("EndDate"))->setProperty("text", terms->expireDate);
            }
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
        premium();
    });
    connect(qobject_cast<QComboBox *>(vFields.fControl(QStringLiteral("FireHomeIns_Index"))),
            &QComboBox::currentIndexChanged, this, premium);
    connect(qobject_cast<QLineEdit *>(vFields.fControl(QStringLiteral("UnitCount"))), &QLineEdit::textEdited,
            this, premium);

    // The decisions and the instalments.
    auto *panel = new QGroupBox(QStringLiteral("اطلاعات اقساط:"), this);
    auto *panelLayout = new QFormLayout(panel);
    MyEdit_OperationDate = fLoanDateBox(panel, "MyEdit_OperationDate", Session.TodaySolar);
    panelLayout->addRow(QStringLiteral("تاریخ:"), MyEdit_OperationDate);
    ComboBox_Reason = new QComboBox(panel);
    ComboBox_Reason->setObjectName(QStringLiteral("ComboBox_Reason"));
    pFillKeys(ComboBox_Reason, fLoanDeclineReasonKeys());
    panelLayout->addRow(QStringLiteral("علت عدم تایید:"), ComboBox_Reason);
    QGridLayout *buttons = fOperationButtons(panel, InsuranceOperations, 2);
    const int i = int(InsuranceOperations.size());
    auto *persons = new QPushButton(QStringLiteral("مشخصات افراد تحت تکفل(پوشش)"), panel);
    persons->setObjectName(QStringLiteral("Button_Persons"));
    connect(persons, &QPushButton::clicked, this, [this] {
        if (vId <= 0 || fEditing()) return;
        TForm_Loan_RequestInsuranceDetails form(vId, ADO_List->value(QStringLiteral("RecNoPersona")).toInt(),
                                                this);
        form.exec();
    });
    buttons->addWidget(persons, i / 2, i % 2);
    panelLayout->addRow(buttons);
    // The instalments and their booklet.
    QHBoxLayout *booklet = fPaymentsPage({{QStringLiteral("Row"), QStringLiteral("ردیف")},
                                          {QStringLiteral("Usance_Date"), QStringLiteral("تاریخ سررسید")},
                                          {QStringLiteral("Amount"), QStringLiteral("مبلغ قسط")},
                                          {QStringLiteral("TaxAndTollAmount"), QStringLiteral("ارزش افزوده")},
                                          {QStringLiteral("Status"), QStringLiteral("وضعیت")}},
                                         {QStringLiteral("Amount"), QStringLiteral("TaxAndTollAmount")});
    booklet->addStretch();
    // Beside the fields, so that the list stays in sight on a 768-line screen.
    vFormRow->addWidget(panel, 1);
    for (QAction *action : fListPrintActions(
             this, [] { return QStringLiteral("Rep_Loan_RequestLoan"); }, ADO_List, AclPrinting))
        ToolBar_Record->addAction(action);

    pSetList(fLoanInsuranceRequests(TLoanRequestMembers::fListValues(PageControl_Requests, 3)),
             {{QStringLiteral("NameFormal"), QStringLiteral("نام متقاضی")},
              {QStringLiteral("Id"), QStringLiteral("شماره درخواست")},
              {QStringLiteral("RequestDateShown"), QStringLiteral("تاریخ درخواست")},
              {QStringLiteral("RequestType_Title"), QStringLiteral("نوع درخواست")},
              {QStringLiteral("RequestInsertMethod_Title"), QStringLiteral("نحوه ثبت درخواست")},
              {QStringLiteral("RequestStatus_Title"), QStringLiteral("وضعیت درخواست")},
              {QStringLiteral("PersonStatus_Title"), QStringLiteral("وضعیت متقاضی")},
              {QStringLiteral("Code"), QStringLiteral("کد تسهیلات")},
              {QStringLiteral("Name"), QStringLiteral("عنوان تسهیلات")},
              {QStringLiteral("Amount"), QStringLiteral("مقدار درخواستی")},
              {QStringLiteral("StartDate"), QStringLiteral("تاریخ تعیین وضعیت")},
              {QStringLiteral("EndDate"), QStringLiteral("تاریخ شروع اولین قسط")},
              {QStringLiteral("SumPayAmount"), QStringLiteral("مبلغ بازپرداخت شده")},
              {QStringLiteral("SumDebrisAmount"), QStringLiteral("مبلغ مانده تسهیلات")}});
    MyDBGrid_List->setMinimumHeight(96);
    pPlaceLists(
        QStringLiteral("Tbl_Loan_RequestInsurance"),
        {{"Status",
          {QStringLiteral("در دست بررسی"), QStringLiteral("تایید شده"), QStringLiteral("تایید نشده")}},
         {"Method",
          {QStringLiteral("ثبت شده توسط کاربر"), QStringLiteral("ورودی از اکسل"),
           QStringLiteral("ورودی از صفحه وب")}},
         {"Type", {QStringLiteral("متقاضی"), QStringLiteral("عدم نیاز")}}},
        true);
    RadioButton_All = PageControl_Requests->RadioButton_All;
    RadioButton_Member = PageControl_Requests->RadioButton_Member;
    resize(1300, 700);
}

void TForm_Loan_RequestInsurance::pFilterList()
{
    if (!fEditing())
        pSetListKeepingRow(fLoanInsuranceRequests(TLoanRequestMembers::fListValues(PageControl_Requests, 3)));
}

TForm_Loan_RequestInsurance::~TForm_Loan_RequestInsurance() = default;

QString TForm_Loan_RequestInsurance::fPremium() const
{
    const int treaty = FieldBinder::fLookupKey(ComboBox_Treaty).toInt();
    if (treaty <= 0) return {};
    // The same rule the server keeps (fLoanInsurancePremium).
    return fLoanInsurancePremium(treaty, vFields.fValue(QStringLiteral("UnitCount")).toString().trimmed(),
                                 vFields.fValue(QStringLiteral("FireHomeIns_Index")).toInt());
}

void TForm_Loan_RequestInsurance::pReadPayments()
{
    ADO_Payments->close();
    const SqlStatement payments = fLoanInsurancePayments(vId);
    ADO_Payments->setSql(payments.sql, payments.values);
    ADO_Payments->open();
    pShowPaymentsFooter();
}

void TForm_Loan_RequestInsurance::AclFetchExecute()
{
    TLoanRecordForm::AclFetchExecute();
    MyEdit_Amount->setText(fShownAmount(ADO_List->asString(QStringLiteral("Amount"))));
    pReadPayments();
    pLockOperations(InsuranceOperations);
}

void TForm_Loan_RequestInsurance::AclClearExecute()
{
    TLoanRecordForm::AclClearExecute();
    MyEdit_Amount->clear();
    ADO_Payments->close();
    pShowPaymentsFooter();
    pLockOperations(InsuranceOperations);
}

bool TForm_Loan_RequestInsurance::fSearchRequest(const QString &number)
{
    return !fEditing() && !number.isEmpty() && ADO_List->locate({QStringLiteral("RequestNo")}, {number});
}

void TForm_Loan_RequestInsurance::AclNewExecute()
{
    TLoanRecordForm::AclNewExecute();
    if (!fEditing()) return;
    MyEdit_RequestNo->Propose(fLoanNextInsuranceRequestNo());
    pLockOperations(InsuranceOperations);
}

bool TForm_Loan_RequestInsurance::fErrorInsert()
{
    const int persona = FieldBinder::fLookupKey(ComboBox_Persona).toInt();
    if (persona <= 0) {
        pMsgEnter(QStringLiteral("متقاضی "));
        return true;
    }
    if (fApplicantRefused(persona)) return true;
    if (FieldBinder::fLookupKey(ComboBox_Insurance).toInt() <= 0 ||
        FieldBinder::fLookupKey(ComboBox_Treaty).toInt() <= 0) {
        pMsgEnter(QStringLiteral("نوع بیمه"));
        return true;
    }
    if (fBlankValue(vFields.fValue(QStringLiteral("StartDate")))) {
        pMsgEnter(QStringLiteral("تاریخ شروع"));
        return true;
    }
    if (fBlankValue(vFields.fValue(QStringLiteral("EndDate")))) {
        pMsgEnter(QStringLiteral("تاریخ پایان"));
        return true;
    }
    const QString amount = fPremium();
    if (amount.isEmpty() || amount == u"0") {
        pMsgEnter(QStringLiteral("مبلغ قرارداد"));
        return true;
    }
    if (vFields.fValue(QStringLiteral("RequestType_Index")).toInt() < 0) {
        pMsgEnter(QStringLiteral("نوع درخواست"));
        return true;
    }
    return false;
}

void TForm_Loan_RequestInsurance::pDone(Verb verb)
{
    if (verb == Verb::Save)
        pMsgInfo(QStringLiteral("درخواست تسهیلات با شماره:") + QString::number(vId) +
                 QStringLiteral(" در سیستم ثبت شد!"));
}

bool TForm_Loan_RequestInsurance::fInUse()
{
    if (!fLoanInsurancePaidOut(vId)) return false;
    pMsgError(QStringLiteral("اقساط وام انتخابی پرداخت شده است."));
    pMsgError(QStringLiteral("امکان حذف درخواست وام وجود ندارد ."));
    return true;
}

bool TForm_Loan_RequestInsurance::fRunOperation(const QString &operation)
{
    if (vId <= 0) return false;
    const bool instalment = QStringList{QStringLiteral("Clearing"), QStringLiteral("DelClearing"),
                                        QStringLiteral("DelClearingAll"), QStringLiteral("Extend")}
                                .contains(operation);
    QVariant row = 0;
    if (instalment && ADO_Payments->isOpen() && !ADO_Payments->isEmpty())
        row = ADO_Payments->value(QStringLiteral("Id"));
    if (operation == u"Decline") {
        row = FieldBinder::fLookupKey(ComboBox_Reason);
        if (row.toInt() <= 0) row = QVariant(QMetaType(QMetaType::Int));
    }
    const QString date = instalment ? fTypedText(MyEdit_OperationDate).trimmed()
                                    : ADO_List->asString(QStringLiteral("StartDate"));
    QString error;
    try {
        error = fLoanRunInsuranceOperation(vId, row, operation, date);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        error = QStringLiteral("-");
    }
    if (!error.isEmpty() && error != u"-") pMsgError(error);
    // The request is read again, so that its status and a later save are the stored ones.
    const int id = vId;
    fLocateId(id, true);
    AclSearchExecute();
    return error.isEmpty();
}

TForm_Loan_RequestInsuranceDetails::TForm_Loan_RequestInsuranceDetails(int request, int persona,
                                                                       QWidget *parent)
    : TLoanRecordForm(QStringLiteral("Tbl_Loan_RequestInsuranceDetails"), parent), vRequest(request)
{
    setObjectName(QStringLiteral("Form_Loan_RequestInsuranceDetails"));
    setWindowTitle(QStringLiteral("مشخصات افراد تحت تکفل(پوشش)"));
    pSetRight(Verb::New, RightInsuranceCovered);
    pSetRight(Verb::Edit, RightInsuranceCovered);
    pSetRight(Verb::Delete, RightInsuranceCovered);
    fLookupField(QStringLiteral("Id_PersonnelRelatives"), QStringLiteral("نام:"),
                 fLoanMemberRelativeKeys(persona));
    fTextField(QStringLiteral("Age"), QStringLiteral("سن بیمه شده:"), 3);
    fTextField(QStringLiteral("Des"), QStringLiteral("توضیحات:"), 500);
    pSetList(fLoanCoveredPersons(request), {{QStringLiteral("Row"), QStringLiteral("ردیف")},
                                            {QStringLiteral("Name"), QStringLiteral("نام")},
                                            {QStringLiteral("Family"), QStringLiteral("نام خانوادگی")},
                                            {QStringLiteral("Relation"), QStringLiteral("نسبت")},
                                            {QStringLiteral("Age"), QStringLiteral("سن بیمه شده")},
                                            {QStringLiteral("Des"), QStringLiteral("شرح")}});
    resize(640, 440);
}

bool TForm_Loan_RequestInsuranceDetails::fErrorInsert()
{
    if (fBlankValue(vFields.fValue(QStringLiteral("Age")))) {
        pMsgError(QStringLiteral("سن بیمه شده وارد نشده!"));
        return true;
    }
    if (vFields.fValue(QStringLiteral("Id_PersonnelRelatives")).toInt() <= 0) {
        pMsgError(QStringLiteral("مشخصات افراد تحت پوشش وارد نشده"));
        return true;
    }
    return false;
}

QVariantMap TForm_Loan_RequestInsuranceDetails::fExtraValues() const
{
    return {{QStringLiteral("Id_RequestInsurance"), vRequest}};
}
