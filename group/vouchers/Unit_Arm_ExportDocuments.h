#pragma once

// The session company's accounting vouchers, one row per line with the names behind its codes, over a
// period (dates, or voucher numbers within the dates), of one species or branch when chosen, written to a
// workbook through the shared export dialog (right 30). What the user's role may not read of the ledger
// stays out, as everywhere. Opens with the nine columns an exchange workbook carries shown; the rest can be
// shown from the grid.

#include "vouchers/Unit_Arm_MemberVouchers.h"

class QCheckBox;
class QListWidget;
class QRadioButton;
class TFieldChoice;
class TMyEdit;

class TForm_Arm_ExportDocumentsToExcel : public TForm_Arm_VoucherRange
{
    Q_OBJECT

public:
    explicit TForm_Arm_ExportDocumentsToExcel(QWidget *parent = nullptr);

    // The workbook of the lines read; nothing before the filter was applied.
    void AclExportToExecute();

    QRadioButton *RadioButton_Date = nullptr;
    QRadioButton *RadioButton_Number = nullptr;
    TMyEdit *MyEdit_StartNo = nullptr;
    TMyEdit *MyEdit_EndNo = nullptr;
    QCheckBox *CheckBox_Species = nullptr;
    QComboBox *DBLookup_Species = nullptr;
    QCheckBox *CheckBox_Arm = nullptr;
    QComboBox *DBLookup_Arm = nullptr;
    TMyDBGrid *MyDBGrid_Documents = nullptr;
    DataSet ADO_MyDocuments;
    QAction *AclExportTo = nullptr;
    // The fields panel: the fields to export ticked, or in the default mode the fields shown at opening.
    QAction *AclDisplay = nullptr;
    TFieldChoice *Panel_Fields = nullptr;
    QCheckBox *CheckBox_Default = nullptr;
    QListWidget *ListBox_Fields = nullptr;
    QAction *AclConfirmFields = nullptr;
    // Opens the panel (only with lines read); closes it showing exactly the ticked fields.
    void AclDisplayExecute();
    void AclConfirmFieldsExecute();

protected:
    void pApply() override;

private:
    // The first and the last voucher number of the dates, into the number boxes.
    void pNumbersOfDates();
};
