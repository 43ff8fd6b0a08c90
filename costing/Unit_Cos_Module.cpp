#include "Unit_Cos_Module.h"

#include "allocation/Unit_Cos_CostSharingStation.h"
#include "allocation/Unit_Cos_DepartmentSharing.h"
#include "allocation/Unit_Cos_ProductSharing.h"
#include "basedata/Unit_Acc_DefineTypeMoein.h"
#include "basedata/Unit_Cos_Calender.h"
#include "basedata/Unit_Cos_DefineMoeinCostcenterAction.h"
#include "basedata/Unit_Cos_EstimatCosSalary.h"
#include "basedata/Unit_Cos_EstimatCostOverhead.h"
#include "basedata/Unit_Cos_Portion.h"
#include "basedata/Unit_Cos_ValuePortion.h"
#include "common/Unit_Cos_Function.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "ledger/Unit_Acc_CostPortion.h"
#include "ledger/Unit_Acc_CostSharing.h"
#include "ledger/Unit_Acc_DefineActionMoein.h"
#include "ledger/Unit_Acc_Portion.h"
#include "material/Unit_Cos_Material.h"
#include "product/Unit_Cos_CostRateBeginning.h"
#include "product/Unit_Cos_ProductInStation.h"
#include "product/Unit_Cos_ProjectInStation.h"
#include "product/Unit_Cos_SetRateCostInCellar.h"
#include "product/Unit_Cos_SetRateCostInCellarData.h"
#include "rates/Unit_Cos_OverheadAbsorptionRateOfProductionUnit.h"
#include "rates/Unit_Cos_ReportCalculationFee.h"
#include "rates/Unit_Cos_ReportRealInformation.h"
#include "rates/Unit_Cos_StandardRateOfOneProduct.h"
#include "rates/Unit_Cos_StandardRateOfOneProject.h"
#include "session/Unit_Main_PrintManagement.h"
#include "standard/Unit_Cos_DeterminCostObjOfPro.h"
#include "standard/Unit_Cos_DeterminStandardFee.h"

#include <QWidget>

