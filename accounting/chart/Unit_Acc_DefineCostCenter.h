#pragma once

// Cost centres (responsibility centres), the detail accounts of kind 4, with their activity and
// responsibility types; a centre's station capacities open from here.

#include "chart/Unit_Acc_DetailKindForm.h"

class QComboBox;

// The captions of the two type lists, in index order.
QStringList fTypeCostCenterCaptions();
QStringList fTypeTaskCaptions();

class TForm_Acc_DefineCostCenter : public TForm_Acc_DetailKind
{
    Q_OBJECT

public:
    explicit TForm_Acc_DefineCostCenter(QWidget *parent = nullptr);

    QComboBox *ComboBox_TypeCostCenter;
    QComboBox *ComboBox_TypeTask;
    QAction *Acl_SelectStation;

    void AclExportToExecute() override;
    void Acl_SelectStationExecute();

protected:
    void pOwnValues(QStringList &columns, QVariantList &values) const override;
    void pApplyLockBox() override;
};
