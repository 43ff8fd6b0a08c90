#include "loanfund/Unit_Loan_DefineLoan.h"

#include "loanfund/Unit_Loan_DefineLoanData.h"

#include "data/Session.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Messages.h"
#include "items/Unit_Fee_Items.h"
#include "loanfund/Unit_Loan_Formula.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QToolBar>

TForm_Loan_DefineLoan::TForm_Loan_DefineLoan(QWidget *parent)
    : TLoanRecordForm(QStringLiteral("Tbl_Loan_DefineLoan"), parent)
{
    setObjectName(QStringLiteral("Form_Loan_DefineLoan"));
    setWindowTitle(QStringLiteral("تعريف انواع وام"));
    pSetRight(Verb::New, RightLoanKindNew);
    pSetRight(Verb::Edit, RightLoanKindEdit);
    pSetRight(Verb::Delete, RightLoanKindDelete);
    ComboBox_Group = fLookupField(QStringLiteral("Id_GroupLoan"), QStringLiteral("دسته بندی انواع وام :"),
                                  fLoanGroupKeys());
    fTextField(QStringLiteral("Code"), QStringLiteral("کد:"), 4);
    fTextField(QStringLiteral("Name"), QStringLiteral("عـنــوان:"), 30);
    fListField(QStringLiteral("PayIndex"), QStringLiteral("نوع تسهیلات :"),
               {QStringLiteral("ثابت"), QStringLiteral("قرض الحسنه"), QStringLiteral("علی الحساب(یکجا)"),
                QStringLiteral("سایر")},
               0);
    fSwitchField(QStringLiteral("IsActive"), QStringLiteral("فعال"), true);
    AclGroups =
        fAddAction("AclGroups", QStringLiteral("دسته بندی انواع وام"), [this] { AclGroupsExecute(); });
    ToolBar_Record->addAction(AclGroups);
    for (QAction *action : fListPrintActions(
             this, [] { return QStringLiteral("Rep_Loan_DefileLoan"); }, ADO_List, AclPrinting))
        ToolBar_Record->addAction(action);
    pSetList(fLoanKinds(), {{QStringLiteral("Code"), QStringLiteral("کد وام")},
                            {QStringLiteral("Name"), QStringLiteral("عنوان")},
                            {QStringLiteral("GroupName"), QStringLiteral("گروه")}});
    resize(820, 560);
}

void TForm_Loan_DefineLoan::AclGroupsExecute()
{
    TForm_Loan_GroupLoan form(this);
    form.exec();
    pFillKeys(ComboBox_Group, fLoanGroupKeys());
}

bool TForm_Loan_DefineLoan::fErrorInsert()
{
    const QString name = vFields.fValue(QStringLiteral("Name")).toString().trimmed();
    const QString code = vFields.fValue(QStringLiteral("Code")).toString().trimmed();
    const int group = FieldBinder::fLookupKey(ComboBox_Group).toInt();
    if (group <= 0) {
        pMsgInfo(QStringLiteral("ابتدا گروه تسهیلات را انتخاب کنید"));
        return true;
    }
    if (fLoanGroupHasChildren(group)) {
        pMsgInfo(QStringLiteral("فقط آخرین لایه قابل انتخاب است!"));
        return true;
    }
    if (name.isEmpty()) {
        pMsgInfo(QStringLiteral("عنوان وام را وارد کنید ."));
        return true;
    }
    if (code.isEmpty()) {
        pMsgInfo(QStringLiteral("کد وام را وارد کنید"));
        return true;
    }
    if (fLoanKindCodeTaken(code, vNew ? 0 : vId)) {
        pMsgError(QStringLiteral("کد وام در سیستم وجود دارد"));
        return true;
    }
    return false;
}

bool TForm_Loan_DefineLoan::fInUse()
{
    if (!fLoanKindInUse(vId)) return false;
    pMsgError(QStringLiteral("امکان حذف وام وجود ندارد ."));
    return true;
}

