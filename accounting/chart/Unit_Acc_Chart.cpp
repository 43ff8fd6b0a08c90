#include "chart/Unit_Acc_Chart.h"

#include "chart/Unit_Acc_CodingsTree.h"
#include "chart/Unit_Acc_DefineGroup.h"
#include "chart/Unit_Acc_DefineGroupMoein.h"
#include "data/Registry.h"
#include "shell/Unit_Main_MenuFrame.h"

void pRegisterChartForms()
{
    Registry::pRegisterFormClass<TForm_Acc_DefineGroup>("TForm_Acc_DefineGroup");
    Registry::pRegisterFormClass<TForm_Acc_DefineGroupMoein>("TForm_Acc_DefineGroupMoein");
    Registry::pRegisterFormClass<TForm_Acc_CodingsTree>("TForm_Acc_CodingsTree");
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
