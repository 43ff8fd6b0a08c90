#pragma once

// The latest changes, or all changes, of documents by users and modules, from the row history.

#include "forms/FormBase.h"

#include <QList>

class DataSet;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class TMyDBGrid;

class TForm_Main_UserActivity : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_UserActivity(QWidget *parent = nullptr);
    ~TForm_Main_UserActivity() override;

    DataSet *ADO_UserActivity;
    TMyDBGrid *MyDBGrid_UserActivity;
    QComboBox *ComboBox_User; // the active users; the first entry stands for all
    QLineEdit *MyEdit_FromDate;
    QLineEdit *MyEdit_ToDate;
    QRadioButton *RadioButton_Latest;
    QRadioButton *RadioButton_All;
    // Accounting, warehouse, sales, treasury, payroll, fixed assets.
    QList<QCheckBox *> CheckBox_Systems;
    QAction *AclExportExcel;

    void BitBtn_ApplicatorFilterClick();
};
