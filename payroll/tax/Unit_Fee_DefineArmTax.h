#pragma once

// The company's tax offices ("تعريف حوزه هاي مالياتي"): code, title, city of the company's geography with
// its telephone prefix, telephone, the 12-character file number, the branch code ("01" unless given),
// address and the linked company account. The server keeps the code and the title per city unique, the
// file number 12 characters and an office that persons or summaries name from deletion
// (dbo.Trg_Fee_DefineArmTax_Rules).

#include "insurance/Unit_Fee_DefineArm.h"

class DataSet;

class TForm_Fee_DefineArmTax : public TFee_DefineArmForm
{
    Q_OBJECT

public:
    explicit TForm_Fee_DefineArmTax(QWidget *parent = nullptr);

    DataSet *ADO_DefineArmTax;
    TMyEdit *MyEdit_FileNO;
    TMyEdit *MyEdit_BranchNo;

protected:
    bool fErrorInsert() override;
    void pSave() override;
    void pDone(Verb verb) override;
};
