#include "shop/older/Unit_Store_OlderForms.h"

#include "data/Registry.h"
#include "shop/older/defineBasket.h"

void pRegisterStoreOlderForms()
{
    Registry::pRegisterFormClass<TfmdefineBasket>("TfmdefineBasket");
    Registry::pRegisterHook(QStringLiteral("TfmdefineBasket.ShowForm"), [](const QVariantList &) {
        TfmdefineBasket::ShowForm();
        return QVariant();
    });
}
