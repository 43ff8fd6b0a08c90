#include "Unit_Bud_Module.h"

#include "Unit_Bud_Main.h"
#include "chart/Unit_Acc_Chart.h"
#include "coding/Unit_Bud_CodingForms.h"

#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"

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
