#pragma once

// The comparison report of the fund's statements ("گزارش مقایسه"): dbo.SP_Loan_Compare over a range of
// statements and of instalments, by one of eight comparisons and breakdowns; the columns the result
// fills are shown with the count and sums under the grid, printed and exported.

#include "forms/FormBase.h"

class DataSet;
class QButtonGroup;
class QGroupBox;
class QLabel;
class TMyDBGrid;
class TMyEdit;

class TForm_Loan_Compare : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Loan_Compare(QWidget *parent = nullptr);

    // Runs the report; false when the server refused it (the cursor restored, nothing shown).
    bool fShowReport();
    int fKind() const;
    int fBreakdown() const;

    QButtonGroup *RadioGroup_IndexState, *RadioGroup_1;
    QGroupBox *GroupBox_Breakdown;
    TMyEdit *DatePicker_From, *DatePicker_To, *DatePicker_MonthFrom, *DatePicker_MonthTo;
    DataSet *ADO_Report;
    TMyDBGrid *MyDBGrid_Report;
    QLabel *Label_Footer;
    QAction *AclExportTo;

private:
    void pColumns();
};
