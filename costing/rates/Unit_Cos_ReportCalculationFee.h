#pragma once

// The product cost reports of a standard period over the window's working lines: the rate report (a line
// per station product with the rate and cost of each component: budgeted, actual by the production
// asked, absorbed, or standard against actual; form codes 21 and 22) and the total cost report (the
// period's production cost in one line, form code 23, and the same absorbed and compared lines).
// No line is cut: every product is listed. Print, preview and design use templates of their own,
// "Rep_Cos_ReportCalculation" (CosPrintCode::RateReport) and "Rep_Cos_ReportCalculationCost"
// (TotalCostReport), not the shipped "Rep_Cos_ReportCalculationFee", which is laid out for the cash report of
// statements; export under right 30. The total cost report's «نیمه ساخته اول دوره» opens the opening work in
// process of its period.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QComboBox;
class QLabel;
class TMyDBGrid;

class TForm_Cos_ReportCalculationFee : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Cos_ReportCalculationFee(QWidget *parent = nullptr, bool totalCost = false);
    ~TForm_Cos_ReportCalculationFee() override;

    void pSetPeriod(int period, const QString &name);
    // Fetches the view chosen; false after the message.
    bool fRefresh();

    const int Window;
    const bool vTotalCost;
    int vRNPeriod = 0;
    QLabel *Label_Period;
    QComboBox *RadioGroup_Kind;
    QComboBox *RadioGroup_Production;
    TMyDBGrid *MyDBGrid_Main;
    TMyDBGrid *MyDBGrid_Compare;
    DataSet ADO_TempOperation;
};

class TForm_Cos_ReportCalculationCost : public TForm_Cos_ReportCalculationFee
{
    Q_OBJECT

public:
    explicit TForm_Cos_ReportCalculationCost(QWidget *parent = nullptr);
};
