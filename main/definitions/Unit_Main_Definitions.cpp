#include "definitions/Unit_Main_Definitions.h"

#include "data/DataSet.h"
#include "data/Registry.h"
#include "definitions/Unit_Main_Calender.h"
#include "definitions/Unit_Main_CopyGroupNumber.h"
#include "definitions/Unit_Main_DefineCodings.h"
#include "definitions/Unit_Main_DefineForms.h"
#include "definitions/Unit_Main_DefineGroupNumber.h"
#include "definitions/Unit_Main_DefineShiftWork.h"
#include "definitions/Unit_Main_DefineTables.h"
#include "definitions/Unit_Main_DesAccounting.h"
#include "definitions/Unit_Main_Geography.h"
#include "definitions/Unit_Main_StandardDes.h"
#include "definitions/Unit_Main_Topic.h"

void pRegisterDefinitionForms()
{
    Registry::pRegisterFormClass<TForm_Main_DefineGroupNumber>("TForm_Main_DefineGroupNumber");
    Registry::pRegisterFormClass<TForm_Main_CopyGroupNumber>("TForm_Main_CopyGroupNumber");
    Registry::pRegisterFormClass<TForm_Main_Geography>("TForm_Main_Geography");
    Registry::pRegisterFormClass<TForm_Main_Calender>("TForm_Main_Calender");
    Registry::pRegisterHook(
        QStringLiteral("TForm_Main_Calender.ShowForm"), [](const QVariantList &arguments) {
            TForm_Main_Calender::ShowForm(arguments.value(0).toInt(), arguments.value(1).toInt(),
                                          arguments.value(2).toInt());
            return QVariant();
        });
    Registry::pRegisterFormClass<TForm_Main_DefineCodings>("TForm_Main_DefineCodings");
    // A null system is the current company.
    Registry::pRegisterHook(
        QStringLiteral("TForm_Main_DefineCodings.ShowForm"), [](const QVariantList &arguments) {
            TForm_Main_DefineCodings::ShowForm(arguments.value(0).toInt(), arguments.value(1).toInt(),
                                               arguments.value(2).toBool());
            return QVariant();
        });
    Registry::pRegisterHook(QStringLiteral("TForm_Main_DefineForms.ShowForm"),
                            [](const QVariantList &arguments) {
                                TForm_Main_DefineForms::ShowForm(arguments.value(0).toInt());
                                return QVariant();
                            });
    Registry::pRegisterFormClass<TForm_Main_DefineTables>("TForm_Main_DefineTables");
    // A null owner is the current company.
    Registry::pRegisterHook(QStringLiteral("TForm_Main_DefineTables.ShowForm"),
                            [](const QVariantList &arguments) {
                                TForm_Main_DefineTables::ShowForm(arguments.value(0).toInt());
                                return QVariant();
                            });
    Registry::pRegisterFormClass<TForm_Main_StandardDes>("TForm_Main_StandardDes");
    Registry::pRegisterFormClass<TForm_Main_DefineShiftWork>("TForm_Main_DefineShiftWork");
    Registry::pRegisterFormClass<TForm_Main_Topic>("TForm_Main_Topic");
    pRegisterDesAccounting();
    // The "new item" of the shared pick list asks for these by their keys.
    Registry::pRegisterForm(QStringLiteral("Main.StandardDes"), [](QWidget *owner) {
        auto *form = new TForm_Main_StandardDes(owner);
        return RegisteredForm{form, QStringLiteral("شرح استاندارد")};
    });
    Registry::pRegisterFormClass<TForm_Main_DefineShiftWork>("Main.DefineShiftWork");
}
