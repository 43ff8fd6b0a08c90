#include "Unit_Sal_Module.h"

#include "Unit_DM_Sale.h"
#include "Unit_Sal_Settings.h"
#include "data/Registry.h"
#include "master/Unit_Sal_GroupTree.h"

void pRegisterSalesModule()
{
    Registry::pRegisterHook(QStringLiteral("TForm_Sal_Main.pDefaultValue"), [](const QVariantList &) {
        pReadSalesOptions();
        return QVariant();
    });
    pRegisterSaleHooks();
    pRegisterSalGroupForms();
}
