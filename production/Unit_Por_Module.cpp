#include "Unit_Por_Module.h"

#include "dailyreports/Unit_Por_DailyReport.h"
#include "dailyreports/Unit_Por_ReportBases.h"
#include "lines/Unit_Por_DefineMachine.h"
#include "lines/Unit_Por_ProductLineDefinition.h"
#include "orders/Unit_Por_OrdersService.h"
#include "orders/Unit_Por_ProductionRequest.h"
#include "orders/Unit_Por_SumConSumption.h"
#include "process/Unit_Por_ActivityStandard.h"
#include "trees/Unit_Por_ObjectTree.h"
#include "trees/Unit_Por_ProductTree.h"

#include "data/Registry.h"
#include "session/Unit_Main_PrintManagement.h"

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
    Registry::pRegisterHook(QStringLiteral("TForm_Por_Main.ConfigPrintTable"), [](const QVariantList &) {
        pRegisterPrintForm(4100, QStringLiteral("Rep_Por_ProductionActivity"),
                           QStringLiteral("فرایند تولید"));
        pRegisterPrintForm(4101, QStringLiteral("Rep_Por_ProductLineDefinition"),
                           QStringLiteral("خطوط تولید"));
        return QVariant();
    });
    // The warehouse reads the orders and trees through the registry, and offers the orders' status window
    // once they are there.
    static TPor_OrdersService orders;
    Registry::pRegisterService<IProductionOrders>(&orders);
    Registry::fCallHook(QStringLiteral("TForm_Clr_RemindOFProduct.pOffer"));
    pRegisterReportBases();
}
