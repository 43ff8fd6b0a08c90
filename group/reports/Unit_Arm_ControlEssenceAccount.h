#pragma once

// The group ledger's account nature check ("کنترل ماهيت حسابها", right 490): the accounting ledger's check
// over the lines of the company and its direct members in the company's chart
// (dbo.Fun_Arm_ControlEssence). A row opens the group's review (TForm_Arm_AccountPerusal) drilled to it.

#include "ledger/Unit_Acc_ControlEssenceAccount.h"

class TForm_Arm_ControlEssenceAccount : public TForm_Acc_ControlEssenceAccount
{
    Q_OBJECT

public:
    explicit TForm_Arm_ControlEssenceAccount(QWidget *parent = nullptr);
};
