#include "Unit_Car_Module.h"

#include "basics/Unit_Car_Accessories.h"
#include "basics/Unit_Car_ReferReason.h"
#include "invoices/Unit_Car_Factor.h"
#include "reception/Unit_Car_AcceptingOperation.h"
#include "reports/Unit_Car_ReportPivot.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "report/ReportEngine.h"
#include "session/Unit_Main_PrintManagement.h"

namespace {
constexpr int ReceptionPrintCode = 3470;
constexpr int InvoicePrintCode = 3471;
} // namespace

void pRegisterCarsModule()
{
    Registry::pRegisterFormClass<TForm_Car_ReferReason>("TForm_Car_ReferReason");
    Registry::pRegisterFormClass<TForm_Car_Accessories>("TForm_Car_Accessories");
    Registry::pRegisterFormClass<TForm_Car_AcceptingOperation>("TForm_Car_AcceptingOperation");
    Registry::pRegisterFormClass<TForm_Car_Factor>("TForm_Car_Factor");
    Registry::pRegisterFormClass<TForm_Car_ReportPivot>("TForm_Car_ReportPivot");
    // The workshop's prints, among the sales prints: its invoices are sale documents.
    Registry::pRegisterHook(QStringLiteral("TForm_Sal_Main.ConfigPrintTable"), [](const QVariantList &) {
        pRegisterPrintForm(ReceptionPrintCode, QStringLiteral("Rep_Car_AcceptOpreation"),
                           QStringLiteral("پذیرش خودرو"));
        pRegisterPrintForm(InvoicePrintCode, QStringLiteral("Rep_Car_BaseFactor"),
                           QStringLiteral("فاکتور خودرو"));
        return QVariant();
    });
    Registry::pRegisterHook(QStringLiteral("TForm_Sal_Main.ConfingPrint"), [](const QVariantList &a) {
        const int code = a.value(1).toInt();
        auto *report = a.value(0).value<ReportEngine *>();
        if (!report || (code != ReceptionPrintCode && code != InvoicePrintCode)) return QVariant();
        fReportMemoText(*report, QStringLiteral("Memo_CompanyName"), Session.CompanyTitle);
        fReportMemoText(*report, QStringLiteral("Memo_DayDate"), Session.TodaySolar);
        return QVariant();
    });
}
