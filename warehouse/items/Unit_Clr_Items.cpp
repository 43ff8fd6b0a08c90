#include "items/Unit_Clr_Items.h"

#include "data/Registry.h"
#include "items/Unit_Clr_DefineCellar.h"
#include "items/Unit_Clr_DefineCellarKind.h"
#include "items/Unit_Clr_DefineObject.h"
#include "items/Unit_Clr_DefineScruple.h"
#include "items/Unit_Clr_FormalCellar.h"
#include "items/Unit_Clr_GroupObject.h"
#include "items/Unit_Clr_PhysicalPlace.h"
#include "items/Unit_Clr_ProjectRelatedObjects.h"

#include <QVariant>

void pRegisterItemForms()
{
    Registry::pRegisterFormClass<TForm_Clr_DefineScruple>("TForm_Clr_DefineScruple");
    Registry::pRegisterFormClass<TForm_Clr_DefineCellarKind>("TForm_Clr_DefineCellarKind");
    Registry::pRegisterFormClass<TForm_Clr_DefineObject>("TForm_Clr_DefineObject");
    Registry::pRegisterFormClass<TForm_Clr_DefineCellar>("TForm_Clr_DefineCellar");
    Registry::pRegisterFormClass<TForm_Clr_FormalCellar>("TForm_Clr_FormalCellar");
    Registry::pRegisterFormClass<TForm_Clr_GroupObject>("TForm_Clr_GroupObject");
    Registry::pRegisterFormClass<TForm_Clr_PhysicalPlace>("TForm_Clr_PhysicalPlace");
    Registry::pRegisterFormClass<TForm_Clr_ProjectRelatedObjects>("TForm_Clr_ProjectRelatedObjects");
    Registry::pRegisterHook(
        QStringLiteral("TForm_Clr_ProjectRelatedObjects.pManageForm"), [](const QVariantList &arguments) {
            if (auto *form =
                    qobject_cast<TForm_Clr_ProjectRelatedObjects *>(arguments.value(0).value<QObject *>()))
                form->pManageForm(arguments.value(1).toInt());
            return QVariant();
        });
    Registry::pRegisterHook(
        QStringLiteral("TForm_Clr_DefineCellar.pManageForm"), [](const QVariantList &arguments) {
            if (auto *form = qobject_cast<TForm_Clr_DefineCellar *>(arguments.value(0).value<QObject *>()))
                form->pManageForm(arguments.value(1).toString());
            return QVariant();
        });
    // The pick lists' "new item" button names them so.
    Registry::pRegisterForm(QStringLiteral("Clr_DefineObject"), [](QWidget *owner) {
        RegisteredForm made = Registry::fCreateForm(QStringLiteral("TForm_Clr_DefineObject"), owner);
        made.caption = QStringLiteral("تعریف کالا");
        return made;
    });
    Registry::pRegisterForm(QStringLiteral("Clr_DefineCellar"), [](QWidget *owner) {
        RegisteredForm made = Registry::fCreateForm(QStringLiteral("TForm_Clr_DefineCellar"), owner);
        made.caption = QStringLiteral("تعریف انبار");
        return made;
    });
}
