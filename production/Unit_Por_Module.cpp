#include "Unit_Por_Module.h"

#include "dailyreports/Unit_Por_DailyReport.h"
#include "dailyreports/Unit_Por_MacroReports.h"
#include "dailyreports/Unit_Por_ReportBases.h"
#include "lines/Unit_Por_DefineMachine.h"
#include "lines/Unit_Por_ProductLineDefinition.h"
#include "orders/Unit_Por_OrdersService.h"
#include "orders/Unit_Por_ProductionRequest.h"
#include "orders/Unit_Por_SumConSumption.h"
#include "process/Unit_Por_ActivityStandard.h"
#include "reports/Unit_Por_Reports.h"
#include "trees/Unit_Por_ObjectTree.h"
#include "trees/Unit_Por_ProductTree.h"

#include "data/Registry.h"
#include "session/Unit_Main_PrintManagement.h"

#include <QWidget>

void pRegisterProductionModule()
{
    Registry::pRegisterFormClass<TForm_Por_DefineMachine>("TForm_Por_DefineMachine");
    Registry::pRegisterFormClass<TForm_Por_ProductLineDefinition>("TForm_Por_ProductLineDefinition");
    Registry::pRegisterFormClass<TForm_Por_ActivityStandard>("TForm_Por_ActivityStandard");
    Registry::pRegisterFormClass<TForm_Por_ProductTree>("TForm_Por_ProductTree");
    Registry::pRegisterFormClass<TForm_Por_ObjectTree>("TForm_Por_ObjectTree");
    Registry::pRegisterFormClass<TForm_Por_ProductionRequest>("TForm_Por_ProductionRequest");
    Registry::pRegisterFormClass<TForm_Por_SumConSumption>("TForm_Por_SumConSumption");
    Registry::pRegisterFormClass<TForm_Por_DailyReport>("TForm_Por_DailyReport");
    Registry::pRegisterFormClass<TForm_Por_DailyReportProject>("TForm_Por_DailyReportProject");
    Registry::pRegisterFormClass<TForm_Por_ReportStatusDailyReport>("TForm_Por_ReportStatusDailyReport");
    Registry::pRegisterFormClass<TForm_Por_ReportFunctionCalculation>("TForm_Por_ReportFunctionCalculation");
    // The completed production report is costing's material turnover of a station and period
    // (dbo.Fun_Cos_Circuit), offered under production's menu with its own caption.
    if (Registry::fHasForm(QStringLiteral("TForm_Cos_Circuit")))
        Registry::pRegisterForm(QStringLiteral("TForm_Por_ReportProduction"), [](QWidget *owner) {
            RegisteredForm made = Registry::fCreateForm(QStringLiteral("TForm_Cos_Circuit"), owner);
            if (made.form) {
                made.form->setObjectName(QStringLiteral("Form_Por_ReportProduction"));
                made.caption = QStringLiteral("گزارش تولیدات انجام شده");
                made.form->setWindowTitle(made.caption);
            }
            return made;
        });
    Registry::pRegisterHook(QStringLiteral("TForm_Por_Main.ConfigPrintTable"), [](const QVariantList &) {
        pRegisterPrintForm(4100, QStringLiteral("Rep_Por_ProductionActivity"),
                           QStringLiteral("فرایند تولید"));
        pRegisterPrintForm(4101, QStringLiteral("Rep_Por_ProductLineDefinition"),
                           QStringLiteral("خطوط تولید"));
        pRegisterPrintForm(4102, QStringLiteral("Rep_Por_ReportFunctionCalculation"),
                           QStringLiteral("گزارش کارکرد پرسنل"));
        pRegisterPrintForm(4103, QStringLiteral("Rep_Por_ReportStatusDailyReport"),
                           QStringLiteral("گزارشات وضعیت گزارش کارها"));
        return QVariant();
    });
    // The warehouse reads the orders and trees through the registry, and offers the orders' status window
    // once they are there.
    static TPor_OrdersService orders;
    Registry::pRegisterService<IProductionOrders>(&orders);
    Registry::fCallHook(QStringLiteral("TForm_Clr_RemindOFProduct.pOffer"));
    pRegisterReportBases();
    pRegisterPorMacroReports();
}
