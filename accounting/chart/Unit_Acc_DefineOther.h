#pragma once

// Other detail accounts (kind 1), filed in detail-account groups; a repeated title may be kept after a
// question.

#include "chart/Unit_Acc_DetailKindForm.h"

class TForm_Acc_DefineOther : public TForm_Acc_DetailKind
{
    Q_OBJECT

public:
    explicit TForm_Acc_DefineOther(QWidget *parent = nullptr);
};
