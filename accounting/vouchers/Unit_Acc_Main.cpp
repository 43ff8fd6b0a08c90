#include "vouchers/Unit_Acc_Main.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "ledger/Unit_Acc_AccountCircuit.h"
#include "report/ReportEngine.h"
#include "session/Unit_Main_PrintManagement.h"
#include "session/Unit_Main_PrintSetup.h"
#include "vouchers/Unit_DM_Accountancy.h"

#include <QColor>
#include <iterator>

namespace TForm_Acc_Main {

const LoadableForm LoadableForms[10] = {
    {"Acc_DefinePersona", "TForm_Acc_DefinePersona", "معرفی اشخاص"},
    {"Acc_DefineCompany", "TForm_Acc_DefineCompany", "معرفی شرکت ها"},
    {"Acc_DefineAccountBank", "TForm_Acc_DefineAccountBank", "معرفی حسابهای بانکی"},
    {"Acc_DefineCash", "TForm_Acc_DefineCash", "معرفی صندوق ها"},
    {"Acc_DefineValuta", "TForm_Acc_DefineValuta", "معرفی ارز"},
    {"Acc_DefineBank", "TForm_Acc_DefineBank", "معرفی  بانک و شعبه بانکی"},
    {"Acc_DefineMoein", "TForm_Acc_DefineMoein", "تعریف معین"},
    {"Acc_DefineProject", "TForm_Acc_DefineProject", "معرفی فعالیت"},
    {"Acc_DefineCostCenter", "TForm_Acc_DefineCostCenter", "معرفی مراکز مسئوليت"},
    {"Acc_EmployeeSalTreaty", "TForm_Acc_DefineEmployee", "معرفی پرسنل شرکت"},
};

void ConfigPrintTable()
{
    static const struct
    {
        int code;
        const char *formName;
        const char *caption;
    } templates[] = {
        {400, "Rep_Acc_DefineGroup", "معرفی گروه حساب"},
        {401, "Rep_Acc_DefineTotal", "معرفی حسابهای كل"},
        {402, "Rep_Acc_DefineMoein", "معرفی حسابهای معین"},
        {403, "Rep_Acc_DefineFormal", "معرفی تفضیلی"},
        {404, "Rep_Acc_DefineOther", "معرفی سایر"},
        {405, "Rep_Acc_DefineCostCenter", "معرفی مرکز مسئولیت"},
        {406, "Rep_Acc_DefineProject", "معرفی فعالیت"},
        {407, "Rep_Acc_DefinePersona", "معرفی اشخاص"},
        {408, "Rep_Acc_DefineCompany", "معرفی شركتها"},
        {409, "Rep_Acc_DefineCredibility", "معرفی اعتبارات اسنادی"},
        {410, "Rep_Acc_DefineArm", "معرفی شعب بانک"},
        {411, "Rep_Acc_DefineAccountBank", "معرفی حسابهای بانکی"},
        {412, "Rep_Acc_DefineBank", "معرفی بانک"},
        {413, "Rep_Acc_AccountPerusal4", "مرور حسابها"},
        {414, "Rep_Acc_DefineDocumentSpecies", "معرفی انواع سند"},
        {415, "Rep_Acc_DocumentTotal", "اسناد کل"},
        {416, "Rep_Acc_AccountCircuit", "گردش حساب"},
        {417, "Rep_Acc_WorkCardChronogram", "کاربرگ تعديلات سنواتي"},
        {418, "Rep_Acc_ControlEssenceAccount", "کنترل ماهيت حسابها"},
        {419, "Rep_Acc_DefineValuta", "معرفی ارز"},
        {420, "Rep_Acc_DefineCash", "معرفی صندوق"},
        {421, "Rep_Acc_AccountPerusal6", "مرور حسابها"},
        {422, "Rep_Acc_DefineEmployee", "لسیت کارمندان"},
        {423, "Rep_Acc_ViewDocumentTotal", "نمایش سند کل"},
        {424, "Rep_Acc_AccountPerusalEN4", "مرور حسابها"},
        {425, "Rep_Acc_AccountPerusalEN6", "مرور حسابها"},
        {426, "Rep_Acc_AccountCircuitEN", "گردش حساب"},
        {427, "Rep_Acc_ExportationDocument", "سند حسابداری"},
        {428, "Rep_Acc_StockCash", "موجودی اولیه صندوق"},
        {429, "Rep_Acc_DefineCashier", "صندوقدار"},
        {430, "Rep_Acc_NewAccountPerusal4", "(گروه تفصیلی)مرور حسابها"},
        {431, "Rep_Acc_NewAccountPerusal6", "(گروه تفصیلی)مرور حسابها"},
        {432, "Rep_Acc_NewAccountCircuit", "گردش حساب"},
        {433, "Rep_Acc_6020Circuit", "گردش حساب گزارش 6020"},
        {440, "Rep_Arm_AccountPerusal6", "مرور حسابها شعب"},
        {441, "Rep_Arm_AccountPerusal4", "مرور حسابها شعب"},
        {442, "Rep_Arm_AccountCircuit", "گردش حساب شعب"},
    };
    for (const auto &t : templates)
        pRegisterPrintForm(t.code, QString::fromUtf8(t.formName), QString::fromUtf8(t.caption));
}

namespace {
// The current row's value of a data module list, empty when the list is closed or empty.
QString fCurrent(const DataSet &list, const char *field)
{
    return list.isOpen() && !list.isEmpty() ? list.value(QLatin1String(field)).toString() : QString();
}

// Memo texts, shape colours and under "Fields" memo-to-field bindings, by object name.
void pFillMemos(ReportEngine &report, const QVariantMap &values)
{
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it.key() == QLatin1String("Fields")) {
            const QVariantMap fields = it.value().toMap();
            for (auto f = fields.begin(); f != fields.end(); ++f)
                fReportMemoField(report, f.key(), f.value().toString());
        } else if (it.value().typeId() == QMetaType::QColor) {
            fReportShapeColor(report, it.key(), it.value().value<QColor>());
        } else {
            fReportMemoText(report, it.key(), it.value().toString());
        }
    }
}

} // namespace