TForm_Loan_GroupLoan::TForm_Loan_GroupLoan(QWidget *parent)
    : TLoanRecordForm(QStringLiteral("Tbl_Loan_GroupLoan"), parent)
{
    setObjectName(QStringLiteral("Form_Loan_GroupLoan"));
    setWindowTitle(QStringLiteral("دسته بندی انواع وام"));
    pSetRight(Verb::New, RightLoanKindNew);
    pSetRight(Verb::Edit, RightLoanKindEdit);
    pSetRight(Verb::Delete, RightLoanKindDelete);
    fLookupField(QStringLiteral("ParentId"), QStringLiteral("سرگروه :"), fLoanParentGroupKeys());
    fTextField(QStringLiteral("GroupCode"), QStringLiteral("کد گروه:"), 3);
    fTextField(QStringLiteral("GroupName"), QStringLiteral("عنوان گروه:"), 100);
    fSwitchField(QStringLiteral("SendAccountingDocument"), QStringLiteral("صدور سند حسابداری"), true);
    fSwitchField(QStringLiteral("SeparateAmountAndProfit"),
                 QStringLiteral("تفکیک اصل و بهره در سند حسابداری"), true);
    vLookups.removeAll(QStringLiteral("ParentId"));
    pSetList(fLoanGroups(), {{QStringLiteral("GroupCode"), QStringLiteral("کد گروه")},
                             {QStringLiteral("GroupName"), QStringLiteral("عنوان گروه")},
                             {QStringLiteral("ParentName"), QStringLiteral("سرگروه")}});
    resize(680, 500);
}

QVariant TForm_Loan_GroupLoan::fBoundValue(const QString &column) const
{
    // None chosen is the top of the tree.
    const QVariant value = TLoanRecordForm::fBoundValue(column);
    return column == u"ParentId" && value.toInt() < 0 ? QVariant(0) : value;
}

bool TForm_Loan_GroupLoan::fErrorInsert()
{
    if (vFields.fValue(QStringLiteral("GroupName")).toString().trimmed().isEmpty()) {
        pMsgError(QStringLiteral("عنوان گروه وارد نشده!"));
        return true;
    }
    const QVariant parent = vFields.fValue(QStringLiteral("ParentId"));
    if (parent.toInt() > 0 && fLoanGroupHasKinds(parent)) {
        pMsgError(QStringLiteral("در گروه انتخابی تسهیلات تعریف شده است"));
        return true;
    }
    return false;
}

