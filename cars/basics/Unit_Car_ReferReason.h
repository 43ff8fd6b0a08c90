#pragma once

// The workshop's visit reasons, one list for every company: the reason, and whether the smart choice of a
// reception proposes it (after a number of days since the car's last reception with it, or of kilometres).
// Rights 7502-7504 and the rule that a reason a reception names stays as it is are the server's.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class TMyDBGrid;
class TMyEdit;

class TForm_Car_ReferReason : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Car_ReferReason(QWidget *parent = nullptr);
    ~TForm_Car_ReferReason() override;

    TMyEdit *MyEdit_ReferDes;
    QCheckBox *CheckBox_SCheck;
    QGroupBox *GroupBox_Smart;
    QComboBox *ComboBox_TypeDes;
    TMyEdit *MyEdit_AfterShow;
    QLabel *Label_Unit;
    TMyDBGrid *MyDBGrid_List;
    DataSet ADO_ReferReason;

protected:
    bool fErrorInsert() override;
    bool fInUse() override;
    void AclSearchExecute() override;

private:
    void pShowUnit();
};
