#include "vouchers/Unit_Acc_ConvertMoein.h"

#include "data/DataSet.h"

TForm_Acc_ConvertMoein::TForm_Acc_ConvertMoein(QWidget *parent) : TForm_Acc_CloseAccount(parent)
{
    setObjectName(QStringLiteral("Form_Acc_ConvertMoein"));
    pManagerForm(2, 0, 1, 2);
}
