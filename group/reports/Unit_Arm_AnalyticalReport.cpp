#include "reports/Unit_Arm_AnalyticalReport.h"

TForm_Arm_AnalyticalReport::TForm_Arm_AnalyticalReport(QWidget *parent)
    : TForm_Acc_AnalyticalReport(parent, true)
{
    setObjectName(QStringLiteral("Form_Arm_AnalyticalReport"));
}
