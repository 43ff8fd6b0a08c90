#pragma once

// The company's cost-factor types (materials, wages, overheads), each with its counter account for
// production, service and administrative cost centres. Saved and deleted by the server (rights 426 new, 433
// edit, 413 delete), which refuses a title that equals another once spaces are taken out, and a type a
// budget account of an active period or a station's behaviour row keeps.
// The kind is the table's Kind column. A type an account of the chart or a station allocation's line names is
// kept too (dbo.Fun_Acc_TypeMoeinInUse). No print: its template "Rep_Acc_DefineTypeMoein" is not shipped.

#include "common/Unit_Cos_ListForm.h"

class QComboBox;
class TMyDBGrid;
class TMyEdit;

class TForm_Acc_DefineTypeMoein : public TForm_Cos_ListForm
{
    Q_OBJECT

public:
    explicit TForm_Acc_DefineTypeMoein(QWidget *parent = nullptr);
    ~TForm_Acc_DefineTypeMoein() override;

    TMyEdit *MyEdit_TypeName;
    QComboBox *ComboBox_Kind;
    QComboBox *ComboBox_Moein;
    QComboBox *ComboBox_Moein1;
    QComboBox *ComboBox_Moein2;
    TMyDBGrid *MyDBGrid_List;
    DataSet ADO_DefineTypeMoein;

protected:
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    void pDone(Verb verb) override;
    QVariantList fSavedKey() const override;
    void AclClearExecute() override;

private:
    int vSavedRecNo = 0;
};
