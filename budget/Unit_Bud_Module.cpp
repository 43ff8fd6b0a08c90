#include "Unit_Bud_Module.h"

#include "Unit_Bud_Main.h"
#include "chart/Unit_Acc_Chart.h"
#include "coding/Unit_Bud_CodingForms.h"
#include "coding/Unit_Bud_FormalBrowser.h"
#include "forecasts/Unit_Bud_BudgetMoeinAccount.h"
#include "forecasts/Unit_Bud_DefineFunds.h"
#include "forecasts/Unit_Bud_DefineMoeinCostcenterAction.h"
#include "forecasts/Unit_Bud_DetailStation.h"
#include "forecasts/Unit_Bud_EstimatCost.h"
#include "forecasts/Unit_Bud_Forecast.h"
#include "forecasts/Unit_Bud_RecoverySalObject.h"
#include "forms/Unit_Application.h"
#include "links/Unit_Bud_Links.h"
#include "reports/Unit_Bud_AccountPerusal.h"
#include "reports/Unit_Bud_CashReport.h"
#include "reports/Unit_Bud_ComparisonReport.h"
#include "reports/Unit_Bud_ReportDynamic.h"
#include "vouchers/Unit_Bud_Document.h"
#include "vouchers/Unit_Bud_Documents.h"
#include "vouchers/Unit_Bud_ExcelToTSZ.h"
#include "vouchers/Unit_Bud_ExportDocuments.h"

#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"

#include <QApplication>

namespace {
struct BudgetBasis : IBudgetBasis
{
    bool fAssetsBasis() override { return Budget().BudgetBase; }
};
} // namespace

