#pragma once

// The running totals of an account-turnover report: the debit and credit turnover and the balance from the
// report's first line down to its current one, in the order the report shows its rows. The running sums
// are worked out once per reading of the report's rows (exact amounts), not once per cursor move.

#include "text/Money.h"

#include <QDialog>
#include <QPointer>
#include <QVector>

class DataSet;
class QCheckBox;
class QLineEdit;

class TForm_Acc_DebrisLine : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Acc_DebrisLine(QWidget *parent = nullptr);

    QLineEdit *Edit_Debtor;
    QLineEdit *Edit_Creditor;
    QLineEdit *Edit_Remain;
    // The totals shown.
    Money vDebtor;
    Money vCreditor;

    // Follows ADO's current row from now on (currency: its currency amount columns); CheckBox is the
    // report's "گردش و مانده در خط", unticked when the window closes and closing it when unticked.
    void CalculateDebrisLine(DataSet *ADO, bool currency, QCheckBox *CheckBox);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void pShowTotals();

    QPointer<DataSet> vDataSet;
    QPointer<QCheckBox> vCheckBox;
    bool vCurrency = false;
    // Debit and credit sums from the first row to each row; worked out again when the rows change.
    QVector<QPair<Money, Money>> vRunning;
    bool vRead = false;
};

// The hook's work: the window of CheckBox's report (made and placed beside the report when there is none),
// following ADO.
TForm_Acc_DebrisLine *fShowDebrisLine(DataSet *ADO, bool currency, QCheckBox *CheckBox);
void pRegisterDebrisLine();
