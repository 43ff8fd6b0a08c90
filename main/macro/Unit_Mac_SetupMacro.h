#pragma once

// The import templates: each user's own of the company, naming the production basis, station, shift,
// period and raw-material warehouse, the sale process and form, the sale centre, method and delivery site,
// the warehouse of the produced or traded goods and which processes a reception applies. What a template may
// name is offered by the production and sales modules (IMacroProduction, IMacroSales); the server keeps each
// user to the own templates and writes only with right 7079.

#include "forms/FormBase.h"

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class TMyDBGrid;
class TMyEdit;

class TForm_Mac_SetupMacro : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Mac_SetupMacro(QWidget *parent = nullptr);
    ~TForm_Mac_SetupMacro() override;

    DataSet *ADO_SetupMacro;
    TMyEdit *MyEdit_Title;
    TMyEdit *MyEdit_Separator;
    QCheckBox *CheckBox_IsActive;
    QComboBox *ComboBox_Activity;
    QComboBox *ComboBox_Station;
    QComboBox *ComboBox_Shift;
    QComboBox *ComboBox_Period;
    QComboBox *ComboBox_CellarUse;
    QComboBox *ComboBox_Process;
    QComboBox *ComboBox_Form;
    QComboBox *ComboBox_SaleCenter;
    QComboBox *ComboBox_SaleMethod;
    QComboBox *ComboBox_DeliverySite;
    QComboBox *ComboBox_CellarPro;
    QCheckBox *CheckBox_IsUsePor;
    QCheckBox *CheckBox_IsUseClr;
    QCheckBox *CheckBox_IsUseSal;
    TMyDBGrid *MyDBGrid_SetupMacro;

    int vRowId = 0;

    void AclNewExecute() override;
    void AclDeleteExecute() override;

protected:
    void AclFetchExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;

private:
    void pFillChoices();
    void pFillForms(int process);
    void pFillStations(int activity);
    static int fKey(const QComboBox *box);
};
