#include "reports/Unit_Fee_Main.h"

#include "reports/Unit_Fee_MainData.h"

#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_ListPrint.h"
#include "month/Unit_Fee_EmployeeDate.h"
#include "report/ReportEngine.h"
#include "reports/Unit_Fee_PrintFills.h"
#include "reports/Unit_Fee_PriorityReportFee.h"
#include "session/Unit_Main_PrintManagement.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QFont>
#include <QRegularExpression>

#include <memory>

FeeOptions FeeSession;

namespace {
QVariantMap &fContext()
{
    static QVariantMap context;
    return context;
}

// A memo printed in the font given (its size in points at the templates' 96 dots an inch).
void pMemoFont(ReportEngine &report, const QString &memoName, const QFont &font)
{
    ReportObject *memo = report.layout().object(memoName);
    if (!memo || memo->kind != ReportObjectKind::Memo) return;
    memo->fontName = font.family();
    if (font.pointSizeF() > 0) memo->fontPixels = qMax(1, qRound(font.pointSizeF() * 96 / 72));
    memo->bold = font.bold();
    memo->italic = font.italic();
    memo->underline = font.underline();
    memo->strikeOut = font.strikeOut();
}
} // namespace

FeePrintRequest::FeePrintRequest(const QVariantMap &context)
{
    fContext() = context;
}

FeePrintRequest::~FeePrintRequest()
{
    fContext().clear();
}

const QVariantMap &fFeePrintContext()
{
    return fContext();
}

QList<QAction *> fFeePrintActions(QWidget *window, std::function<QString()> templateName, const DataSet *rows,
                                  std::function<QVariantMap()> context, QAction *printing,
                                  const QString &designTitle)
{
    // The request starts as the action's print reads its template and ends once that print is over (the
    // action's next slot).
    auto held = std::make_shared<std::unique_ptr<FeePrintRequest>>();
    const QList<QAction *> actions = fListPrintActions(
        window,
        [=] {
            const QString name = templateName();
            *held = std::make_unique<FeePrintRequest>(context());
            return name;
        },
        rows, printing, nullptr, designTitle);
    for (QAction *action : actions)
        QObject::connect(action, &QAction::triggered, window, [held] { held->reset(); });
    return actions;
}

QVariantMap fFeePrintMemos(const QVariantMap &memos)
{
    return {{QStringLiteral("Memos"), memos}};
}

void pFeeMemoExpression(ReportEngine &report, const QString &name, const QString &text)
{
    if (ReportObject *memo = report.layout().object(name); memo && memo->kind == ReportObjectKind::Memo) {
        memo->text = text;
        memo->allowExpressions = true;
        memo->dataField.clear();
    }
}

QVariantMap fFeePrintItem(const QString &title, const QString &field, int kind)
{
    return {
        {QStringLiteral("Title"), title}, {QStringLiteral("Field"), field}, {QStringLiteral("Kind"), kind}};
}

QVariantList fFeeShownItems(const DataSet &rows, const QVariantList &items)
{
    static const QRegularExpression parts(QStringLiteral("\\d+"));
    QVariantList shown;
    for (const QVariant &entry : items) {
        const QVariantMap item = entry.toMap();
        const QString field = item.value(QStringLiteral("Field")).toString();
        const int kind = item.value(QStringLiteral("Kind")).toInt();
        const bool present = rows.fieldIndex(field) >= 0;
        double total = 0;
        for (int row = 0; present && row < rows.recordCount(); ++row) {
            const QString text = rows.valueAt(row, field).toString();
            if (kind == 4 || kind == 5) {
                for (const QRegularExpressionMatch &m : parts.globalMatch(text))
                    total += m.captured().toDouble();
            } else {
                total += text.toDouble();
            }
        }
        if (total > 0) shown << item;
    }
    return shown;
}

