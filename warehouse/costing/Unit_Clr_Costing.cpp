#include "costing/Unit_Clr_Costing.h"

#include "costing/Unit_Clr_ConfirmPriceCellar.h"
#include "costing/Unit_Clr_CostRate.h"
#include "costing/Unit_Clr_ObjectBuyDeclaration.h"
#include "costing/Unit_Clr_Price.h"
#include "costing/Unit_Clr_StandardPeriod.h"
#include "costing/Unit_Clr_StandardRate.h"
#include "costing/Unit_Clr_StylePrice.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QVariant>

void pRegisterCostingForms()
{
    Registry::pRegisterFormClass<TForm_Clr_StylePrice>("TForm_Clr_StylePrice");
    Registry::pRegisterFormClass<TForm_Clr_StandardPeriod>("TForm_Clr_StandardPeriod");
    Registry::pRegisterFormClass<TForm_Clr_ObjectBuyDeclaration>("TForm_Clr_ObjectBuyDeclaration");
    Registry::pRegisterFormClass<TForm_Clr_StandardRate>("TForm_Clr_StandardRate");
    Registry::pRegisterFormClass<TForm_Clr_ActualRate>("TForm_Clr_ActualRate");
    Registry::pRegisterFormClass<TForm_Clr_RealRate>("TForm_Clr_RealRate");
    Registry::pRegisterFormClass<TForm_Clr_ConfirmPriceCellar>("TForm_Clr_ConfirmPriceCellar");
    Registry::pRegisterFormClass<TForm_Clr_ProductPriceCellar>("TForm_Clr_ProductPriceCellar");
    Registry::pRegisterFormClass<TForm_Clr_ConfirmValue>("TForm_Clr_ConfirmValue");
    // The pricing action of the document window: the hand prices of the document's rows, or the card values
    // of a document priced automatically.
    Registry::pRegisterHook(
        QStringLiteral("TForm_Clr_Price.pShowDocument"), [](const QVariantList &arguments) {
            auto *owner = qobject_cast<QWidget *>(arguments.value(0).value<QObject *>());
            const int head = arguments.value(1).toInt();
            const int row = arguments.value(2).toInt();
            if (fSqlValue(QStringLiteral("SELECT coalesce(AutoPrice, 0) FROM Tbl_Clr_HeadDocument WHERE "
                                         "Company = ? AND RecNo = ?"),
                          {Session.CompanyCode, head}) == QLatin1String("1")) {
                TForm_Clr_AllPrice form(owner);
                form.pShowDocument(head, row);
                form.exec();
            } else {
                TForm_Clr_Price form(owner);
                form.pShowDocument(head, row);
                form.exec();
            }
            return QVariant();
        });
    for (const char *name :
         {"TForm_Clr_ConfirmPriceCellar.pManagerForm", "TForm_Clr_ProductPriceCellar.pManagerForm"})
        Registry::pRegisterHook(QLatin1String(name), [](const QVariantList &arguments) {
            if (auto *form =
                    qobject_cast<TForm_Clr_ConfirmPriceCellar *>(arguments.value(0).value<QObject *>()))
                form->pManagerForm(arguments.value(1).toBool());
            return QVariant();
        });
}
