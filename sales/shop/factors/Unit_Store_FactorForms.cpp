#include "shop/factors/Unit_Store_FactorForms.h"

#include "data/Registry.h"
#include "shop/factors/Unit_Sal_StoreDetailBelong.h"
#include "shop/factors/Unit_Sal_StoreDetailQtyBelong.h"
#include "shop/factors/Unit_Store_DecBelong.h"

void pRegisterStoreFactorForms()
{
    Registry::pRegisterFormClass<TForm_Sal_StoreDetailBelong>("TForm_Sal_StoreDetailBelong");
    Registry::pRegisterFormClass<TForm_Store_DecBelong>("TForm_Store_DecBelong");
    Registry::pRegisterHook(
        QStringLiteral("TForm_Sal_StoreDetailQtyBelong.ShowForm"), [](const QVariantList &arguments) {
            return QVariant(TForm_Sal_StoreDetailQtyBelong::ShowForm(arguments.value(0).toInt()));
        });
    Registry::pRegisterFormClass<TForm_Sal_StoreDetailQtyBelong>("TForm_Sal_StoreDetailQtyBelong");
    Registry::pRegisterHook(
        QStringLiteral("TForm_Sal_StoreDetailBelong.ShowForm"), [](const QVariantList &arguments) {
            return QVariant(TForm_Sal_StoreDetailBelong::ShowForm(arguments.value(0).toInt()));
        });
    Registry::pRegisterHook(QStringLiteral("TForm_Store_DecBelong.ShowForm"),
                            [](const QVariantList &arguments) {
                                return QVariant(TForm_Store_DecBelong::ShowForm(arguments.value(0).toInt()));
                            });
}
