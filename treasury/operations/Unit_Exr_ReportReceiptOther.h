#pragma once

// The commitments report of other receipts («گزارش سایر دریافتی ها»): per commitment of a payer (an other
// receipt with a commitment amount) dated in the period, its document, payer, date and amount, what its rows
// paid of it, what is left and its state. Read-only; exported to a workbook under right 30.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class TMyDBGrid;
class TMyEdit;

class TForm_Exr_ReportReceiptOther : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Exr_ReportReceiptOther(QWidget *parent = nullptr);

    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    TMyDBGrid *MyDBGrid_Perusal;
    DataSet ADO_Report;
    QAction *AclApplicatorFilter;
    QAction *AclExportTo;

    // The rows of the period in the boxes; a date that is not valid is refused with its message.
    void CADO_Report();
};

void pRegisterReportReceiptOther();