namespace {
// The unit after an item's title in the monthly work data's columns; none for the time kinds and for
// the loan and insurance kinds.
QString fMonthInfoUnit(int kind)
{
    switch (kind) {
    case 0:
    case 6:
        return QStringLiteral("(ریال)");
    case 1:
        return QStringLiteral("(درصد)");
    case 2:
        return QStringLiteral("(روز)");
    case 3:
        return QStringLiteral("(ساعت)");
    default:
        return {};
    }
}

// Monthly work data: the n-th shown item fills the n-th title, value and footer sum; the slots after the
// last are emptied.
void pMonthInfoFill(ReportEngine &report, const QVariantMap &context)
{
    const QVariantList items = context.value(QStringLiteral("Items")).toList();
    for (int n = 1; n <= 99; ++n) {
        const QVariantMap item = items.value(n - 1).toMap();
        const int kind = item.value(QStringLiteral("Kind")).toInt();
        const QString field = item.value(QStringLiteral("Field")).toString();
        const bool used = n <= items.size();
        fReportMemoText(report, QStringLiteral("Memo_FB%1").arg(n),
                        used ? item.value(QStringLiteral("Title")).toString() + fMonthInfoUnit(kind)
                             : QString());
        const bool summed = used && (kind == 0 || kind == 1 || kind == 2 || kind == 6);
        pFeeMemoExpression(report, QStringLiteral("Memo_SB%1").arg(n),
                           summed ? QStringLiteral("[SUM(<frxDBDataset.\"%1\">,MasterData1,2)]").arg(field)
                                  : QString());
        ReportObject *value = report.layout().object(QStringLiteral("Memo_VB%1").arg(n));
        if (!value || value->kind != ReportObjectKind::Memo) continue;
        value->dataField = used ? field : QString();
        value->text = used ? QStringLiteral("[frxDBDataset.\"%1\"]").arg(field) : QString();
        value->allowExpressions = true;
        if (used) {
            value->dataSetName = ReportDataSetFirst;
            if (kind == 0 || kind == 6) {
                value->formatKind = QStringLiteral("fkNumeric");
                value->formatText = QStringLiteral("%2.0n");
            }
            pReportMemoReading(*value, kind);
        }
    }
    fReportMemoText(report, QStringLiteral("Memo_Titr"),
                    QStringLiteral("کارکرد ماهانه پرسنل در %1 ماه / سال %2")
                        .arg(PayrollPeriod().MonthName)
                        .arg(PayrollPeriod().Year));
}

// Twelve-month summary: the chosen items' titles, their month values and yearly sums, after them the tax
// columns of every month.
void pTwelveMonthFill(ReportEngine &report, const QVariantMap &context)
{
    for (const auto &[memo, column] : {std::pair{"Pay", "P119"}, std::pair{"Under", "P120"}}) {
        pFeeMemoExpression(
            report, QStringLiteral("Memo_Sum") + QLatin1String(memo),
            QStringLiteral("[SUM(<frxDBDataset.\"%1\">,MasterData1,2)]").arg(QLatin1String(column)));
        pFeeMemoExpression(report, QStringLiteral("Memo_") + QLatin1String(memo),
                           QStringLiteral("[frxDBDataset.\"%1\"]").arg(QLatin1String(column)));
    }
    const QString year = context.value(QStringLiteral("Year"), Session.FiscalYearName).toString();
    fReportMemoText(report, QStringLiteral("Memo_Titr"),
                    QStringLiteral("خلاصه ليست 12 ماهه حقوق و دستمزد در سال ") + year);
    const QVariantList items = context.value(QStringLiteral("Items")).toList();
    for (int n = 1; n <= 99; ++n) {
        const QVariantMap item = items.value(n - 1).toMap();
        const bool used = n <= items.size();
        const QString field = item.value(QStringLiteral("Field")).toString();
        fReportMemoText(report, QStringLiteral("Memo_FB%1").arg(n),
                        item.value(QStringLiteral("Title")).toString());
        pFeeMemoExpression(report, QStringLiteral("Memo_SB%1").arg(n),
                           used ? QStringLiteral("[SUM(<frxDBDataset.\"%1\">,MasterData1,2)]").arg(field)
                                : QString());
        if (ReportObject *value = report.layout().object(QStringLiteral("Memo_VB%1").arg(n));
            value && value->kind == ReportObjectKind::Memo) {
            pFeeMemoExpression(report, value->name,
                               used ? QStringLiteral("[frxDBDataset.\"%1\"]").arg(field) : QString());
            pReportMemoReading(*value, 0);
        }
    }
}

struct PrintCode
{
    int code;
    const char *formName;
    const char *caption;
};
// The payroll's print codes, with their titles as the print settings show them (blanks included).
constexpr PrintCode PrintCodes[] = {
    {600, "Rep_Fee_Organization", "چارت سازماني"},
    {601, "Rep_Fee_FiatList", " ليست حکم هاي کارگزيني"},
    {602, "Rep_Fee_EnterMonthInfo", " ورود اطلاعات ماهانه "},
    {603, "Rep_Fee_ExportFishA5", "محاسبه حقوق ماهانه"},
    {604, "Rep_Fee_PayTypeBank", "نحوه پرداخت (بانک)"},
    {605, "Rep_Fee_PayType", "نحوه پرداخت"},
    {606, "Rep_Fee_PayTypeCash", "نحوه پرداخت(صندوق)"},
    {610, "Rep_Fee_12Month", "خلاصه ليست 12 ماهه"},
    {611, "Rep_Fee_ShortTaxFee", "گزارش خلاصه لیست مالیات"},
    {612, "Rep_Fee_ShortTamin", "خلاصه گزارش بیمه تامین اجتماعی"},
    {613, "Rep_Fee_MonthTamin", "گزارش ماهانه بیمه تامین اجتماعی"},
    {614, "Rep_Fee_TaxTable", "جدول مالیاتی"},
    {615, "Rep_Fee_ShortReportFee3", "ریز گزارش حقوق و دستمزد"},
    {616, "Rep_Fee_ShortReportFee4", "ریز گزارش حقوق و دستمزد"},
    {618, "Rep_Fee_ShortReportFee6", "ریز گزارش حقوق و دستمزد"},
    {622, "Rep_Fee_ExtendedPayFish", "صدور فیش پرداخت های خارج از کارکرد"},
    {623, "Rep_Fee_SalaryFeePerusal", "مرور حقوق و دستمزد"},
    {624, "Rep_Fee_SalaryFeeCircuit", "گردش حقوق و دستمزد"},
    {625, "Rep_Fee_DefineBehoof", "لیست عوامل حقوقی"},
    {626, "Rep_Fee_ShortCentTax", "گزارش خلاصه لیست مالیات تکلیفی"},
    {627, "Rep_Fee_ExportDifference", "فیش متمم حقوق"},
    {628, "Rep_Fee_PersonelOrganization", "لیست پرسنل واحد سازمانی"},
    {630, "Rep_Fee_RequestLoan", "درخواست وام"},
    {631, "Rep_Fee_BankFiles", "ایجاد فایل بانک"},
    {632, "Rep_Fee_BuyTide", "فیش عیدی"},
    {633, "Rep_Fee_BuyTideList", "گزارش عیدی"},
    {634, "Rep_Fee_Retired", "بیمه بازنشستگی"},
    {635, "Rep_Fee_Contact", " ليست حکم هاي کارگزيني"},
    {636, "Rep_Fee_ReportDepository", "گزارش صندوق"},
    {637, "Rep_Fee_ExportFishA4", "محاسبه حقوق ماهانه"},
    {638, "Rep_Fee_TaxFile", "دیسکت مالیات"},
    {639, "Rep_Fee_DefineHeaderTax", "جدول مالیاتی"},
    {640, "Rep_Fee_CentTax", "مالیات درصدی"},
    {641, "Rep_Fee_CartVactory", "کارت مرخصی"},
    {642, "Rep_Fee_CartYears", "کارت سنوات"},
    {643, "Rep_Fee_InsuranceTreatment", "بیمه درمان"},
    {645, "Rep_Fee_ShortReportFee8", "ریز گزارش حقوق و دستمزد"},
    {1450, "Rep_Loan_RequestLoan", "قرارداد تسهیلات"},
    {1451, "Rep_Loan_Payments", "دفترچه اقساط"},
    {1452, "Rep_Loan_DefileLoan", "انواع وام"},
    {1453, "Rep_Loan_Circuit", "گردش تسهیلات/بیمه"},
    {1454, "Rep_Loan_DueList", "لیست سررسید اقساط تسهیلات"},
    {1455, "Rep_Loan_Perusal", "مرور تسهیلات و بیمه"},
    {1456, "Rep_Loan_PerusalInsurance", "گردش بیمه"},
    {1457, "Rep_Loan_PriorityReportFee", "ریز گزارشات وام و بیمه"},
    {1458, "Rep_Loan_Compare", "گزارش مقایسه"},
    {1459, "Rep_Loan_Invoice", "صورتحساب بانک"},
};
} // namespace

