#pragma once

// The trading parties' statement: one row per party of a period with its debits, credits, opening balance,
// balance and credit limit (Sal.SP_CustomersStatement), and a party's lines with the running balance after
// each (Sal.SP_CustomerStatement).

#include "data/Unit_Sql.h"
#include "forms/FormBase.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QListWidget;
class TFiscalPeriod;
class TMyDBGrid;

// The filter both trading-party windows share: the period, the seller and the customer group, each list
// enabled by its check box.
struct SalPartyFilter
{
    TFiscalPeriod *Period = nullptr;
    QCheckBox *CheckBox_Seller = nullptr;
    QCheckBox *CheckBox_Group = nullptr;
    QComboBox *Combo_Seller = nullptr;
    QComboBox *Combo_Group = nullptr;
    QGroupBox *Box = nullptr;
    QGridLayout *Layout = nullptr;

    // The chosen seller (-1 customers of no seller) and group, 0 when the box is unticked or none chosen.
    int fSeller() const;
    int fGroup() const;
};
// withoutSeller adds the choice "فاقد واسط" to the sellers.
SalPartyFilter fPartyFilter(QWidget *parent, bool withoutSeller);

class TForm_Sal_CustomersStatement : public TFormBase
{
    Q_OBJECT
    // Set by the opening menu item: "0" every detail account that moves, else only customers.
    Q_PROPERTY(QString vCustomersOnly MEMBER vCustomersOnly)

public:
    explicit TForm_Sal_CustomersStatement(QWidget *parent = nullptr);
    ~TForm_Sal_CustomersStatement() override;

    void AclApplicatorFilterExecute();
    // The current party's lines in a window of their own, shown modally.
    void AclCircuitExecute();
    // The calls and their bound values.
    SqlStatement fSummary() const;
    // The values of a party's Sal.SP_CustomerStatement (TForm_Sal_CustomerAccount::fOpenStatement).
    QVariantList fLinesValues(int party) const;
    QList<int> fKinds() const;
    QList<int> fForms() const;
    int fLevel() const;

    QString vCustomersOnly = QStringLiteral("1");
    TFiscalPeriod *Period;
    QList<QCheckBox *> CheckBox_Kinds;
    QCheckBox *CheckBox1;
    QCheckBox *CheckBox_First;
    QCheckBox *CheckBox_Seller;
    QCheckBox *CheckBox_Group;
    QComboBox *Combo_Seller;
    QComboBox *Combo_Group;
    QListWidget *List_Forms;
    TMyDBGrid *MyDBGrid_Summary;
    DataSet *ADO_Circuit;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pSaleForms();
    void pShowOpening();
    bool vShown = false;
};

void pRegisterSalStatementForms();