TForm_Loan_Debit::TForm_Loan_Debit(QWidget *parent)
    : TLoanRecordForm(QStringLiteral("Tbl_Loan_DefineLoanTreaty"), parent)
{
    setObjectName(QStringLiteral("Form_Loan_Debit"));
    setWindowTitle(QStringLiteral("قراردادهای وام و تسهیلات"));
    pSetRight(Verb::New, RightLoanTreatyNew);
    pSetRight(Verb::Edit, RightLoanTreatyEdit);
    pSetRight(Verb::Delete, RightLoanTreatyDelete);
    ComboBox_Loan = fLookupField(QStringLiteral("Id_Loan"), QStringLiteral("نوع وام:"), fLoanKindKeys());
    fTextField(QStringLiteral("Title"), QStringLiteral("عنوان:"), 100);
    fDateField(QStringLiteral("ExecuteDate"), QStringLiteral("تاریخ اجرا:"));
    fDateField(QStringLiteral("ExpireDate"), QStringLiteral("تاریخ اعتبار:"));
    fTextField(QStringLiteral("MaxCredit"), QStringLiteral("سقف اعتبار:"), 15);
    fTextField(QStringLiteral("MaxLoan"), QStringLiteral("سقف تسهیلات:"), 15);
    fTextField(QStringLiteral("MaxPaymentNumber"), QStringLiteral("حداکثر تعداد اقساط:"), 3);
    ComboBox_Interval =
        fListField(QStringLiteral("PayMentIndex"), QStringLiteral("فاصله زمانی اقساط :"),
                   {QStringLiteral("ماهانه"), QStringLiteral("دو ماهه"), QStringLiteral("سه ماهه"),
                    QStringLiteral("شش ماهه"), QStringLiteral("سالانه"), QStringLiteral("یکجا")},
                   0);
    // An on-account kind is paid back in one sum (the server holds it too).
    const auto keepOnce = [this] {
        if (fEditing() && fLoanKindOnAccount(FieldBinder::fLookupKey(ComboBox_Loan).toInt()))
            ComboBox_Interval->setCurrentIndex(int(LoanPaymentInterval::Once));
    };
    connect(ComboBox_Loan, &QComboBox::currentIndexChanged, this, keepOnce);
    connect(ComboBox_Interval, &QComboBox::activated, this, keepOnce);
    pNextColumn();
    fSwitchField(QStringLiteral("HasProfit"), QStringLiteral("به همراه بهره با نرخ:"), false);
    fTextField(QStringLiteral("ProfitRate"), QStringLiteral("نرخ بهره:"), 5);
    fTextField(QStringLiteral("DelaySurchargeRate"), QStringLiteral("جریمه دیرکرد:"), 5);
    vAmounts << QStringLiteral("MaxCredit") << QStringLiteral("MaxLoan") << QStringLiteral("ProfitRate")
             << QStringLiteral("DelaySurchargeRate");
    MyEdit_PaymentLatinFormul =
        fTextField(QStringLiteral("PaymentLatinFormul"), QStringLiteral("فرمول اقساط :"), 500);
    MyEdit_SurchangeLatinFormul =
        fTextField(QStringLiteral("SurchangeLatinFormul"), QStringLiteral("فرمول جریمه دیرکرد :"), 500);
    MyEdit_WageLatinFormul =
        fTextField(QStringLiteral("WageLatinFormul"), QStringLiteral("فرمول کارمزد :"), 500);
    // The designer's variables and what each appends to the instalment formula: a name, or the number that
    // stands for it (a year's days, no fee rate).
    const QList<QPair<QString, QString>> variables{
        {QStringLiteral("اصل وام"), QStringLiteral("ConfirmedAmount")},
        {QStringLiteral("مانده وام"), QStringLiteral("SumDebrisAmount")},
        {QStringLiteral("مبلغ بهره"), QStringLiteral("PayProfitAmount")},
        {QStringLiteral("مبلغ قسط"), QStringLiteral("PayAmount")},
        {QStringLiteral("مدت به روز"), QStringLiteral("365")},
        {QStringLiteral("مدت به ماه"), QStringLiteral("Payment_MonthNumber")},
        {QStringLiteral("مدت تاخیر به روز"), QStringLiteral("DelayDays")},
        {QStringLiteral("نرخ بهره"), QStringLiteral("ProfitRate")},
        {QStringLiteral("نرخ کارمزد"), QStringLiteral("0")}};
    QStringList captions{QString()};
    for (const auto &variable : variables)
        captions << variable.first;
    ComboBox_Variable = fCombo(this, "ComboBox_Variable", captions);
    vForm->addRow(QStringLiteral("متغیرها :"), ComboBox_Variable);
    addEditControls({ComboBox_Variable});
    connect(ComboBox_Variable, &QComboBox::activated, this, [this, variables](int index) {
        if (index <= 0 || !fEditing()) return;
        const QString name = variables.value(index - 1).second;
        MyEdit_PaymentLatinFormul->setText(
            QString(MyEdit_PaymentLatinFormul->text() + u' ' + name).trimmed());
        ComboBox_Variable->setCurrentIndex(0);
    });
    pSetList(fLoanTreaties(), {{QStringLiteral("Title"), QStringLiteral("عنوان")},
                               {QStringLiteral("LoanName"), QStringLiteral("عنوان وام")},
                               {QStringLiteral("ExecuteDate"), QStringLiteral("تاریخ اجرا")},
                               {QStringLiteral("ExpireDate"), QStringLiteral("تاریخ اعتبار")},
                               {QStringLiteral("MaxCredit"), QStringLiteral("سقف اعتبار")},
                               {QStringLiteral("MaxLoan"), QStringLiteral("سقف تسهیلات")},
                               {QStringLiteral("MaxPaymentNumber"), QStringLiteral("حداکثر تعداد اقساط")},
                               {QStringLiteral("ProfitRate"), QStringLiteral("نرخ بهره")},
                               {QStringLiteral("DelaySurchargeRate"), QStringLiteral("نرخ جریمه دیرکرد")}});
    resize(1000, 700);
}

