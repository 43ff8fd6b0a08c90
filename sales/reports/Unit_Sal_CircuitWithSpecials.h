#pragma once

// The goods sales and attributes report: per goods item sold in a period (of one item group or all) its
// sold, returned and net quantities and amounts with its specials values, one column per special
// (Sal.SP_Sal_CircuitWithSpecials); the grid takes the columns the result carries.

#include "forms/FormBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TFiscalPeriod;
class TMyDBGrid;

class TForm_Sal_CircuitWithSpecials : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_CircuitWithSpecials(QWidget *parent = nullptr);
    ~TForm_Sal_CircuitWithSpecials() override;

    void CADO_GroupObject();
    void AclApplicatorFilterExecute();
    // The call and its values: the period, all inventory kinds, the chosen group or 0.
    QString fSql(QVariantList &values) const;
    QString vRefGroup() const;

    TFiscalPeriod *Period;
    QCheckBox *CheckBox_GroupObject;
    QComboBox *DBLCombo_GroupObject;
    QLineEdit *Edit_Search;
    TMyDBGrid *MyDBGrid_SpecialObject;
    QLabel *Label_Footer;
    DataSet *ADO_Special;

private:
    void pFooter(const QStringList &own);
};