void pRegisterBudgetModule()
{
    Registry::pRegisterFormClass<TForm_Bud_DefineGroup>("TForm_Bud_DefineGroup");
    Registry::pRegisterFormClass<TForm_Bud_DefineTotal>("TForm_Bud_DefineTotal");
    Registry::pRegisterFormClass<TForm_Bud_DefineMoein>("TForm_Bud_DefineMoein");
    Registry::pRegisterFormClass<TForm_Bud_DefineFormal>("TForm_Bud_DefineFormal");
    Registry::pRegisterFormClass<TForm_Bud_DefineOther>("TForm_Bud_DefineOther");
    Registry::pRegisterFormClass<TForm_Bud_DefineCredibility>("TForm_Bud_DefineCredibility");
    Registry::pRegisterFormClass<TForm_Bud_DefineProject>("TForm_Bud_DefineProject");
    Registry::pRegisterFormClass<TForm_Bud_DefineCostCenter>("TForm_Bud_DefineCostCenter");
    Registry::pRegisterFormClass<TForm_Bud_DefineValuta>("TForm_Bud_DefineValuta");
    Registry::pRegisterFormClass<TForm_Bud_CodingsTree>("TForm_Bud_CodingsTree");
    Registry::pRegisterFormClass<TForm_Bud_DefinePersona>("TForm_Bud_DefinePersona");
    Registry::pRegisterFormClass<TForm_Bud_DefineCompany>("TForm_Bud_DefineCompany");
    Registry::pRegisterFormClass<TForm_Bud_DefineCellar>("TForm_Bud_DefineCellar");
    Registry::pRegisterFormClass<TForm_Bud_DefineGroupFormal>("TForm_Bud_DefineGroupFormal");
    Registry::pRegisterFormClass<TForm_Bud_SelectFormal>("TForm_Bud_SelectFormal");
    Registry::pRegisterFormClass<TForm_Bud_SetBudAndAcc>("TForm_Bud_SetBudAndAcc");
    Registry::pRegisterFormClass<TForm_Bud_BudgetMoeinAccount>("TForm_Bud_BudgetMoeinAccount");
    Registry::pRegisterFormClass<TForm_Bud_SelectBudgetMoeinObjects>("TForm_Bud_SelectBudgetMoeinObjects");
    Registry::pRegisterFormClass<TForm_Bud_CellarKindMoein>("TForm_Bud_CellarKindMoein");
    Registry::pRegisterFormClass<TForm_Bud_ProjectRelatedObjects>("TForm_Bud_ProjectRelatedObjects");
    Registry::pRegisterFormClass<TForm_Bud_DefineResource>("TForm_Bud_DefineResource");
    Registry::pRegisterFormClass<TForm_Bud_DefineCosts>("TForm_Bud_DefineCosts");
    Registry::pRegisterFormClass<TForm_Bud_DefineShareStock>("TForm_Bud_DefineShareStock");
    Registry::pRegisterFormClass<TForm_Bud_SalObject>("TForm_Bud_SalObject");
    Registry::pRegisterFormClass<TForm_Bud_EstimateShareStock>("TForm_Bud_EstimateShareStock");
    Registry::pRegisterFormClass<TForm_Bud_EstimateResource>("TForm_Bud_EstimateResource");
    Registry::pRegisterFormClass<TForm_Bud_EstimateCosts>("TForm_Bud_EstimateCosts");
    Registry::pRegisterFormClass<TForm_Bud_EstimatCosSalary>("TForm_Bud_EstimatCosSalary");
    Registry::pRegisterFormClass<TForm_Bud_DetailStation>("TForm_Bud_DetailStation");
    Registry::pRegisterFormClass<TForm_Bud_DefineMoeinCostcenterAction>(
        "TForm_Bud_DefineMoeinCostcenterAction");
    Registry::pRegisterFormClass<TForm_Bud_EstimatCostOverhead>("TForm_Bud_EstimatCostOverhead");
    Registry::pRegisterFormClass<TForm_Bud_ProObject>("TForm_Bud_ProObject");
    Registry::pRegisterFormClass<TForm_Bud_BuyObject>("TForm_Bud_BuyObject");
    Registry::pRegisterFormClass<TForm_Bud_RecoverySalObject>("TForm_Bud_RecoverySalObject");
    // The day window's instalment button: the period, the forecast row, the calendar day and the kind.
    Registry::pRegisterHook(
        QStringLiteral("TForm_Bud_RecoverySalObject.SetupForm"), [](const QVariantList &arguments) {
            TForm_Bud_RecoverySalObject form(qApp->activeModalWidget());
            if (form.SetupForm(arguments.value(0).toInt(), arguments.value(1).toInt(),
                               arguments.value(2).toInt(), BudInstalmentKind(arguments.value(3).toInt())))
                fShowFormModal(form);
            return QVariant();
        });
    Registry::pRegisterFormClass<TForm_Bud_DefineDocumentSpecies>("TForm_Bud_DefineDocumentSpecies");
    Registry::pRegisterFormClass<TForm_Bud_Document>("TForm_Bud_Document");
    Registry::pRegisterFormClass<TForm_Bud_ComparisonReport>("TForm_Bud_ComparisonReport");
    Registry::pRegisterFormClass<TForm_Bud_ExportDocumentsToExcel>("TForm_Bud_ExportDocumentsToExcel");
    Registry::pRegisterFormClass<TForm_Bud_ExcelToTSZ>("TForm_Bud_ExcelToTSZ");
    Registry::pRegisterFormClass<TForm_Bud_Documents>("TForm_Bud_Documents");
    Registry::pRegisterFormClass<TForm_Bud_AccountPerusal>("TForm_Bud_AccountPerusal");
    Registry::pRegisterFormClass<TForm_Bud_ReportCompareBudAndAcc>("TForm_Bud_ReportCompareBudAndAcc");
    Registry::pRegisterFormClass<TForm_Bud_ReportCompareYears>("TForm_Bud_ReportCompareYears");
    Registry::pRegisterFormClass<TForm_Bud_CashReport>("TForm_Bud_CashReport");
    Registry::pRegisterFormClass<TForm_Bud_ReportDynamic>("TForm_Bud_ReportDynamic");
    Registry::pRegisterHook(
        QStringLiteral("TForm_Bud_ProjectRelatedObjects.pManageForm"), [](const QVariantList &arguments) {
            if (auto *form =
                    qobject_cast<TForm_Bud_ProjectRelatedObjects *>(arguments.value(0).value<QObject *>()))
                form->pManageForm(arguments.value(1).toInt());
            return QVariant();
        });
    // The picker for modules that do not link the budget (costing's stations): arguments the owner and
    // a map of BudSelectFormalOptions' fields (Kinds a list of numbers); the answer a map of the choice's
    // fields, empty when none was made.
    Registry::pRegisterHook(
        QStringLiteral("TForm_Bud_SelectFormal.pManageForm"), [](const QVariantList &arguments) {
            const QVariantMap given = arguments.value(1).toMap();
            BudSelectFormalOptions options;
            options.tableName = given.value(QStringLiteral("TableName"), options.tableName).toString();
            options.caption = given.value(QStringLiteral("Caption"), options.caption).toString();
            options.codeTitle = given.value(QStringLiteral("CodeTitle"), options.codeTitle).toString();
            options.nameTitle = given.value(QStringLiteral("NameTitle"), options.nameTitle).toString();
            for (const QVariant &kind : given.value(QStringLiteral("Kinds")).toList())
                options.kinds << kind.toInt();
            options.groupedOnly = given.value(QStringLiteral("GroupedOnly")).toBool();
            options.multiSelect = given.value(QStringLiteral("MultiSelect")).toBool();
            const BudFormalChoice choice =
                fBudSelectFormal(qobject_cast<QWidget *>(arguments.value(0).value<QObject *>()), options);
            if (choice.CodeFormal.isEmpty()) return QVariant(QVariantMap());
            return QVariant(QVariantMap{{QStringLiteral("CodeFormal"), choice.CodeFormal},
                                        {QStringLiteral("NameFormal"), choice.NameFormal},
                                        {QStringLiteral("NameRouter"), choice.NameRouter},
                                        {QStringLiteral("RNFormal"), choice.RNFormal},
                                        {QStringLiteral("RNGroupFormal"), choice.RNGroupFormal},
                                        {QStringLiteral("StateFormal"), choice.StateFormal}});
        });
    pRegisterManagerHook<TForm_Bud_DefineTotal>("TForm_Bud_DefineTotal");
    pRegisterManagerHook<TForm_Bud_DefineMoein>("TForm_Bud_DefineMoein");
    static BudgetBasis basis;
    Registry::pRegisterService<IBudgetBasis>(&basis);
    Registry::pRegisterHook(QStringLiteral("TForm_Bud_Main.pDefaultValue"), [](const QVariantList &) {
        pBudDefaultValue();
        return QVariant();
    });
    // The menu reads the basis at log-in; the basis is read again here, since the defaults run only
    // while the module is switched on.
    Registry::pRegisterHook(QStringLiteral("TForm_Bud_Main.pMenuProcess"), [](const QVariantList &) {
        pBudDefaultValue();
        return QVariant();
    });
    Registry::pRegisterHook(QStringLiteral("TForm_Bud_Main.pActiveBudget"),
                            [](const QVariantList &arguments) {
                                pActiveBudget(arguments.value(0).toString());
                                return QVariant();
                            });
    Registry::pRegisterHook(QStringLiteral("TForm_Bud_Main.pImportFromAcc"),
                            [](const QVariantList &arguments) {
                                return QVariant(fImportFromAcc(arguments.value(0).toString()));
                            });
}
