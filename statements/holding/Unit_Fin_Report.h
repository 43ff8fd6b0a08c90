#pragma once

// The statements of the holding's companies ("تعريف صورت مالي شرکت ها"): company, title, fiscal year,
// period length and unit, the period and the same period a year earlier. Only the companies opened to the
// user are offered and listed (the statements' row security holds it on the server as well). A statement
// goes with its items and amounts.

#include "holding/Unit_Fin_HoldingCommon.h"

class QButtonGroup;
class TMyEdit;

// A statement's items.
static constexpr int RightStatementItems = 5064;

class TForm_Fin_Report : public TForm_Fin_Record
{
    Q_OBJECT

public:
    explicit TForm_Fin_Report(QWidget *parent = nullptr);
    static void ShowForm();

    QComboBox *ComboBox_Company;
    TMyEdit *MyEdit_Name;
    QComboBox *ComboBox_PeriodType;
    QComboBox *ComboBox_BaseType;
    TMyEdit *MyEdit_FiscalYear;
    TMyEdit *MyEdit_StartPeriodDate;
    TMyEdit *MyEdit_EndPeriodDate;
    TMyEdit *MyEdit_PrevStartPeriodDate;
    TMyEdit *MyEdit_PrevEndPeriodDate;
    QAction *AclReportItems;

    // The period of the company's fiscal year start, the year and the period length.
    static QStringList fPeriodDates(int startMonth, int year, PeriodType period);
    void pComputeDates();

protected:
    void pReadList() override;
    void AclFetchExecute() override;
    void AclSearchExecute() override;
    void AclNewExecute() override;
    bool fErrorInsert() override;
    void pNewRow(DataSet &row) override;
    void pSave() override;
};