// Contracts are made and deleted in the primary company; every company edits them.
void TForm_Loan_Debit::AclSearchExecute()
{
    TLoanRecordForm::AclSearchExecute();
    AclNew->setEnabled(AclNew->isEnabled() && Session.CompanyIsPrimary);
    AclDelete->setEnabled(AclDelete->isEnabled() && Session.CompanyIsPrimary);
}

bool TForm_Loan_Debit::fErrorFormula()
{
    for (QLineEdit *edit : {MyEdit_PaymentLatinFormul, MyEdit_SurchangeLatinFormul, MyEdit_WageLatinFormul}) {
        if (edit->text().trimmed().isEmpty()) continue;
        QString reason;
        if (!LoanFormula::fParse(edit->text(), &reason)) {
            pMsgError(QStringLiteral("ساختار فرمول صحیح نمی باشد!") + u'\n' + reason);
            edit->setFocus();
            return true;
        }
    }
    return false;
}

bool TForm_Loan_Debit::fErrorInsert()
{
    if (FieldBinder::fLookupKey(ComboBox_Loan).toInt() <= 0) {
        pMsgEnter(QStringLiteral("نوع وام "));
        return true;
    }
    if (vFields.fValue(QStringLiteral("Title")).toString().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان"));
        return true;
    }
    for (const QString &date : {QStringLiteral("ExecuteDate"), QStringLiteral("ExpireDate")}) {
        const QString text = vFields.fValue(date).toString().trimmed();
        if (!text.isEmpty() && !fLoanIsSolarDate(text)) {
            pMsgInvalid(date == u"ExecuteDate" ? QStringLiteral("تاریخ اجرا")
                                               : QStringLiteral("تاریخ اعتبار"));
            return true;
        }
    }
    return fErrorFormula();
}

QVariantMap TForm_Loan_Debit::fExtraValues() const
{
    // The shown forms are the stored ones: the names the designer lists.
    return {{QStringLiteral("PaymentFormul"), fBoundValue(QStringLiteral("PaymentLatinFormul"))},
            {QStringLiteral("SurchangeFormul"), fBoundValue(QStringLiteral("SurchangeLatinFormul"))},
            {QStringLiteral("WageFormul"), fBoundValue(QStringLiteral("WageLatinFormul"))}};
}

TForm_Loan_DefineDepositoryCash::TForm_Loan_DefineDepositoryCash(QWidget *parent)
    : TLoanRecordForm(QStringLiteral("Tbl_Loan_DefineDepositoryCash"), parent)
{
    setObjectName(QStringLiteral("Form_Loan_DefineDepositoryCash"));
    setWindowTitle(QStringLiteral("معرفي صندوق پس انداز"));
    pSetRight(Verb::New, RightDepositoryNew);
    pSetRight(Verb::Edit, RightDepositoryEdit);
    pSetRight(Verb::Delete, RightDepositoryDelete);
    fTextField(QStringLiteral("NameDepository"), QStringLiteral("عـنــوان:"), 30);
    fTextField(QStringLiteral("Pay"), QStringLiteral("سقف پرداخت وام :"), 15);
    vAmounts << QStringLiteral("Pay");
    fSwitchField(QStringLiteral("IsActive"), QStringLiteral("فعال"), true);
    pSetList(fLoanDepositories(), {{QStringLiteral("NameDepository"), QStringLiteral("عنوان")},
                                   {QStringLiteral("Pay"), QStringLiteral("سقف پرداخت وام")}});
    resize(620, 480);
}

bool TForm_Loan_DefineDepositoryCash::fErrorInsert()
{
    const QString name = vFields.fValue(QStringLiteral("NameDepository")).toString();
    if (name.trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان"));
        return true;
    }
    if (fLoanDepositoryTitleTaken(name, vNew ? 0 : vId)) {
        pMsgDuplicate(QStringLiteral("عنوان"));
        return true;
    }
    return false;
}

bool TForm_Loan_DefineDepositoryCash::fInUse()
{
    if (!fLoanDepositoryInUse(vId)) return false;
    pMsgError(QStringLiteral("از پس انداز") + u' ' + u'"' +
              ADO_List->asString(QStringLiteral("NameDepository")) + u'"' + u' ' +
              QStringLiteral("استفاده شده است."));
    return true;
}
