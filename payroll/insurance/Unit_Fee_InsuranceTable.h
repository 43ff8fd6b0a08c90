#pragma once

// A kind's yearly insurance tables ("تعريف جدول بيمه"): the daily ceiling (or none), the minimum daily
// wage, the child limit and the year's salary coefficient, and per insured state the employee's and
// employer's rates in four parts with the flag that keeps the state out of the file. The server keeps the
// years from 1370, one table a kind and year, rates from 0 to 100, and freezes a year's table and rates
// once it has payslips of the kind (dbo.Trg_Fee_InsuranceTable_Rules).
//
// Per insured state (the codings of the setting FeeInsuranceCode, «جدول گروه بيمه اي» of the system settings;
// an empty list says the setting is not chosen or its coding has no codes) the eight rates and «عدم نمايش در
// ديسکت», posted by their own button; under «سازمانهاي طرف مقابل :» the active company accounts that receive
// the treatment, unemployment and compensation contributions. Edit and delete need a table not in use
// (dbo.Fun_Fee_InsuranceTableUse).

#include "forms/FormBase.h"

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TMyDBGrid;
class TMyEdit;

// A kind's yearly tables: new, edit (also a state's rates), delete.
static constexpr int RightInsuranceTableNew = 634;
static constexpr int RightInsuranceTableEdit = 635;
static constexpr int RightInsuranceTableDelete = 636;

class TForm_Fee_InsuranceTable : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Fee_InsuranceTable(QWidget *parent = nullptr);
    ~TForm_Fee_InsuranceTable() override;

    // The kind the window works on (fInsuranceKind).
    void pSetInsurance(int code);

    DataSet *ADO_InsuranceTable;
    TMyDBGrid *MyDBGrid_InsuranceTable;
    QLabel *Label_NameInsurance;
    TMyEdit *MyEdit_Year;
    QRadioButton *RadioButton_Price;
    QRadioButton *RadioButton_NoPrice;
    TMyEdit *MyEdit_PriceInsurance;
    TMyEdit *MyEdit_MinFee;
    TMyEdit *MyEdit_ChildQtyLimit;
    TMyEdit *MyEdit_YearCoef;
    QComboBox *DBLookupComboBox_Code;
    QList<TMyEdit *> vRates;     // in the order of fRateColumns()
    QList<QComboBox *> vParties; // treatment, unemployment, compensation
    QCheckBox *CheckBox_NoDisket;
    QCheckBox *CheckBox_AllYears; // every year's table, not just the fiscal year's
    QPushButton *Button_PostRates;
    QLabel *Label_Totals;
    int vCodeInsurance = 0;
    QString vNameInsurance;
    int vYear = 0; // the year shown

    static QStringList fRateColumns();
    void pReadRates();
    void AclPostRatesExecute();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    // Whether the year's payslips of the insurance kind exist, also those the user may not read.
    bool fPayslipsOfYear() const;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void pDone(Verb verb) override;

private:
    void pShowTotals();
};
