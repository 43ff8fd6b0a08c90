#pragma once

// The item turnover: for a period in one fiscal year, one line per warehouse and item, by warehouse
// (opening, receipts, issues, balance) or by document kind (the quantity and value of each kind, grouped into
// receipts, issues and their returns), narrowed by chosen warehouses, items and kinds. Computed by the
// server (Clr.Fun_ObjectCircuit); the window only prints it or sends it to a workbook.

#include "forms/FormBase.h"

class QCheckBox;
class QListWidget;
class QRadioButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Clr_ObjectCircuit : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Clr_ObjectCircuit(QWidget *parent = nullptr);
    ~TForm_Clr_ObjectCircuit() override;

    // The rows of one report (false: by warehouse, true: by document kind), read into ADO_Report, laid out in
    // MyDBGrid_Report; false (the user told) on a refusal.
    bool fRead(bool byDocument);
    // Mode 1 the workbook, 2 preview, 3 design.
    void pOutput(int mode, bool byDocument);
    QString fSql(QVariantList &values) const;

    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    QRadioButton *RadioButton_Primary;
    QRadioButton *RadioButton_Foreign;
    QCheckBox *CheckBox_Close;
    QListWidget *ListBox_Cellars;
    QListWidget *ListBox_Objects;
    QListWidget *ListBox_Documents;
    DataSet *ADO_Report;
    // Never shown: its columns are the layout of the export.
    TMyDBGrid *MyDBGrid_Report;
};
