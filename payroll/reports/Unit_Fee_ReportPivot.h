#pragma once

// The payroll analytic report: the payroll's subject areas as sources of the shared pivot (pivot reports
// 7570 to 7580, the area's index added to 7570), summed by the server; layouts saved per user in the
// database. The user chooses the area, the period and the fields; the window sends field names of the
// area's catalogue, never an expression.

#include "forms/Unit_Main_Pivot.h"

class QComboBox;

class TForm_Fee_ReportPivot : public TForm_Main_Pivot
{
    Q_OBJECT

public:
    static constexpr int FirstReport = 7570;

    explicit TForm_Fee_ReportPivot(QWidget *parent = nullptr);

    // The areas the catalogue holds, by their report codes; the payslips when there.
    QComboBox *ComboBox_Area;
};
