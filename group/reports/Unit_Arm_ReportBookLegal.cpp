#include "reports/Unit_Arm_ReportBookLegal.h"

TForm_Arm_ReportBookLegal::TForm_Arm_ReportBookLegal(QWidget *parent)
    : TForm_Acc_ReportBookLegal(parent, QStringLiteral("dbo.Fun_Arm_BookLegal"))
{
    setObjectName(QStringLiteral("Form_Arm_ReportBookLegal"));
}
