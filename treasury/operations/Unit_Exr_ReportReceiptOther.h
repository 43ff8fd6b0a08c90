#pragma once

// The commitments report of other receipts («گزارش سایر دریافتی ها»): per commitment of a payer (an other
// receipt with a commitment amount) dated in the period, its document, payer, date and amount, what its rows
// paid of it, what is left and its state. The window reads these rows itself; a commitment with a line or
// header on a bank account hidden from the user is left out. Read-only; exported to a workbook under right
// 30, printed under right 31.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class TFiscalPeriod;
class TMyDBGrid;
class TMyEdit;
class QGroupBox;

class TForm_Exr_ReportReceiptOther : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Exr_ReportReceiptOther(QWidget *parent = nullptr);

    TFiscalPeriod *Period;
    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    QGroupBox *GroupBox_Period;
    TMyDBGrid *MyDBGrid_Perusal;
    DataSet ADO_Report;
    QAction *AclApplicatorFilter;
    QAction *AclExportTo;
    QAction *AclPrinting;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclSelectAll;
    QAction *AclPlus;
    QAction *AclMinus;

    // The rows of the period in the boxes; a date that is not valid is refused with its message.
    void CADO_Report();
    // The rows shown, on "Rep_Exr_ReportReceiptOther": 1 print, 2 preview, 3 design.
    void pPrint(int mode);

private:
    QString fSql() const;
    QVariantList fValues() const;
};

void pRegisterReportReceiptOther();
