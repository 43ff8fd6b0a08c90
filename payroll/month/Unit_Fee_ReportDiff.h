#pragma once

// A supplementary payslip's report ("گزارش ریز متمم"): per month and item of the supplement the regular
// payslip's amount, what earlier supplements paid, the new amount and the difference calculated
// (dbo.SP_Fee_CalcMotamam_Initial), with their total; exported to a workbook.

#include <QDialog>

class DataSet;
class QAction;
class QLabel;
class TMyDBGrid;

class TForm__Fee_ReportDiff : public QDialog
{
    Q_OBJECT

public:
    TForm__Fee_ReportDiff(int year, int month, const QString &person, int fiat, QWidget *parent = nullptr);

    DataSet *ADO_Fee_ReportDiff;
    TMyDBGrid *MyDBGrid_Head;
    QLabel *Label_Total;
    QAction *AclExportTo, *AclExit;
};
