#pragma once

// Documentary credits (detail kind 6). A used credit keeps its code; its title may still change.

#include "chart/Unit_Acc_DetailKindForm.h"

class TForm_Acc_DefineCredibility : public TForm_Acc_DetailKind
{
    Q_OBJECT

public:
    explicit TForm_Acc_DefineCredibility(QWidget *parent = nullptr);

protected:
    void pApplyLockBox() override;
};
