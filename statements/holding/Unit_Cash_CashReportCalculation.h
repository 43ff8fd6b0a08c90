#pragma once

// The cash management report ("گزارش مدیریت وجوه نقد"): for a date range of the session's company, the lines
// of the cash-flow classification tree with their amounts (dbo.SP_Cash_CashReportCalculation), and the
// documents behind a line's cash category ("گردش", dbo.SP_Cash_CashReporCircuit). Amounts are exact.

#include "forms/FormBase.h"

#include "data/DataSet.h"

class QLabel;
class TFiscalPeriod;
class TMyDBGrid;
class TMyEdit;

class TForm_Cash_CashReportCalculation : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Cash_CashReportCalculation(QWidget *parent = nullptr);

    // The years, months and dates of the range, kept in step.
    TFiscalPeriod *Period;
    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    DataSet ADO_Result;
    TMyDBGrid *Grid_Result;
    QLabel *Label_Footer;

    void pApplyFilter();
    void pTurnover();
    // Print (1), preview (2) or design (3) of the result; nothing while it is empty.
    void pPrintResult(int mode);
};

class TForm_Cash_CashReportCircuit : public TFormBase
{
    Q_OBJECT

public:
    TForm_Cash_CashReportCircuit(int refData, const QString &start, const QString &end,
                                 QWidget *parent = nullptr);

    DataSet ADO_Circuit;
    TMyDBGrid *Grid_Circuit;
    QLabel *Label_Footer;

    // Print (1), preview (2) or design (3) of the rows, logged; with no rows the user is told.
    void pPrintCircuit(int mode);
    void pExportCircuit();
};