void ConfingPrint(ReportEngine &report, int code, const QVariantMap &values)
{
    pMainConfingPrint(report);
    pFillMemos(report, values);
    const bool module = fHasDM_Accountancy();
    switch (code) {
    case 411:
        // Titled by the bank only when the list is of one bank.
        if (const QString bank = values.value(QStringLiteral("Bank")).toString(); !bank.isEmpty())
            fReportMemoText(report, QStringLiteral("Memo_Title"),
                            QStringLiteral("گزارش حسابهاي بانکي(") + bank + u')');
        break;
    case 415:
        if (!module) break;
        for (const auto &[memo, field] : {std::pair{"Memo_DocumentNo", "DocumentNo"},
                                          {"Memo_DocumentDate", "DocumentDate"},
                                          {"Memo_SDate", "StartDate"},
                                          {"Memo_EDate", "EndDate"},
                                          {"Memo_SNo", "StartNo"},
                                          {"Memo_ENo", "EndNo"}})
            fReportMemoText(report, QLatin1String(memo), fCurrent(DM_Accountancy().ADO_DocumentTotal, field));
        break;
    case 416:
    case 442:
    case 426:
    case 432:
    case 433: {
        const QVariantMap fields = fAccountCircuitPrintFields();
        for (auto f = fields.begin(); f != fields.end(); ++f)
            fReportMemoText(report, f.key(), f.value().toString());
        break;
    }
    case 417:
        // The worksheet being printed: its period, row count and path (or its level's title).
        pFillMemos(report,
                   Registry::fCallHook(QStringLiteral("TForm_Acc_WorkCardChronogram.PrintValues")).toMap());
        break;
    case 413:
    case 421:
    case 424:
    case 425:
    case 430:
    case 431:
    case 440:
    case 441:
        // The account review being printed: its period, row count, title and name field.
        pFillMemos(report,
                   Registry::fCallHook(QStringLiteral("TForm_Acc_AccountPerusal.PrintValues")).toMap());
        break;
    case 428:
    case 429:
        fReportMemoText(
            report, QStringLiteral("Memo_Title"),
            QString(code == 428 ? QStringLiteral("موجودی اولیه : ") : QStringLiteral("صندوقدار : ")) +
                (module ? fCurrent(DM_Accountancy().ADO_DefineCash, "NameCash") : QString()));
        break;
    default:
        break;
    }
}

} // namespace TForm_Acc_Main
