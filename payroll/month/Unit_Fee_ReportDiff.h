#pragma once

// A supplementary payslip's report ("گزارش ریز متمم"): per month and item of the supplement the regular
// payslip's amount, what earlier supplements paid, the new amount and the difference calculated
// (dbo.SP_Fee_CalcMotamam_Initial), with the supplement's net pay, and below it the formula steps of the
// current row's item on that month's new payslip, by the decree and employment type given
// (dbo.SP_Fee_GetAmount_Initial); exported to a workbook.
//
// TForm__Fee_ReportDiff ("گزارش ریز متمم", «جزئیات محاسبه» of the supplements) shows a supplement's item
// comparison with its net pay (the differences of its benefits less its deductions'), and exports it; below
// it the formula steps of the current row's item on that month's new payslip (dbo.SP_Fee_GetAmount_Initial,
// by the supplement's decree and employment type): each token with its value and the value so far, a decree
// item's value and days, a work record's value, then the amount paid.

#include <QDialog>

class DataSet;
class QAction;
class QLabel;
class TMyDBGrid;

class TForm__Fee_ReportDiff : public QDialog
{
    Q_OBJECT

public:
    TForm__Fee_ReportDiff(int year, int month, const QString &person, int fiat, int employee,
                          QWidget *parent = nullptr);

    DataSet *ADO_Fee_ReportDiff, *SP_DetailReport;
    TMyDBGrid *MyDBGrid_Head, *MyDBGrid_Detail;
    QLabel *Label_Total;
    QAction *AclExportTo, *AclExit;

    void DS_ReportDiffDataChange();

private:
    QString m_person;
    int m_fiat, m_employee;
};
