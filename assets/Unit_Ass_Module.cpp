#include "Unit_Ass_Module.h"

#include "activities/Unit_Ass_CapacityEstimation.h"
#include "activities/Unit_Ass_CostCenterProject.h"
#include "activities/Unit_Ass_NotAbsorb.h"
#include "activities/Unit_Ass_TimeSheet.h"
#include "changes/Unit_Ass_ModifyDocument.h"
#include "count/Unit_Ass_AssetVariance.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "depreciation/Unit_Ass_CalculationDep.h"
#include "documents/Unit_Ass_AssetCostPlaque.h"
#include "documents/Unit_Ass_AssetExport.h"
#include "documents/Unit_Ass_AssetImport.h"
#include "documents/Unit_Ass_AssetStab.h"
#include "documents/Unit_Ass_Exploit.h"
#include "documents/Unit_Ass_ModifyPrice.h"
#include "register/Unit_Ass_DefineDepreciation.h"
#include "register/Unit_Ass_DefineEdict.h"
#include "register/Unit_Ass_PlaceAsset.h"
#include "register/Unit_Ass_SpeciesAsset.h"
#include "report/ReportEngine.h"
#include "reports/Unit_Ass_AssetPerusal.h"
#include "reports/Unit_Ass_CardAsset.h"
#include "reports/Unit_Ass_ReportAssetCostPlaque.h"
#include "reports/Unit_Ass_ReportMonth.h"
#include "session/Unit_Main_PrintManagement.h"
#include "vouchers/Unit_Ass_Document.h"
#include <QApplication>
#include <QWidget>

#include <QSqlQuery>

void pAssDefaultValue()
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT LenGEdict, LenDEdict, LenSpecies, LenPlace, LenPlaque, LenSecPlaque, "
                       "StylePlaque, StyleSecPlaque FROM dbo.Fun_Ass_Settings(?)"),
        {Session.CompanyCode});
    if (!q.next()) return;
    Session.AssLenGEdict = q.value(0).toInt();
    Session.AssLenDEdict = q.value(1).toInt();
    Session.AssLenSpecies = q.value(2).toInt();
    Session.AssLenPlace = q.value(3).toInt();
    Session.AssLenPlaque = q.value(4).toInt();
    Session.AssLenSecPlaque = q.value(5).toInt();
    Session.AssStylePlaque = q.value(6).toInt();
    Session.AssStyleSecPlaque = q.value(7).toInt();
}

void pRegisterAssetsModule()
{
    Registry::pRegisterFormClass<TForm_Ass_DefineEdict>("TForm_Ass_DefineEdict");
    Registry::pRegisterFormClass<TForm_Ass_DefineDepreciation>("TForm_Ass_DefineDepreciation");
    Registry::pRegisterFormClass<TForm_Ass_SpeciesAsset>("TForm_Ass_SpeciesAsset");
    Registry::pRegisterFormClass<TForm_Ass_PlaceAsset>("TForm_Ass_PlaceAsset");
    pRegisterAssAcquisitionForms();
    pRegisterAssStabForms();
    pRegisterAssExportForms();
    pRegisterAssModifyPriceForms();
    pRegisterAssPerusalForms();
    pRegisterAssCardForms();
    pRegisterAssCalculationDepForms();
    Registry::pRegisterFormClass<TForm_Ass_CostCenterProject>("TForm_Ass_CostCenterProject");
    Registry::pRegisterFormClass<TForm_Ass_CapacityEstimation>("TForm_Ass_CapacityEstimation");
    Registry::pRegisterFormClass<TForm_Ass_NotAbsorb>("TForm_Ass_NotAbsorb");
    Registry::pRegisterFormClass<TForm_Ass_SelectMonth>("TForm_Ass_SelectMonth");
    Registry::pRegisterFormClass<TForm_Ass_Exploit>("TForm_Ass_Exploit");
    Registry::pRegisterFormClass<TForm_Ass_AssetCostPlaque>("TForm_Ass_AssetCostPlaque");
    Registry::pRegisterFormClass<TForm_Ass_ReportAssetCostPlaque>("TForm_Ass_ReportAssetCostPlaque");
    Registry::pRegisterFormClass<TForm_Ass_AssetVariance>("TForm_Ass_AssetVariance");
    pRegisterAssDocumentForms();
    pRegisterAssModifyForms();
    pRegisterAssReportMonthForms();
    // Only the reports whose templates ship are registered.
    Registry::pRegisterHook(QStringLiteral("TForm_Ass_Main.ConfigPrintTable"), [](const QVariantList &) {
        pRegisterPrintForm(3500, QStringLiteral("Rep_Ass_AssetPerusal"), QStringLiteral("مرور دارايي ثابت"));
        pRegisterPrintForm(3501, QStringLiteral("Rep_Ass_CardAsset"), QStringLiteral("کارت دارایی"));
        pRegisterPrintForm(3502, QStringLiteral("Rep_Ass_ReportMonth"), QStringLiteral("گزارش استهلاک"));
        pRegisterPrintForm(3503, QStringLiteral("Rep_Ass_ReportAssetImport"),
                           QStringLiteral("دریافت دارایی"));
        pRegisterPrintForm(3504, QStringLiteral("Rep_Ass_ReportAssetCostPlaque"),
                           QStringLiteral("گزارش هزینه های پلاک"));
        pRegisterPrintForm(3505, QStringLiteral("Rep_Ass_CircuitAssetCostPlaque"),
                           QStringLiteral("گردش اسناد هزینه های پلاک"));
        return QVariant();
    });
    // The print set-up fills a template's fixed memos: the company and the day, then those the printing
    // window left (its dates, the card's asset); a memo the template lacks is passed over.
    Registry::pRegisterHook(QStringLiteral("TForm_Ass_Main.ConfingPrint"), [](const QVariantList &a) {
        auto *report = a.value(0).value<ReportEngine *>();
        if (!report) return QVariant();
        fReportMemoText(*report, QStringLiteral("Memo_CompanyName"), Session.CompanyTitle);
        fReportMemoText(*report, QStringLiteral("Memo_DayDate"), Session.TodaySolar);
        // The printing window (the open review or card, or the window under the print set-up) keeps its
        // memos in its property "AssPrintMemos".
        for (QWidget *w = QApplication::activeModalWidget(); w; w = w->parentWidget()) {
            const QVariantMap memos = w->property("AssPrintMemos").toMap();
            for (auto m = memos.cbegin(); m != memos.cend(); ++m)
                fReportMemoText(*report, m.key(), m.value().toString());
            if (!memos.isEmpty()) break;
        }
        return QVariant();
    });
    Registry::pRegisterHook(QStringLiteral("TForm_Ass_Main.pDefaultValue"), [](const QVariantList &) {
        if (Session.ModuleFlags.ShowAsset) pAssDefaultValue();
        return QVariant();
    });
}
