#pragma once

// The order forecast: per item (and warehouse) the issue of a past period, what it forecasts for the days
// to order for, the period's net movement and the order it leaves, with the item's stock limits, the
// period's purchase rates and the last supplier, computed by the server (Clr.Fun_OrderForecast).

#include "forms/FormBase.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QRadioButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Clr_ReportOrder : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Clr_ReportOrder(QWidget *parent = nullptr);
    ~TForm_Clr_ReportOrder() override;

    void AclApplicatorFilterExecute();
    QString fSql(QVariantList &values) const;

    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    TMyEdit *MyEdit_DiffDate;
    TMyEdit *MyEdit_Days;
    QRadioButton *RadioButton_Cellar;
    QRadioButton *RadioButton_Company;
    QCheckBox *CheckBox_Cellar;
    QCheckBox *CheckBox_Zero;
    QListWidget *ListBox_Cellars;
    TMyDBGrid *MyDBGrid_Perusal;
    DataSet *ADO_Report;
};
