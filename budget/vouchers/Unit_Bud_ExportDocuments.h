#pragma once

// The budget vouchers' lines of a date range (of a kind, branch and period when chosen) listed and sent to a
// workbook; the columns shown at first are the fifteen of the budget voucher workbook (branch code, voucher
// number, date, line, Moein, detail code and kind, centre, activity, debit, credit, currency code and
// amounts, description), in that order.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QComboBox;
class TMyDBGrid;
class TMyEdit;

class TForm_Bud_ExportDocumentsToExcel : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Bud_ExportDocumentsToExcel(QWidget *parent = nullptr);

    // Reads the lines again for the range and choices (values bound).
    void AclFilterExecute();
    void AclExportExecute();

    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    QComboBox *DBLookup_DocumentSpecies;
    QComboBox *DBLookup_Arm;
    QComboBox *DBLookup_Period;
    TMyDBGrid *MyDBGrid_List;
    DataSet ADO_List;
};