void pRegisterCostingModule()
{
    pRegisterCostingMaterial();
    Registry::pRegisterFormClass<TForm_Cos_Portion>("TForm_Cos_Portion");
    Registry::pRegisterFormClass<TForm_Cos_ValuePortion>("TForm_Cos_ValuePortion");
    Registry::pRegisterFormClass<TForm_Acc_DefineTypeMoein>("TForm_Acc_DefineTypeMoein");
    Registry::pRegisterFormClass<TForm_Cos_DefineMoeinCostcenterAction>(
        "TForm_Cos_DefineMoeinCostcenterAction");
    Registry::pRegisterFormClass<TForm_Cos_Calender>("TForm_Cos_Calender");
    Registry::pRegisterFormClass<TForm_Acc_Portion>("TForm_Acc_Portion");
    Registry::pRegisterFormClass<TForm_Acc_DefineActionMoein>("TForm_Acc_DefineActionMoein");
    Registry::pRegisterFormClass<TForm_Acc_CostPortion>("TForm_Acc_CostPortion");
    Registry::pRegisterFormClass<TForm_Acc_CostSharing>("TForm_Acc_CostSharing");
    Registry::pRegisterFormClass<TForm_Cos_EstimatCostOverhead>("TForm_Cos_EstimatCostOverhead");
    Registry::pRegisterFormClass<TForm_Cos_EstimatCosSalary>("TForm_Cos_EstimatCosSalary");
    Registry::pRegisterHook(
        QStringLiteral("TForm_Cos_EstimatCosSalary.pManagerForm"), [](const QVariantList &a) {
            if (auto *form = qobject_cast<TForm_Cos_EstimatCosSalary *>(a.value(0).value<QObject *>()))
                form->pManagerForm(a.value(1).toBool());
            return QVariant();
        });
    Registry::pRegisterFormClass<TForm_Cos_CostRateBeginning>("TForm_Cos_CostRateBeginning");
    Registry::pRegisterFormClass<TForm_Cos_ProductInStation>("TForm_Cos_ProductInStation");
    Registry::pRegisterFormClass<TForm_Cos_ProjectInStation>("TForm_Cos_ProjectInStation");
    Registry::pRegisterFormClass<TForm_Cos_DeterminStandardFee>("TForm_Cos_DeterminStandardFee");
    Registry::pRegisterFormClass<TForm_Cos_DeterminCostObjOfPro>("TForm_Cos_DeterminCostObjOfPro");
    Registry::pRegisterHook(
        QStringLiteral("TForm_Cos_ProductInStation.pManagerForm"), [](const QVariantList &a) {
            if (auto *form = qobject_cast<TForm_Cos_ProductInStation *>(a.value(0).value<QObject *>()))
                form->pManagerForm(a.value(1).toInt(), a.value(2).toInt(), a.value(3).toBool());
            return QVariant();
        });
    Registry::pRegisterFormClass<TForm_Cos_CostSharingStation>("TForm_Cos_CostSharingStation");
    Registry::pRegisterHook(
        QStringLiteral("TForm_Cos_CostSharingStation.pManageForm"), [](const QVariantList &a) {
            if (auto *form = qobject_cast<TForm_Cos_CostSharingStation *>(a.value(0).value<QObject *>()))
                form->pManageForm(a.value(1).toBool());
            return QVariant();
        });
    Registry::pRegisterFormClass<TForm_Cos_CostPortion>("TForm_Cos_CostPortion");
    Registry::pRegisterFormClass<TForm_Cos_CostSharingProject>("TForm_Cos_CostSharingProject");
    Registry::pRegisterFormClass<TForm_Cos_CostSharingProduct>("TForm_Cos_CostSharingProduct");
    Registry::pRegisterFormClass<TForm_Cos_ProjectsCostSharing>("TForm_Cos_ProjectsCostSharing");
    Registry::pRegisterHook(
        QStringLiteral("TForm_Cos_ProjectsCostSharing.pManageForm"), [](const QVariantList &a) {
            if (auto *form = qobject_cast<TForm_Cos_ProjectsCostSharing *>(a.value(0).value<QObject *>()))
                form->pManageForm(a.value(1).toInt(), a.value(2).toBool());
            return QVariant();
        });
    Registry::pRegisterHook(QStringLiteral("TForm_Cos_ValuePortion.pManageForm"), [](const QVariantList &a) {
        if (auto *form = qobject_cast<TForm_Cos_ValuePortion *>(a.value(0).value<QObject *>()))
            form->pManageForm(a.value(1).toBool());
        return QVariant();
    });
    Registry::pRegisterHook(QStringLiteral("TForm_Cos_Calender.pShowPeriod"), [](const QVariantList &a) {
        pShowPeriodCalendar(qobject_cast<QWidget *>(a.value(0).value<QObject *>()), a.value(1).toInt());
        return QVariant();
    });
    Registry::pRegisterHook(QStringLiteral("TForm_Cos_SetRateCostInCellar.pShow"), [](const QVariantList &a) {
        if (fAccessDenied(QStringLiteral("انتقال نرخ از سيستم بهاي تمام شده"), RightTransferCellarRate))
            return QVariant();
        TForm_Cos_SetRateCostInCellar form(qobject_cast<QWidget *>(a.value(0).value<QObject *>()));
        form.vStandardRate = a.value(1).toBool();
        form.exec();
        return QVariant();
    });
    Registry::pRegisterHook(
        QStringLiteral("TForm_Cos_SetRateCostInCellar.pCalcFactors"), [](const QVariantList &a) {
            return QVariant(
                TForm_Cos_SetRateCostInCellar::fCalcFactors(a.value(1).toInt(), a.value(2).toList()));
        });
    Registry::pRegisterFormClass<TForm_Cos_StandardRateOfOneProduct>("TForm_Cos_StandardRateOfOneProduct");
    Registry::pRegisterHook(
        QStringLiteral("TForm_Cos_StandardRateOfOneProduct.pManageForm"), [](const QVariantList &a) {
            if (auto *form =
                    qobject_cast<TForm_Cos_StandardRateOfOneProduct *>(a.value(0).value<QObject *>()))
                form->pManageForm(a.value(1).toInt(), a.value(2).toBool());
            return QVariant();
        });
    Registry::pRegisterFormClass<TForm_Cos_StandardRateOfOnePrject>("TForm_Cos_StandardRateOfOnePrject");
    Registry::pRegisterHook(
        QStringLiteral("TForm_Cos_StandardRateOfOnePrject.pManageForm"), [](const QVariantList &a) {
            if (auto *form = qobject_cast<TForm_Cos_StandardRateOfOnePrject *>(a.value(0).value<QObject *>()))
                form->pManageForm(a.value(1).toInt(), a.value(2).toBool());
            return QVariant();
        });
    Registry::pRegisterFormClass<TForm_Cos_OverheadAbsorptionRateOfProductionUnit>(
        "TForm_Cos_OverheadAbsorptionRateOfProductionUnit");
    Registry::pRegisterHook(QStringLiteral("TForm_Cos_OverheadAbsorptionRateOfProductionUnit.pManageForm"),
                            [](const QVariantList &a) {
                                if (auto *form =
                                        qobject_cast<TForm_Cos_OverheadAbsorptionRateOfProductionUnit *>(
                                            a.value(0).value<QObject *>()))
                                    form->pManageForm(a.value(1).toBool());
                                return QVariant();
                            });
    Registry::pRegisterFormClass<TForm_Cos_ReportCalculationFee>("TForm_Cos_ReportCalculationFee");
    Registry::pRegisterFormClass<TForm_Cos_ReportCalculationCost>("TForm_Cos_ReportCalculationCost");
    Registry::pRegisterFormClass<TForm_Cos_ReportRealInformation>("TForm_Cos_ReportRealInformation");
    // The cost reports' templates, each laid out for its own rows.
    Registry::pRegisterHook(QStringLiteral("TForm_Cos_Main.ConfigPrintTable"), [](const QVariantList &) {
        pRegisterPrintForm(CosPrintCode::RateReport, QStringLiteral("Rep_Cos_ReportCalculation"),
                           QStringLiteral("گزارش نرخ بهاء تمام شده محصولات"));
        pRegisterPrintForm(CosPrintCode::TotalCostReport, QStringLiteral("Rep_Cos_ReportCalculationCost"),
                           QStringLiteral("گزارش بهاء تمام شده تولید"));
        pRegisterPrintForm(CosPrintCode::ComparisonReport, QStringLiteral("Rep_Cos_ReportRealInformation"),
                           QStringLiteral("گزارش مقایسه اطلاعات استاندارد و واقعی"));
        return QVariant();
    });
    Registry::pRegisterHook(QStringLiteral("TForm_Cos_Main.fMethodInUse"), [](const QVariantList &a) {
        return QVariant(fSqlValue(QStringLiteral("SELECT dbo.Fun_Cos_MethodInUse(?, ?, ?)::integer"),
                                  {Session.CompanyCode, a.value(0).toInt(), a.value(1).toInt()}) ==
                        QLatin1String("1"));
    });
}
