#include "chart/Unit_Acc_Chart.h"

#include "chart/Unit_Acc_AccessAccountBank.h"
#include "chart/Unit_Acc_CodingsTree.h"
#include "chart/Unit_Acc_DefaultFormal.h"
#include "chart/Unit_Acc_DefineAccountBank.h"
#include "chart/Unit_Acc_DefineAsset.h"
#include "chart/Unit_Acc_DefineBank.h"
#include "chart/Unit_Acc_DefineCash.h"
#include "chart/Unit_Acc_DefineCompany.h"
#include "chart/Unit_Acc_DefineCostCenter.h"
#include "chart/Unit_Acc_DefineCredibility.h"
#include "chart/Unit_Acc_DefineEmployee.h"
#include "chart/Unit_Acc_DefineFormal.h"
#include "chart/Unit_Acc_DefineGroup.h"
#include "chart/Unit_Acc_DefineGroupFormal.h"
#include "chart/Unit_Acc_DefineGroupMoein.h"
#include "chart/Unit_Acc_DefineMoein.h"
#include "chart/Unit_Acc_DefineMoeinData.h"
#include "chart/Unit_Acc_DefineOther.h"
#include "chart/Unit_Acc_DefinePersona.h"
#include "chart/Unit_Acc_DefineProject.h"
#include "chart/Unit_Acc_DefineTotal.h"
#include "chart/Unit_Acc_DefineValuta.h"
#include "chart/Unit_Acc_ExchangeForms.h"
#include "chart/Unit_Acc_SelectFormal.h"
#include "chart/Unit_Main_DetailStation.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "forms/Unit_MultiList.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QApplication>

void pRegisterChartForms()
{
    TForm_MultiList::pRegisterEmptyReason(QStringLiteral("Tbl_Acc_DefineValuta"), fNoCurrencyReason);
    // The posting maps pick Moeins: a company without its chart is told where Moeins are made.
    TForm_MultiList::pRegisterEmptyReason(QStringLiteral("Tbl_Acc_DefineMoein"), [] {
        if (fAccHasActiveMoein()) return QString();
        return QStringLiteral("حساب معین فعالی تعریف نشده است؛ معین ها را در «حسابداري» → «سرفصل حسابها» → "
                              "«معين» تعریف کنید.");
    });
    Registry::pRegisterFormClass<TForm_Acc_DefineGroup>("TForm_Acc_DefineGroup");
    Registry::pRegisterFormClass<TForm_Acc_DefineGroupMoein>("TForm_Acc_DefineGroupMoein");
    Registry::pRegisterFormClass<TForm_Acc_CodingsTree>("TForm_Acc_CodingsTree");
    Registry::pRegisterFormClass<TForm_Acc_DefineTotal>("TForm_Acc_DefineTotal");
    Registry::pRegisterFormClass<TForm_Acc_DefineMoein>("TForm_Acc_DefineMoein");
    pRegisterManagerHook<TForm_Acc_DefineTotal>("TForm_Acc_DefineTotal");
    pRegisterManagerHook<TForm_Acc_DefineMoein>("TForm_Acc_DefineMoein");
    Registry::pRegisterFormClass<TForm_Acc_DefineFormal>("TForm_Acc_DefineFormal");
    Registry::pRegisterFormClass<TForm_Acc_SelectFormal>("TForm_Acc_SelectFormal");
    Registry::pRegisterFormClass<TForm_Acc_DefineGroupFormal>("TForm_Acc_DefineGroupFormal");
    Registry::pRegisterFormClass<TForm_Acc_DefineFormalAssumption>("TForm_Acc_DefineFormalAssumption");
    Registry::pRegisterFormClass<TForm_Acc_DefinePersona>("TForm_Acc_DefinePersona");
    Registry::pRegisterFormClass<TForm_Acc_DefineCostCenter>("TForm_Acc_DefineCostCenter");
    Registry::pRegisterFormClass<TForm_Acc_DefineOther>("TForm_Acc_DefineOther");
    Registry::pRegisterFormClass<TForm_Acc_DefineCompany>("TForm_Acc_DefineCompany");
    Registry::pRegisterFormClass<TForm_Acc_DefineCredibility>("TForm_Acc_DefineCredibility");
    Registry::pRegisterFormClass<TForm_Acc_DefineAsset>("TForm_Acc_DefineAsset");
    Registry::pRegisterFormClass<TForm_Acc_DefineEmployee>("TForm_Acc_DefineEmployee");
    Registry::pRegisterFormClass<TForm_Acc_DefineProject>("TForm_Acc_DefineProject");
    Registry::pRegisterFormClass<TForm_Main_DetailStation>("TForm_Main_DetailStation");
    Registry::pRegisterFormClass<TForm_Acc_DefineBank>("TForm_Acc_DefineBank");
    Registry::pRegisterFormClass<TForm_Acc_DefineValuta>("TForm_Acc_DefineValuta");
    Registry::pRegisterFormClass<TForm_Acc_DefineCash>("TForm_Acc_DefineCash");
    Registry::pRegisterFormClass<TForm_Acc_DefineAccountBank>("TForm_Acc_DefineAccountBank");
    // The pick lists' "new item" button names them so.
    Registry::pRegisterFormClass<TForm_Acc_DefineBank>("Acc_DefineBank");
    Registry::pRegisterFormClass<TForm_Acc_DefineValuta>("Acc_DefineValuta");
    Registry::pRegisterFormClass<TForm_Acc_DefineCash>("Acc_DefineCash");
    Registry::pRegisterFormClass<TForm_Acc_DefineAccountBank>("Acc_DefineAccountBank");
    pRegisterExchangeForms();
}

void pOpenChartForm(const QString &formClass, const QVariantList &managerArguments)
{
    pOpenMenuItem(fSingleItem({}, {}, 0, formClass,
                              [formClass, managerArguments](QWidget *) {
                                  Registry::fCallHook(formClass + QStringLiteral(".pManagerForm"),
                                                      managerArguments);
                              }),
                  nullptr);
}
