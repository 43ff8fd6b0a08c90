#pragma once

// Projects (activities), the detail accounts of kind 5.

#include "chart/Unit_Acc_DetailKindForm.h"

class TForm_Acc_DefineProject : public TForm_Acc_DetailKind
{
    Q_OBJECT

public:
    explicit TForm_Acc_DefineProject(QWidget *parent = nullptr);
};
