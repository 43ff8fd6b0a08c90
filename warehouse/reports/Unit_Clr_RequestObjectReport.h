#pragma once

// The goods request report: requested goods along their chain of documents (goods request, purchase request,
// purchase order, warehouse receipt or issue), each step with its number, date, quantities and what is still
// open against the next, from the server (Clr.Fun_RequestObjectReport); the report structure's boxes choose
// the steps shown.

#include "forms/FormBase.h"

class QCheckBox;
class TMyDBGrid;
class TMyEdit;

class TForm_Clr_RequestObjectReport : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Clr_RequestObjectReport(QWidget *parent = nullptr);
    ~TForm_Clr_RequestObjectReport() override;

    void AclApplicatorFilterExecute();
    void pColumns();

    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    QList<QCheckBox *> CheckBox_Steps;
    TMyDBGrid *MyDBGrid_Report;
    DataSet *ADO_Report;
};
