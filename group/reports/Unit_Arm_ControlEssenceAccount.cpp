#include "reports/Unit_Arm_ControlEssenceAccount.h"

#include "data/DataSet.h"

#include <QAction>

TForm_Arm_ControlEssenceAccount::TForm_Arm_ControlEssenceAccount(QWidget *parent)
    : TForm_Acc_ControlEssenceAccount(parent, true)
{
    setObjectName(QStringLiteral("Form_Arm_ControlEssenceAccount"));
    // The group's window names the action by the Kol it opens; its button keeps the ledger's hint.
    AclShowTotal->setText(QStringLiteral("نمايش گروه حساب کل"));
    AclShowTotal->setToolTip(QStringLiteral("نمايش گروه حساب معين"));
}
