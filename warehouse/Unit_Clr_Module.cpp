#include "Unit_Clr_Module.h"
#include "Unit_Clr_Settings.h"

#include "Unit_Clr_Functions.h"
#include "Unit_DM_Cellar.h"
#include "costing/Unit_Clr_Costing.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "documents/Unit_Clr_SetupDocuments.h"
#include "documents/Unit_Clr_TableDocuments.h"
#include "exchange/Unit_Clr_ExchangeForms.h"
#include "forms/Unit_MultiList.h"
#include "formulas/Unit_Clr_DefineAutoDoc.h"
#include "items/Unit_Clr_DefineCellarKind.h"
#include "items/Unit_Clr_Items.h"
#include "posting/Unit_Clr_AccountMaps.h"
#include "posting/Unit_Clr_Accounting.h"
#include "report/ReportEngine.h"
#include "reports/Unit_Clr_Reports.h"
#include "requests/Unit_Clr_ImportRqstObject.h"
#include "requests/Unit_Clr_OrderBuy.h"
#include "requests/Unit_Clr_RqstForSale.h"
#include "requests/Unit_Clr_RqstObject.h"
#include "session/Unit_Main_PrintManagement.h"
#include "session/Unit_Main_PrintSetup.h"
#include "specials/Unit_Clr_SpecialForms.h"
#include "stocktaking/Unit_Clr_StockTaking.h"
#include "weighbridge/Unit_Clr_Weighbridge.h"

#include <QVariant>

WarehouseSettings ClrSession;

void pWarehouseConfigPrintTable()
{
    static const struct
    {
        int code;
        const char *formName;
        const char *caption;
    } templates[] = {
        {1000, "Rep_Clr_DefineCellar", "معرفي انبار"},
        {1002, "Rep_Clr_DefineCellarKind", "معرفي انواع موجودی"},
        {1003, "Rep_Clr_ObjectClass", "طبقه بندي کالا و تخصيص حسابها"},
        {1004, "Rep_Clr_DefineScruple", "معرفي واحد سنجش"},
        {1005, "Rep_Clr_DefineObjectProperty", "معرفي ويژگيهاي کالا"},
        {1006, "Rep_Clr_PhysicalPlaceObject", "محل فيزيکي کالا"},
        {1007, "Rep_Clr_DefineGroupObject", "گروه بندي کالاها"},
        {1008, "Rep_Clr_DefineSpecial", "تعریف ويژگي ها"},
        {1011, "Rep_Clr_StylePrice", "لیست روش قیمت گذاری کالا"},
        {1018, "Rep_Clr_QualityDocuments", "کنترل و بازرسی"},
        {1019, "Rep_Clr_InfoCarry", "مشخصات حمل"},
        {1020, "Rep_Clr_RqstObject", "درخواست کالا"},
        {1021, "Rep_Clr_OKRqstObject", "تاییددرخواست کالا"},
        {1022, "Rep_Clr_ListRqstObject", "لیست درخواست کالا"},
        {1023, "Rep_Clr_RqstBuy", "درخواست خرید"},
        {1024, "Rep_Clr_ConfRqstBuy", "تایید درخواست خرید"},
        {1025, "Rep_Clr_OrderBuy", "سفارش خرید"},
        {1026, "Rep_Clr_ConfOrderBuy", "تایید سفارش خرید"},
        {1030, "Rep_Clr_StandardRate", "نرخ استاندارد و واقعی"},
        {1034, "Rep_Clr_PriceDocuments", "اسناد ریالی انبار"},
        {1035, "Rep_Clr_ConfValue", "لیست اسناد تعدادی"},
        {1036, "Rep_Clr_ConfPrice", "لیست اسناد ریالی"},
        {1037, "Rep_Clr_ListDocuments", "لیست اسناد انبار"},
        {1038, "Rep_Clr_CountObject", "شمارش انبارگردانی"},
        {1039, "Rep_Clr_CountFull", "مغايرت شمارش نهايي و موجودي"},
        {1040, "Rep_Clr_CountStockOne", "مغابرت شمارش اول و موجودی"},
        {1041, "Rep_Clr_CountStockTwo", "مغابرت شمارش دوم و موجودی"},
        {1042, "Rep_Clr_CountStockThree", "مغابرت شمارش سوم و موجودی"},
        {1043, "Rep_Clr_CountOneTwo", "مغايرت شمارش اول و دوم"},
        {1044, "Rep_Clr_CountOneThree", "مغايرت شمارش اول و سوم"},
        {1045, "Rep_Clr_CountTwoThree", "مغايرت شمارش دوم و سوم"},
        {1046, "Rep_Clr_FormulaObject", "فرمول کالا"},
        {1047, "Rep_Clr_DefineMasterSemi", "تعريف اجزاي محصولات سرگروه"},
        {1500, "Rep_Clr_CellarWeight", "چاپ اسناد توزين"},
        {1501, "Rep_Clr_CellarWeightBase", "چاپ اسناد مبنا"},
        {1502, "Rep_Clr_InternalTransit", "پروانه ترانزیت داخلی"},
    };
    for (const auto &t : templates)
        pRegisterPrintForm(t.code, QString::fromUtf8(t.formName), QString::fromUtf8(t.caption));
    pRegisterWarehouseReportPrints();
    pRegisterPostingPrints();
}

namespace {
void pWarehouseConfingPrint(ReportEngine &report)
{
    // The windows' own figures reach their templates as fields of the printed rows.
    pMainConfingPrint(report);
    fReportMemoText(report, QStringLiteral("Memo_CompanyName2"), Session.CompanyTitle);
    fReportMemoText(report, QStringLiteral("Memo_DayDate2"), Session.TodaySolar);
}
} // namespace

void pRegisterWarehouseModule()
{
    Registry::pRegisterHook(QStringLiteral("TForm_Clr_Main.pDefaultValue"), [](const QVariantList &) {
        pReadWarehouseOptions();
        return QVariant();
    });
    Registry::pRegisterHook(QStringLiteral("TForm_Clr_Main.ConfigPrintTable"), [](const QVariantList &) {
        pWarehouseConfigPrintTable();
        return QVariant();
    });
    Registry::pRegisterHook(QStringLiteral("TForm_Clr_Main.ConfingPrint"), [](const QVariantList &arguments) {
        if (auto *report = arguments.value(0).value<ReportEngine *>()) pWarehouseConfingPrint(*report);
        return QVariant();
    });
    pRegisterCellarHooks();
    TForm_MultiList::pRegisterEmptyReason(QStringLiteral("Tbl_Clr_DefineCellar"), fCellarsEmptyReason);
    pRegisterItemForms();
    pRegisterClrExchangeForms();
    pRegisterSpecialForms();
    pRegisterStockTakingForms();
    pRegisterKindChooser();
    pRegisterSetupDocuments();
    pRegisterRqstObjectForm();
    pRegisterOrderBuyForm();
    pRegisterImportRqstObjectForm();
    pRegisterRqstForSale();
    pRegisterCostingForms();
    pRegisterPostingForms();
    pRegisterWeighbridgeForms();
    pRegisterFormulaForms();
    pRegisterWarehouseReports();
}
