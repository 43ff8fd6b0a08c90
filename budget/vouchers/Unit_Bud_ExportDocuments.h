#pragma once

// The budget vouchers' lines of a date range (of a kind, branch and period when ticked and chosen) listed
// and sent to a workbook. Of the 28 fields the fifteen of the budget voucher workbook are shown at first
// (branch code, voucher number, date, line, Moein, detail code and kind, centre, activity, debit, credit,
// currency code and amounts, description), in that order; the display settings ("تنطیمات نمایش", shared
// with the group's export: "حالت پیش فرض" keeps those fifteen) show others. The range is a TFiscalPeriod
// (Gregorian months for a Latin company) whose warning blinks until "اعمال فيلتر"; the sheet's header is
// "این ردیف حذف شود!" in the default mode, else the range's title. "دریافت اسناد" opens the import.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class QComboBox;
class TFieldChoice;
class TFiscalPeriod;
class TMyDBGrid;
class TPeriodWarning;

class TForm_Bud_ExportDocumentsToExcel : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Bud_ExportDocumentsToExcel(QWidget *parent = nullptr);

    // Reads the lines again for the range and choices (values bound); the warning stops.
    void AclFilterExecute();
    void AclExportExecute();
    // The display settings, only over a list with rows.
    void AclDisplayExecute();
    // The workbook's first row: a reminder to delete it in the default mode, else the range's title.
    QString fHeaderText() const;

    TFiscalPeriod *Period;
    TPeriodWarning *Label_Warning;
    QCheckBox *CheckBox_DocumentSpecies;
    QComboBox *DBLookup_DocumentSpecies;
    QCheckBox *CheckBox_Arm;
    QComboBox *DBLookup_Arm;
    QCheckBox *CheckBox_Period;
    QComboBox *DBLookup_Period;
    TMyDBGrid *MyDBGrid_List;
    TFieldChoice *Panel_Fields;
    DataSet ADO_List;
};
