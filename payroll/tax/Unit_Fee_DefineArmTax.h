#pragma once

// The company's tax offices ("تعريف حوزه هاي مالياتي"): code, title, city of the company's geography with
// its telephone prefix, telephone, the 12-character file number, the branch code ("01" unless given),
// address and the linked company account. The server keeps the code and the title per city unique, the
// file number 12 characters and an office that persons or summaries name from deletion
// (dbo.Trg_Fee_DefineArmTax_Rules).

#include "forms/FormBase.h"

class DataSet;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class TMyDBGrid;
class TMyEdit;

class TForm_Fee_DefineArmTax : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Fee_DefineArmTax(QWidget *parent = nullptr);
    ~TForm_Fee_DefineArmTax() override;

    DataSet *ADO_DefineArmTax;
    TMyDBGrid *MyDBGrid_ListArm;
    TMyEdit *MyEdit_NoArm;
    TMyEdit *MyEdit_NameArm;
    QComboBox *ComboBox_City;
    QLabel *Label_PreNumber;
    TMyEdit *MyEdit_TeleArm;
    TMyEdit *MyEdit_FileNO;
    TMyEdit *MyEdit_BranchNo;
    QPlainTextEdit *Memo_AddressArm;
    QComboBox *ComboBox_Company;
    int vCodeArm = 0;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void pDone(Verb verb) override;
};
