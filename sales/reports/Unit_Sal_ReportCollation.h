#pragma once

// The comparative sales report (TForm_Sal_ReportCollation): the user orders the grouping items, chooses
// the period and how the periods are compared, and runs the report, which opens the filter window
// (Unit_Sal_Filter) for the chosen items; the filter window reads this window's options as it runs.

#include "forms/FormBase.h"
#include "reports/Unit_Sal_CollationData.h"

#include <memory>

class QListWidget;
class QRadioButton;
class QGroupBox;
class TFiscalPeriod;
class TForm_Sal_Filter;
class TMyEdit;

class TForm_Sal_ReportCollation : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_ReportCollation(QWidget *parent = nullptr);

    // The items not chosen (in their number order) and the chosen ones (in the user's order); each row's
    // item number is its Qt::UserRole.
    QListWidget *CDS_Right;
    QListWidget *CDS_Left;
    TFiscalPeriod *vPeriod;
    QRadioButton *RadioButton_Date;
    QRadioButton *RadioButton_Number;
    TMyEdit *MyEdit_StartNo;
    TMyEdit *MyEdit_EndNo;
    QRadioButton *RadioGroup_BaseCompare[2]; // "سالانه" 0, "ماهانه" 1
    QRadioButton *RadioGroup_KindCompare[2]; // "ماه هاي انتخابي" 0, "همه ماه ها" 1
    QRadioButton *RadioGroup_Aggregation[2]; // "تجمعي" 0, "تفکيک" 1
    QRadioButton *RadioGroup_Measure[2];     // "مبلغ" 0, "مقدار" 1
    QAction *Acl_RunReport;
    QAction *ToolButton_Add;
    QAction *ToolButton6;
    QAction *ToolButton5;
    QAction *ToolButton10;
    QAction *ToolButton_MoveUp;
    QAction *ToolButton_MoveDown;

    // The chosen items in order.
    QList<int> fPriority() const;
    // Moves the current row (all rows with all) of from to the end of to; back to the not-chosen list an
    // item takes its number's place again.
    void pTransData(QListWidget *to, QListWidget *from, bool all);
    // Moves the current chosen item one place up (-1) or down (+1).
    void pMoveColumn(int direction);
    // The options and period as a request (no filter).
    TSaleCollationRequest fRequest() const;
    // Derives the number range from the dates (mode "تاريخ:") or the dates from the numbers ("شماره:")
    // and makes the filter window of the chosen items; null (the please-enter message shown) without one.
    std::unique_ptr<TForm_Sal_Filter> fNewFilter();
    // fNewFilter, then its window shown modally.
    void Acl_RunReportExecute();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pEnable();
    void pDerivePeriod();
    QString fYearStart(int index) const;
};

void pRegisterSalComparativeForms();
