#include "reports/Unit_Car_ReportPivot.h"

TForm_Car_ReportPivot::TForm_Car_ReportPivot(QWidget *parent)
    : TForm_Main_Pivot(50, QStringLiteral(" گزارش فروش کالا و خدمات"), parent)
{
    setObjectName(QStringLiteral("Form_Car_ReportPivot"));
}
