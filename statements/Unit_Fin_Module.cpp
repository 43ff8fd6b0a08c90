#include "Unit_Fin_Module.h"

#include "designer/Unit_Fin_6020Report.h"
#include "designer/Unit_Fin_Collection.h"
#include "designer/Unit_Fin_ComponentProperty.h"
#include "designer/Unit_Fin_DesignER.h"
#include "designer/Unit_Fin_Financial.h"
#include "designer/Unit_Fin_GuidMAP.h"
#include "designer/Unit_Fin_Reports.h"
#include "designer/Unit_Fin_SearchMoeinFormal.h"
#include "holding/Unit_Fin_HoldingModule.h"

#include "data/Registry.h"
#include "session/Unit_Main_PrintManagement.h"

void pRegisterStatementsModule()
{
    pRegisterHoldingWindows();
    Registry::pRegisterFormClass<TForm_Fin_Reports>("TForm_Fin_Reports");
    Registry::pRegisterFormClass<TForm_Fin_Reports_IU>("TForm_Fin_Reports_IU");
    Registry::pRegisterFormClass<TForm_Fin_Financial>("TForm_Fin_Financial");
    Registry::pRegisterFormClass<TForm_Fin_Pages_IU>("TForm_Fin_Pages_IU");
    Registry::pRegisterFormClass<TForm_Fin_GuidMAP>("TForm_Fin_GuidMAP");
    Registry::pRegisterFormClass<TForm_Fin_FiscalYear_Company>("TForm_Fin_FiscalYear_Company");
    Registry::pRegisterFormClass<TForm_Fin_Collection>("TForm_Fin_Collection");
    Registry::pRegisterFormClass<TForm_Fin_6020Report>("TForm_Fin_6020Report");
    Registry::pRegisterFormClass<TForm_Fin_SearchMoeinFormal>("TForm_Fin_SearchMoeinFormal");
    Registry::pRegisterForm(QStringLiteral("TForm_Fin_DesignER"), [](QWidget *owner) {
        auto *form = new TForm_Fin_DesignER(0, false, owner);
        return RegisteredForm{form, form->windowTitle()};
    });
    Registry::pRegisterForm(QStringLiteral("TForm_Fin_ComponentProperty"), [](QWidget *owner) {
        TComponentData box;
        box._ClassName = QStringLiteral("THPanel");
        auto *form = new TForm_Fin_ComponentProperty(box, owner);
        return RegisteredForm{form, form->windowTitle()};
    });
    Registry::pRegisterHook(QStringLiteral("TForm_Fin_DesignER.ShowForm"), [](const QVariantList &args) {
        TForm_Fin_DesignER::ShowForm(args.value(0).toInt(), args.value(1).toBool());
        return QVariant();
    });
    Registry::pRegisterHook(QStringLiteral("TForm_Fin_Reports.ShowForm"), [](const QVariantList &) {
        TForm_Fin_Reports::ShowForm();
        return QVariant();
    });
    // The holding's prints whose templates ship, so that print management offers their templates. A
    // statement page and a booklet print their own layout, built from the page.
    Registry::pRegisterHook(QStringLiteral("TForm_Fin_Main.ConfigPrintTable"), [](const QVariantList &) {
        static const struct
        {
            int code;
            const char *formName;
            const char *caption;
        } templates[] = {
            {4700, "Rep_Fin_ReportTemplate", "ساختار صورت مالي"},
            {4701, "Rep_Fin_CompanyReport", "صورت مالی شرکت"},
            {4702, "Rep_Fin_RatioReport", "گزارش نسبتهای مالی"},
            {4703, "Rep_Fin_FullAllowanceMember", "گزارش سهامداران"},
            {4704, "Rep_Fin_AllowanceMember", "وضعيت سهم بري شرکتهاي سهام دار"},
            {4705, "Fin_ShareHolderCompanies", "شرکتهای سهامدار"},
            {4706, "Rep_Fin_CompanyGroups", "عضويت شرکتها در گروه"},
            {4707, "Rep_Fin_Inspectors", "گزارش حسابرس و بازرس قانونی"},
            {4708, "Rep_Cos_ReportCalculationFee", "گزارش مدیریت وجوه نقد"},
        };
        for (const auto &t : templates)
            pRegisterPrintForm(t.code, QString::fromUtf8(t.formName), QString::fromUtf8(t.caption));
        return QVariant();
    });
}
