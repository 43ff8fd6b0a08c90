#include "reports/Unit_Arm_ControlEssenceAccount.h"

#include "data/DataSet.h"

TForm_Arm_ControlEssenceAccount::TForm_Arm_ControlEssenceAccount(QWidget *parent)
    : TForm_Acc_ControlEssenceAccount(parent, true)
{
    setObjectName(QStringLiteral("Form_Arm_ControlEssenceAccount"));
}
