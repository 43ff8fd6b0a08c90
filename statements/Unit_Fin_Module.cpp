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
}
