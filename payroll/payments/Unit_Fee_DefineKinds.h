#pragma once

// The payroll's loan kinds ("تعريف انواع وام") and complementary insurance kinds ("تعريف انواع بيمه
// تکميلي"): one window configured per kind. A kind has a title unique in the company and an active flag (a
// loan kind its ceilings and what the payslip shows too); its code comes from the key counter and names its
// item rows (L/LD or C and the code): a new kind adds no column, and a row not stored reads as 0 (the LD
// text as empty). A credit ceiling of 0 is no ceiling, so any loan ceiling fits under it. The server keeps
// the code, the column name, the trimmed title, the ceilings' order and a used kind from deletion
// (dbo.Trg_Fee_DefineKind_Rules); the uses are found by the kind's code (dbo.Fun_Fee_KindUses), not by a
// foreign key, so a request saved while its kind is deleted is not held back by the key.

#include "forms/FormBase.h"

class DataSet;
class QCheckBox;
class QRadioButton;
class TMyDBGrid;
class TMyEdit;

class TFee_KindForm : public TFormBase
{
    Q_OBJECT

public:
    enum class Kind
    {
        Loan,
        ComIns
    };
    TFee_KindForm(Kind kind, QWidget *parent = nullptr);
    ~TFee_KindForm() override;

    DataSet *ADO_List;
    TMyDBGrid *MyDBGrid_List;
    TMyEdit *MyEdit_Title;
    QCheckBox *CheckBox_Active;
    // Loan kinds only (null otherwise).
    TMyEdit *MyEdit_CeilCredit = nullptr;
    TMyEdit *MyEdit_CeilPersonel = nullptr;
    QRadioButton *RadioButton_Debris = nullptr;
    QRadioButton *RadioButton_Pay = nullptr;
    // The code of the kind in hand (0 while none).
    int vCode = 0;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void pDone(Verb verb) override;

private:
    Kind vKind;
    QString vTable;
    QString vCodeColumn;
    QString vTitleColumn;
};

class TForm_Fee_DefineLoan : public TFee_KindForm
{
    Q_OBJECT

public:
    explicit TForm_Fee_DefineLoan(QWidget *parent = nullptr) : TFee_KindForm(Kind::Loan, parent) {}
};

class TForm_Fee_DefineCompleteIns : public TFee_KindForm
{
    Q_OBJECT

public:
    explicit TForm_Fee_DefineCompleteIns(QWidget *parent = nullptr) : TFee_KindForm(Kind::ComIns, parent) {}
};
