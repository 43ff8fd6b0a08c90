#pragma once

// Fixed assets as detail accounts (kind 10), with their asset number. A used asset keeps its code, title
// and number.

#include "chart/Unit_Acc_DetailKindForm.h"

class TForm_Acc_DefineAsset : public TForm_Acc_DetailKind
{
    Q_OBJECT

public:
    explicit TForm_Acc_DefineAsset(QWidget *parent = nullptr);

    TMyEdit *MyEdit_NoAsset;

protected:
    void pOwnValues(QStringList &columns, QVariantList &values) const override;
    void pApplyLockBox() override;
};