void ConfigPrintTable()
{
    for (const PrintCode &p : PrintCodes)
        pRegisterPrintForm(p.code, QString::fromUtf8(p.formName), QString::fromUtf8(p.caption));
}

void ConfingPrint(ReportEngine &report, const QString &code, const DataSet *dataSet)
{
    Q_UNUSED(dataSet)
    // Every payroll report gets the company's title and the day's date; the codes' own fills come with
    // their windows.
    pMainConfingPrint(report);
    // The texts the printing window handed over; a memo the template lacks is skipped.
    const QVariantMap memos = fFeePrintContext().value(QStringLiteral("Memos")).toMap();
    for (auto m = memos.begin(); m != memos.end(); ++m)
        fReportMemoText(report, m.key(), m.value().toString());
    const QVariantMap fonts = fFeePrintContext().value(QStringLiteral("MemoFonts")).toMap();
    for (auto f = fonts.begin(); f != fonts.end(); ++f)
        pMemoFont(report, f.key(), f.value().value<QFont>());
    switch (code.toInt()) {
    case 602:
        pMonthInfoFill(report, fFeePrintContext());
        break;
    case 610:
        pTwelveMonthFill(report, fFeePrintContext());
        break;
    case 611:
        pShortTaxFill(report, fFeePrintContext());
        break;
    case 634:
        pRetiredFill(report, fFeePrintContext());
        break;
    case 630:
        pRequestLoanFill(report, fFeePrintContext());
        break;
    case 601:
    case 635:
        pFiatFill(report, fFeePrintContext(), code == u"635");
        break;
    case 615:
    case 616:
    case 618:
    case 645:
        pShortReportFeeFill(report, fFeePrintContext());
        break;
    case 612:
    case 613: {
        const QVariantMap &list = fFeePrintContext();
        const bool workPlace = list.value(QStringLiteral("WorkPlace")).toBool();
        const QString number =
            list.value(workPlace ? QStringLiteral("WorkPlaceNO") : QStringLiteral("PromiseNO")).toString();
        fReportMemoText(report, QStringLiteral("Memo_Month"),
                        list.value(QStringLiteral("MonthName")).toString());
        fReportMemoText(report, QStringLiteral("Memo_Year"), list.value(QStringLiteral("Year")).toString());
        if (code == u"612") {
            fReportMemoText(
                report, QStringLiteral("Memo_WorkPlaceNO"),
                (workPlace ? QStringLiteral("شماره کارگاهی ") : QStringLiteral("شماره ردیف پیمان ")) +
                    number);
        } else {
            fReportMemoText(report, QStringLiteral("Memo_WorkPlaceNO"), number);
            fReportMemoText(report, QStringLiteral("Memo_NameArm"),
                            list.value(QStringLiteral("NameArm")).toString());
            fReportMemoText(report, QStringLiteral("Memo_Address"),
                            list.value(QStringLiteral("AddressArm")).toString());
        }
        break;
    }
    case 625:
        fReportMemoText(report, QStringLiteral("Memo_Title"),
                        QStringLiteral("لیست عوامل حقوقی(%1)")
                            .arg(fFeePrintContext().value(QStringLiteral("EmployeeName")).toString()));
        break;
    case 641:
    case 642: {
        const QVariantMap &person = fFeePrintContext();
        fReportMemoText(report, QStringLiteral("Memo_Title"),
                        (code == u"641" ? QStringLiteral("کارت مرخصی ") : QStringLiteral(" کارت سنوات ")) +
                            person.value(QStringLiteral("NamePersonel")).toString() + u' ' +
                            person.value(QStringLiteral("FamilyPersonel")).toString() +
                            QStringLiteral(" با کد پرسنلی ") +
                            person.value(QStringLiteral("PersonelCode")).toString());
        break;
    }
    case 633:
        fReportMemoText(report, QStringLiteral("Memo_Title"),
                        QStringLiteral("پرداخت عیدی (استخدامی %1)").arg(PayrollPeriod().EmployeeTypeName));
        break;
    default:
        break;
    }
}

void pDefaultValue()
{
    if (!Session.ModuleFlags.ShowSalaryFee) return;
    FeeSession.LenPersonel = fFeePersonelCodeLength();
}

void pRegisterPayrollMain()
{
    Registry::pRegisterHook(QStringLiteral("TForm_Fee_Main.ConfigPrintTable"), [](const QVariantList &) {
        ConfigPrintTable();
        return QVariant();
    });
    Registry::pRegisterHook(QStringLiteral("TForm_Fee_Main.ConfingPrint"), [](const QVariantList &arguments) {
        if (auto *report = arguments.value(0).value<ReportEngine *>())
            ConfingPrint(*report, arguments.value(1).toString(), arguments.value(2).value<const DataSet *>());
        return QVariant();
    });
    Registry::pRegisterHook(QStringLiteral("TForm_Fee_Main.pDefaultValue"), [](const QVariantList &) {
        pDefaultValue();
        return QVariant();
    });
}
