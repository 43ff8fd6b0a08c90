#pragma once

// The ledger allocation's cost drivers: a name and a driver type each. A driver an issued allocation line
// names is neither changed nor deleted (the server's rule; the window says so first).

#include "common/Unit_Cos_ListForm.h"

class QComboBox;

class TForm_Acc_Portion : public TForm_Cos_DriverForm
{
    Q_OBJECT

public:
    explicit TForm_Acc_Portion(QWidget *parent = nullptr);

    QComboBox *ComboBox_TypePortion;

protected:
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    bool fInUse() override;

private:
    QString vRefusedVerb;
};
