#pragma once

// The payroll analytic report: the payroll's subject areas as sources of the shared pivot (pivot reports
// 7570 to 7580, the area's index added to 7570), summed by the server; layouts saved per user in the
// database. The user chooses the area, the period, the fields and the filter panel's restrictions; the
// window sends field names of the area's catalogue and their values, never an expression.

#include "forms/Unit_Main_Pivot.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QLineEdit;

class TForm_Fee_ReportPivot : public TForm_Main_Pivot
{
    Q_OBJECT

public:
    static constexpr int FirstReport = 7570;

    explicit TForm_Fee_ReportPivot(QWidget *parent = nullptr);

    // The areas the catalogue holds, by their report codes; the payslips when there.
    QComboBox *ComboBox_Area;
    // The filter panel: each restricts the rows by a field of the area's catalogue, offered only where the
    // area has that field; an empty choice restricts nothing.
    QLineEdit *MyEdit_PersonelCode;
    QComboBox *ComboBox_CostCenter, *ComboBox_GroupFormal, *ComboBox_GroupCost, *ComboBox_Project,
        *ComboBox_GroupProject, *ComboBox_Employee, *ComboBox_Insurance;
    QButtonGroup *RadioGroup_Persons; // "نمایش افراد": 0 active, 1 inactive, 2 all
    // Opens the list of the areas' ticked fields (TForm_Fee_ReportList).
    QAction *AclReportList;
    // Sets the panel's filters and sums: "گزارش مورد نظر ایجاد شد", or "خطایی در عملیات گزارش گیری رخ
    // داده است!" with nothing shown.
    bool AclApplyFilterExecute();

private:
    // The panel's controls with the catalogue field each one filters and its chosen value.
    QList<std::pair<QWidget *, QString>> fPanelFields() const;
    QString fPanelValue(QWidget *control) const;
    void pEnablePanel();
};
