#include "core/Unit_Exr_Main.h"
#include "core/Unit_Exr_MainData.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "report/ReportEngine.h"
#include "session/Unit_Main_PrintManagement.h"
#include "session/Unit_Main_PrintSetup.h"
#include "shell/Unit_Main_MenuFrame.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QWidget>
#include <algorithm>

namespace TForm_Exr_Main {

void ConfigPrintTable()
{
    static const struct
    {
        int code;
        const char *formName;
        const char *caption;
    } templates[] = {
        {200, "Rep_Exr_ReceiptCash", "رسید دریافت وجه صندوق"},
        {201, "Rep_Exr_PaidCash", "رسید پرداخت وجه صندوق"},
        {202, "Rep_Exr_PaidCheque", "رسید پرداخت چک"},
        {203, "Rep_Exr_ReceiptCheque", "رسید دریافت چک"},
        {204, "Rep_Exr_InvalidateCheque", "ابطال چک"},
        {207, "Rep_Exr_ListPaidCheque", "لیست چکهای صادره"},
        {213, "Rep_Exr_Perusal", "مرور خزانه"},
        {220, "Rep_Exr_CommuniqueBank", "اعلامیه بانکی"},
        {221, "Rep_Exr_VeerPaidCheque", "استرداد چک پرداختی"},
        {222, "Rep_Exr_VeerReceiptCheque", "استرداد چک های دریافتی"},
        {223, "Rep_Exr_PaidWarranty", "پرداخت ضمانت نامه"},
        {224, "Rep_Exr_ReceiptWarranty", "دریافت ضمانت نامه"},
        {225, "Rep_Exr_VeerPaidWarranty", "استرداد ضمانت نامه پرداختی"},
        {226, "Rep_Exr_VeerReceiptWarranty", "استرداد ضمانت نامه دريافتي"},
        {227, "Rep_Exr_BalanceVariance", "تراز مقایسه ای"},
        {228, "Rep_Exr_PitchBook", "استقرار اقلام باز دفتر"},
        {229, "Rep_Exr_PitchBank", "استقرار اقلام باز بانک"},
        {230, "Rep_Exr_Invoice", "صورت حساب بانکی"},
        {231, "Rep_Exr_TransPasargad", "رسید بانک پاسارگاد"},
        {232, "Rep_Exr_InvalidateDraft", "ابطال سفته"},
        {233, "Rep_Exr_VeerPaidDraft", "استرداد سفته های پرداختی"},
        {234, "Rep_Exr_PaidDraft", "سفته های پرداختی"},
        {235, "Rep_Exr_ListPaidDraft", "لیست سفته های پرداختی"},
        {236, "Rep_Exr_ReceiptDraft", "سفته های دریافتی"},
        {237, "Rep_Exr_VeerReceiptDraft", "استرداد سفته های دریافتی"},
    };
    for (const auto &t : templates)
        pRegisterPrintForm(t.code, QString::fromUtf8(t.formName), QString::fromUtf8(t.caption));
}

namespace {

// Where a field's text comes from: a value of the window by its name, or one of these.
constexpr const char *Words = "@Words";       // the window's total (MyEdit_SumRial) in words
constexpr const char *Qty = "@Qty";           // the number of the window's lines
constexpr const char *FullName = "@FullName"; // the user's full name

struct Field
{
    const char *memo;
    const char *source;
};

struct FillRule
{
    int code;
    std::initializer_list<const char *> forms; // the first open one is printed from
    std::initializer_list<Field> fields;
};

const FillRule FillRules[] = {
    {200,
     {"Form_Exr_CashOperation"},
     {{"Memo_NoOperation", "MyEdit_DocumentNo"},
      {"Memo_DateOperation", "MyEdit_DocumentDate"},
      {"Memo_Cashier", "StaticText_Cashier"},
      {"Memo_CashierF", "StaticText_Cashier"},
      {"Memo_NamePersona", "MyEdit_NameFormal"},
      {"Memo_NamePersonaF", "MyEdit_NameFormal"},
      {"Memo_SumNum", "MyEdit_SumRial"}}},
    {202,
     {"Form_Exr_PaidCheque"},
     {{"Memo_NoPaid", "MyEdit_DocumentNo"},
      {"Memo_DatePaid", "MyEdit_DocumentDate"},
      {"Memo_NameReceipt", "MyEdit_NameFormal"},
      {"Memo_SNameReceipt", "MyEdit_NameFormal"},
      {"Memo_Issuant", "StaticText_Issuant"},
      {"Memo_NameAccount", "MyEdit_NameAccount"},
      {"Memo_NameValuta", "MyEdit_NameValuta"},
      {"Memo_Harf", Words}}},
    {203,
     {"Form_Exr_ReceiptCheque", "Form_Exr_RecoveryCheque"},
     {{"Memo_No", "MyEdit_DocumentNo"},
      {"Memo_Date", "MyEdit_DocumentDate"},
      {"Memo_NameCashier", "StaticText_Cashier"},
      {"Memo_NamePersona", "MyEdit_NameFormal"},
      {"Memo_Harf", Words},
      {"Memo_Qty", Qty}}},
    {236,
     {"Form_Exr_ReceiptDraft"},
     {{"Memo_No", "MyEdit_DocumentNo"},
      {"Memo_Date", "MyEdit_DocumentDate"},
      {"Memo_NameCashier", "StaticText_Cashier"},
      {"Memo_NamePersona", "MyEdit_NameFormal"},
      {"Memo_Harf", Words}}},
    {222,
     {"Form_Exr_VeerReceiptCheque"},
     {{"Memo_No", "MyEdit_DocumentNo"},
      {"Memo_Date", "MyEdit_DocumentDate"},
      {"Memo_NameCashier", "MyEdit_NameFormal"},
      {"Memo_NamePersona", "StaticText_Cashier"},
      {"Memo_Qty", Qty}}},
    {221,
     {"Form_Exr_VeerPaidCheque"},
     {{"Memo_NoPaid", "MyEdit_DocumentNo"},
      {"Memo_DatePaid", "MyEdit_DocumentDate"},
      {"Memo_NameReceipt", FullName},
      {"Memo_SNameReceipt", FullName},
      {"Memo_Issuant", "StaticText_Issuant"}}},
    {204, {"Form_Exr_InvalidateCheque"}, {{"Memo_Title", "ADO_DefineCheque.NameAccount"}}},
    {220,
     {"Form_Exr_CommuniqueBank"},
     {{"Memo_No", "MyEdit_DocumentNo"},
      {"Memo_Date", "MyEdit_DocumentDate"},
      {"Memo_NameFormal", "MyEdit_NameFormal"}}},
    {223,
     {"Form_Exr_PaidWarranty"},
     {{"Memo_DocumentNo", "MyEdit_DocumentNo"},
      {"Memo_DocumentDate", "MyEdit_DocumentDate"},
      {"Memo_NameFormal", "MyEdit_NameFormal"},
      {"Memo_NameFormal1", "MyEdit_NameFormal"},
      {"Memo_NameAccount", "MyEdit_NameAccount"},
      {"Memo_NameValuta", "MyEdit_NameValuta"},
      {"Memo_WarrantyNo", "MyEdit_WarrantyNo"},
      {"Memo_StartDate", "MyEdit_StartDate"},
      {"Memo_Date", "MyEdit_Date"},
      {"Memo_Num", "MyEdit_Num"},
      {"Memo_Des", "MyEdit_Des"},
      {"Memo_Issuant", "StaticText_Issuant"}}},
    {225,
     {"Form_Exr_VeerPaidWarranty"},
     {{"Memo_DocumentNo", "MyEdit_DocumentNo"},
      {"Memo_DocumentDate", "MyEdit_DocumentDate"},
      {"Memo_NameFormal", FullName},
      {"Memo_NameFormal1", "MyEdit_NameFormal"},
      {"Memo_NameAccount", "MyEdit_NameAccount"},
      {"Memo_NameValuta", "MyEdit_NameValuta"},
      {"Memo_WarrantyNo", "MyEdit_WarrantyNo"},
      {"Memo_StartDate", "MyEdit_StartDate"},
      {"Memo_Date", "MyEdit_Date"},
      {"Memo_Num", "MyEdit_Num"},
      {"Memo_Des", "MyEdit_Des"},
      {"Memo_Issuant", "StaticText_Issuant"}}},
    {224,
     {"Form_Exr_ReceiptWarranty"},
     {{"Memo_DocumentNo", "MyEdit_DocumentNo"},
      {"Memo_DocumentDate", "MyEdit_DocumentDate"},
      {"Memo_NameCashier", "StaticText_Cashier"},
      {"Memo_NameFormal", "MyEdit_NameFormal"},
      {"Memo_NameBank", "MyEdit_NameBank"},
      {"Memo_NameValuta", "MyEdit_NameValuta"},
      {"Memo_WarrantyNo", "MyEdit_WarrantyNo"},
      {"Memo_StartDate", "MyEdit_StartDate"},
      {"Memo_Date", "MyEdit_Date"},
      {"Memo_Num", "MyEdit_Num"},
      {"Memo_Des", "MyEdit_Des"},
      {"Memo_Issuant", "StaticText_Issuant"}}},
    {226,
     {"Form_Exr_VeerReceiptWarranty"},
     {{"Memo_DocumentNo", "MyEdit_DocumentNo"},
      {"Memo_DocumentDate", "MyEdit_DocumentDate"},
      {"Memo_NameCashier", "MyEdit_NameFormal"},
      {"Memo_NameFormal", "MyEdit_NameFormal"},
      {"Memo_NameBank", "MyEdit_NameBank"},
      {"Memo_NameValuta", "MyEdit_NameValuta"},
      {"Memo_WarrantyNo", "MyEdit_WarrantyNo"},
      {"Memo_StartDate", "MyEdit_StartDate"},
      {"Memo_Date", "MyEdit_Date"},
      {"Memo_Num", "MyEdit_Num"},
      {"Memo_Des", "MyEdit_Des"},
      {"Memo_Issuant", "StaticText_Issuant"}}},
    {227,
     {"Form_Exr_BankVariance"},
     {{"Memo_DocumentNo", "MyEdit_DocumentNo"},
      {"Memo_InvoiceNo", "MyEdit_InvoiceNo"},
      {"Memo_InvoiceDate", "MyEdit_InvoiceDate"},
      {"Memo_Issuant", "StaticText_Issuant"},
      {"Memo_VarianceNo", "MyEdit_DocumentNo"}}},
    {228,
     {"Form_Exr_PitchBook"},
     {{"Memo_PitchDate", "MyEdit_PitchDate"},
      {"Memo_NameAccount", "MyEdit_NameAccount"},
      {"Memo_Des", "MyEdit_Des"},
      {"Memo_Issuant", "StaticText_Issuant"},
      {"Memo_Debtor", "MyEdit_Debtor"},
      {"Memo_Creditor", "MyEdit_Creditor"}}},
    {229,
     {"Form_Exr_PitchBank"},
     {{"Memo_PitchDate", "MyEdit_PitchDate"},
      {"Memo_NameAccount", "MyEdit_NameAccount"},
      {"Memo_Des", "MyEdit_Des"},
      {"Memo_Issuant", "StaticText_Issuant"},
      {"Memo_Debtor", "MyEdit_Debtor"},
      {"Memo_Creditor", "MyEdit_Creditor"},
      {"Memo_Debris", "MyEdit_Debris"}}},
    {230,
     {"Form_Exr_Invoice"},
     {{"Memo_DocumentNo", "MyEdit_DocumentNo"},
      {"Memo_DocumentDate", "MyEdit_DocumentDate"},
      {"Memo_NameAccount", "MyEdit_NameAccount"},
      {"Memo_Issuant", "StaticText_Issuant"},
      {"Memo_Debtor", "MyEdit_Debtor"},
      {"Memo_Creditor", "MyEdit_Creditor"},
      {"Memo_Debris", "MyEdit_Debris"}}},
    {231,
     {"Form_Exr_TransferCheque"},
     {{"Memo_NoPaid", "MyEdit_DocumentNo"},
      {"Memo_DatePaid", "MyEdit_DocumentDate"},
      {"Memo_DocumentDate", "MyEdit_DocumentDate"},
      {"Memo_NameAccount", "MyEdit_NameFormal"},
      {"Memo_Issuant", "StaticText_Issuant"},
      {"Memo_Num", Qty},
      {"Memo_Qty", Qty},
      {"Memo_Total", "MyEdit_SumRial"},
      {"Memo_Des", Words}}},
};

// The codes printed from the window of another code with the same fields.
int fRuleCode(int code)
{
    switch (code) {
    case 201:
        return 200;
    case 234:
        return 202;
    case 237:
        return 236;
    case 233:
        return 221;
    default:
        return code;
    }
}

// The window of a code that differs from its rule's.
std::initializer_list<const char *> fForms(int code, const FillRule &rule)
{
    static constexpr std::initializer_list<const char *> PaidDraft{"Form_Exr_PaidDraft"};
    static constexpr std::initializer_list<const char *> VeerReceiptDraft{"Form_Exr_VeerReceiptDraft"};
    static constexpr std::initializer_list<const char *> VeerPaidDraft{"Form_Exr_VeerPaidDraft"};
    switch (code) {
    case 234:
        return PaidDraft;
    case 237:
        return VeerReceiptDraft;
    case 233:
        return VeerPaidDraft;
    default:
        return rule.forms;
    }
}

const TExrPrintSource *fOpenSource(std::initializer_list<const char *> forms)
{
    for (const char *name : forms)
        if (const auto *source = dynamic_cast<const TExrPrintSource *>(fFindForm(QLatin1String(name))))
            return source;
    return nullptr;
}

// A total as shown ("1,250,000") in words of rials; "" when it is not a whole amount.
QString fWords(const QVariant &total)
{
    return fNumToWords(fStrToMoney(total.toString()).toString(), QStringLiteral("Rial"));
}

Money fAmount(const QVariantMap &values, const char *name)
{
    return fStrToMoney(values.value(QLatin1String(name)).toString());
}

void pSet(ReportEngine &report, const QString &memo, const QString &text)
{
    fReportMemoText(report, memo, text.trimmed());
}

// The bank's deposit form of handed-over cheques: the company's account with its number in four parts,
// and each line with its bank and account from the cheque's receipt.
void pFillTransfer(ReportEngine &report, const QVariantMap &values)
{
    QString number;
    if (const auto account =
            fExrDepositAccount(values.value(QStringLiteral("MyEdit_CodeFormal")).toString().trimmed())) {
        pSet(report, QStringLiteral("Memo_NameArm"), account->NameArm);
        number = account->NumberAccount;
    }
    // Up to three parts before the last "-"; the rest, or the whole number without one, in the fourth.
    const QStringList parts = number.split(u'-');
    const qsizetype cut = std::min<qsizetype>(3, parts.size() - 1);
    for (int i = 0; i < 3; ++i)
        pSet(report, QStringLiteral("Memo_NoAccount%1").arg(i + 1), i < cut ? parts.at(i) : QString());
    pSet(report, QStringLiteral("Memo_NoAccount4"), parts.mid(cut).join(u'-'));

    Money sum;
    int n = 0;
    for (const QVariant &item : values.value(QStringLiteral("Lines")).toList()) {
        const QVariantMap line = item.toMap();
        ++n;
        const Money rial = fStrToMoney(line.value(QStringLiteral("Rial")).toString());
        sum += rial;
        pSet(report, QStringLiteral("Memo_Date%1").arg(n), line.value(QStringLiteral("Date")).toString());
        pSet(report, QStringLiteral("Memo_Serial%1").arg(n), line.value(QStringLiteral("Serial")).toString());
        pSet(report, QStringLiteral("Memo_Rial%1").arg(n), fFormatNumber(rial));
        if (const auto receipt = fExrReceivedChequeBank(line.value(QStringLiteral("Serial")).toLongLong(),
                                                        line.value(QStringLiteral("Series")))) {
            pSet(report, QStringLiteral("Memo_Bank%1").arg(n), receipt->BankAndArm);
            pSet(report, QStringLiteral("Memo_Account%1").arg(n), receipt->NumberAccount);
        }
    }
    pSet(report, QStringLiteral("Memo_S"), fPlainNumber(sum.toString()));
}

// The bank reconciliation: its titles and its six amounts with the two sums.
void pFillVariance(ReportEngine &report, const QVariantMap &values)
{
    pSet(report, QStringLiteral("Memo_DocumentDate"),
         QStringLiteral("منتهی به ") +
             values.value(QStringLiteral("MyEdit_DocumentDate")).toString().trimmed());
    pSet(report, QStringLiteral("Memo_NameAccount"),
         QStringLiteral("حساب بانکی ") +
             values.value(QStringLiteral("MyEdit_NameAccount")).toString().trimmed());
    for (const char *name :
         {"vDebrisBook", "vDebrisBank", "vRSumTop", "vLSumTop", "vRSumBottom", "vLSumBottom"})
        pSet(report, QStringLiteral("Memo_") + QLatin1String(name + 1), fFormatNumber(fAmount(values, name)));
    pSet(report, QStringLiteral("Memo_RSum"),
         fFormatNumber(fAmount(values, "vDebrisBook") + fAmount(values, "vRSumTop") -
                       fAmount(values, "vRSumBottom")));
    pSet(report, QStringLiteral("Memo_LSum"),
         fFormatNumber(fAmount(values, "vDebrisBank") + fAmount(values, "vLSumTop") -
                       fAmount(values, "vLSumBottom")));
}

} // namespace

void ConfingPrint(ReportEngine &report, int code)
{
    pMainConfingPrint(report);
    if (code == 207 || code == 235) {
        pSet(report, QStringLiteral("Memo_DateDay"), Session.TodaySolar);
        return;
    }
    const int ruleCode = fRuleCode(code);
    const auto rule = std::find_if(std::begin(FillRules), std::end(FillRules),
                                   [ruleCode](const FillRule &r) { return r.code == ruleCode; });
    if (rule == std::end(FillRules)) return;
    const TExrPrintSource *source = fOpenSource(fForms(code, *rule));
    if (!source) return;
    const QVariantMap values = source->fPrintValues();
    for (const Field &field : rule->fields) {
        const QLatin1String from(field.source);
        QString text;
        if (from == QLatin1String(Words))
            text = fWords(values.value(QStringLiteral("MyEdit_SumRial")));
        else if (from == QLatin1String(Qty))
            text = QString::number(values.value(QStringLiteral("Lines")).toList().size());
        else if (from == QLatin1String(FullName))
            text = Session.UserFullName;
        else
            text = values.value(from).toString();
        pSet(report, QLatin1String(field.memo), text);
    }
    if (code == 220)
        pSet(report, QStringLiteral("Memo_CaptionFormal"),
             values.value(QStringLiteral("RadioButton_Settle")).toBool() ? QStringLiteral("واریز")
                                                                         : QStringLiteral("برداشت"));
    else if (code == 227)
        pFillVariance(report, values);
    else if (code == 231)
        pFillTransfer(report, values);
}

} // namespace TForm_Exr_Main

void pRegisterExrMainHooks()
{
    Registry::pRegisterHook(QStringLiteral("TForm_Exr_Main.ConfigPrintTable"), [](const QVariantList &) {
        TForm_Exr_Main::ConfigPrintTable();
        return QVariant();
    });
    Registry::pRegisterHook(QStringLiteral("TForm_Exr_Main.ConfingPrint"), [](const QVariantList &arguments) {
        if (auto *report = arguments.value(0).value<ReportEngine *>())
            TForm_Exr_Main::ConfingPrint(*report, arguments.value(1).toInt());
        return QVariant();
    });
}
