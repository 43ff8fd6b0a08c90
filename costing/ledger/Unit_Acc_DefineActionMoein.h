#pragma once

// The cost-factor type and the cost behaviour of each account of the chart, for the whole company: fixed,
// variable or mixed with its fixed percentage. Accounts are only edited here (right 512, held by the
// server's save); the station's finer behaviour is kept by costing's own window. The type is chosen from a
// list box of the company's types in place of a pick list; no print, as for the types window.

#include "common/Unit_Cos_ListForm.h"

class QComboBox;
class QLabel;
class TMyDBGrid;
class TMyEdit;

class TForm_Acc_DefineActionMoein : public TForm_Cos_ListForm
{
    Q_OBJECT

public:
    explicit TForm_Acc_DefineActionMoein(QWidget *parent = nullptr);
    ~TForm_Acc_DefineActionMoein() override;

    QComboBox *ComboBox_TypeMoein;
    QComboBox *ComboBox_MoeinAction;
    TMyEdit *MyEdit_PercentAction;
    QLabel *Label_PercentAction;
    TMyDBGrid *MyDBGrid_List;
    DataSet ADO_DefineActionMoein;

protected:
    void AclNewExecute() override {}
    void AclDeleteExecute() override {}
    void AclSearchExecute() override;
    bool fErrorInsert() override;
    void pSave() override;

private:
    void pFillTypes();
    void pShowPercent();
};
