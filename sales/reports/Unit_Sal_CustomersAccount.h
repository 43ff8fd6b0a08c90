#pragma once

// The trading parties' account report: one row per party of a period from the voucher lines of the report's
// ledgers (Sal.SP_CustomersAccount), the current party's split by ledger and by currency
// (Sal.SP_CustomersAccountDetail), and its account lines (Sal.SP_CustomerAccount) in the turnover window.

#include "data/Unit_Sql.h"
#include "forms/FormBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class TFiscalPeriod;
class TMyDBGrid;

class TForm_Sal_CustomersAccount : public TFormBase
{
    Q_OBJECT
    // Set by the opening menu item: "0" every detail account that moves, else only customers.
    Q_PROPERTY(QString vCustomersOnly MEMBER vCustomersOnly)

public:
    explicit TForm_Sal_CustomersAccount(QWidget *parent = nullptr);
    ~TForm_Sal_CustomersAccount() override;

    void AclApplicatorFilterExecute();
    // The current party's account in the turnover window, shown modally; with the ledger button only on the
    // split's current ledger (every report ledger when the split is empty).
    void AclCircuitExecute(bool currentMoein = false);
    // The parties' call and its bound values.
    SqlStatement fSummary() const;

    QString vCustomersOnly = QStringLiteral("2");
    TFiscalPeriod *Period;
    QCheckBox *CheckBox_Seller;
    QCheckBox *CheckBox_Group;
    QComboBox *Combo_Seller;
    QComboBox *Combo_Group;
    TMyDBGrid *MyDBGrid_Summary;
    TMyDBGrid *MyDBGrid_Detail;
    TMyDBGrid *MyDBGrid_Valuta;
    DataSet *ADO_Circuit;
    DataSet *ADO_Detail;
    DataSet *ADO_Valuta;
    QLabel *Label_DetailSums;
    QLabel *Label_ValutaSums;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pOpenSplits();
    bool vShown = false;
};
