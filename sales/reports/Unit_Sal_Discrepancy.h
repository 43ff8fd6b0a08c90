#pragma once

// The sales discrepancy reports (sales against the warehouse per warehouse and item, and the forms of a
// process with what is still open on their rows) and the profit and loss adjusted to the replacement value.

#include "data/Unit_Sql.h"
#include "forms/FormBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TFiscalPeriod;
class TMyDBGrid;

class TForm_Sal_Reports : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_Reports(QWidget *parent = nullptr);
    ~TForm_Sal_Reports() override;

    // The report of the chosen kind.
    void AclApplicatorFilterExecute();
    // Along the process's forms: the document of the current report row narrows the next form's rows.
    void pNextForm(bool forward);
    // The forms of the current process, by priority (its start form first).
    void pRefreshForms();
    void pEnableDrill();

    TFiscalPeriod *Period;
    QRadioButton *RadioButton_NoBase;
    QRadioButton *RadioButton_Forms;
    QComboBox *Combo_Process;
    QListWidget *List_Forms;
    QCheckBox *CheckBox_PerForm;
    QCheckBox *CheckBox_OpenOnly;
    QCheckBox *CheckBox_Specials;
    QPushButton *Button_Next;
    QPushButton *Button_Back;
    QStackedWidget *Pages;
    TMyDBGrid *MyDBGrid_Report1;
    TMyDBGrid *MyDBGrid_Report3;
    DataSet *ADO_Report1;
    DataSet *ADO_Report3;
    qint64 vDocumentNo = 0;

private:
    SqlStatement fReport() const;
    DataSet *fShown() const;
};

class TForm_Sal_CostAndBenefitOFAlternativeValue : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_CostAndBenefitOFAlternativeValue(QWidget *parent = nullptr);
    ~TForm_Sal_CostAndBenefitOFAlternativeValue() override;

    void AclApplicatorFilterExecute();
    SqlStatement fReport() const;
    // The footer: the rows counted and the quantity, amount, replacement value and adjusted profit summed.
    void pFooter();

    TFiscalPeriod *Period;
    QLineEdit *Edit_Search;
    QLabel *Label_Footer;
    QCheckBox *CheckBox_Kind;
    QComboBox *Combo_Process;
    QCheckBox *CheckBox_HaveAmount;
    TMyDBGrid *MyDBGrid_SpecialObject;
    DataSet *ADO_Report;
};

void pRegisterSalDiscrepancyForms();
