#include "costing/Unit_Clr_Costing.h"

#include "costing/Unit_Clr_ConfirmPriceCellar.h"
#include "costing/Unit_Clr_StylePrice.h"
#include "data/Registry.h"

#include <QVariant>

void pRegisterCostingForms()
{
    Registry::pRegisterFormClass<TForm_Clr_StylePrice>("TForm_Clr_StylePrice");
    Registry::pRegisterFormClass<TForm_Clr_ConfirmPriceCellar>("TForm_Clr_ConfirmPriceCellar");
    Registry::pRegisterFormClass<TForm_Clr_ProductPriceCellar>("TForm_Clr_ProductPriceCellar");
    for (const char *name :
         {"TForm_Clr_ConfirmPriceCellar.pManagerForm", "TForm_Clr_ProductPriceCellar.pManagerForm"})
        Registry::pRegisterHook(QLatin1String(name), [](const QVariantList &arguments) {
            if (auto *form =
                    qobject_cast<TForm_Clr_ConfirmPriceCellar *>(arguments.value(0).value<QObject *>()))
                form->pManagerForm(arguments.value(1).toBool());
            return QVariant();
        });
}
