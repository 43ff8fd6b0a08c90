#pragma once

// The asset card ("کارت دارايي"): the whole history of one asset on one screen, read only: its present
// description, its depreciation threads, its monthly depreciation (split by row or merged by month), and
// the documents of internal transfers, cost price, rate and method changes and plaque changes. Prints the
// threads with the depreciation lines over "Rep_Ass_CardAsset", or with the transfers over
// "Rep_Ass_CardAsset_Place" when the transfers page is shown.
// Each list of changes starts with the asset's first state row; the depreciation rows are sorted by date or
// by thread, or merged by month. The prints stand under the asset's present state (the window's
// AssPrintMemos, which the module's print set-up writes into the template's memos).

#include "data/DataSet.h"
#include "forms/FormBase.h"

class DataSet;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class TMyDBGrid;

class TForm_Ass_CardAsset : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Ass_CardAsset(QWidget *parent = nullptr);

    // vRefRecNo: the asset's Tbl_Ass_DetailAsset.DRecNo.
    void pManagerForm(int vRefRecNo);
    // Reads the depreciation lines in the chosen view and sort.
    void pShowDepreciation();
    QString fTemplate() const;

    QLineEdit *Edit_NoPlaque, *Edit_NameAsset, *Edit_NoSecPlaque, *Edit_CostCenter, *Edit_Place,
        *Edit_Grantee, *Edit_Responsible, *Edit_Group, *Edit_Method;
    QCheckBox *CheckBox_NotExploit;
    QRadioButton *RadioButton_Split, *RadioButton_Merged, *RadioButton_ByDate, *RadioButton_ByThread;
    QTabWidget *PageControl;
    DataSet *ADO_Thread, *ADO_Calc, *ADO_Place, *ADO_Price, *ADO_Method, *ADO_Plaque;
    TMyDBGrid *MyDBGrid_Thread, *MyDBGrid_Calc, *MyDBGrid_Place, *MyDBGrid_Price, *MyDBGrid_Method,
        *MyDBGrid_Plaque;

private:
    void pHeader();
    int vAsset = 0;
};

void pRegisterAssCardForms();
