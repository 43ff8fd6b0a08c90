#pragma once

// The payroll ledger review ("مرور حقوق و دستمزد"): a trial balance of the accounts payroll's vouchers
// touch, at one of six levels, drilled from a row to the next level and back, and the turnover of a row
// ("گردش حساب"). The balances are the ledger's own review over payroll's vouchers, under the ledger's rules
// of what the user sees (dbo.SP_Fee_SalaryFeePerusal, right 717).
// The period is a range of the fiscal year's months (the last month to its last day, Esfand 30 in a leap
// year) or, in the mode "شماره:", of its voucher numbers; each mode completes the other (the months' first
// and last voucher numbers, the numbers' first and last voucher dates, which bound the person-hours). At the
// cost centre and activity levels each row shows its person-hours ("نفر ساعت") with their total. The rows
// print as "Rep_Fee_SalaryFeePerusal" (print code 623, with the path or "تراز " and the level, the period
// and the hours' total), go to a workbook ("تراز " or "ریز " and the level) and to a chart. The turnover
// lists the row's voucher lines under the review's path and the account, opens a line's voucher ("  سند  ",
// double click), shows the running balance beside itself ("گردش و مانده در خط", TForm_Acc_DebrisLine),
// prints as "Rep_Fee_SalaryFeeCircuit" (624) and exports.

#include "posting/Unit_Fee_SalaryFeePerusalData.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QPushButton;
class TMyDBGrid;

class TForm_Fee_SalaryFeePerusal : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_SalaryFeePerusal(QWidget *parent = nullptr);

    QComboBox *ComboBox_StartMonth; // year * 100 + month of the fiscal year's months
    QComboBox *ComboBox_EndMonth;
    QComboBox *ComboBox_Detail; // the level a row is drilled into
    QCheckBox *CheckBox_Balance;
    DataSet *ADO_Perusal;
    TMyDBGrid *MyDBGrid_Perusal;
    QLabel *Label_Path;
    QLabel *Label_Sums;
    QPushButton *BitBtn_Back;

    // The level keys, in order: Group, Total, Moein, Formal, CostCenter, Project.
    static const QStringList Levels;
    QString fLevel() const { return vLevel; }
    QRadioButton *RadioButton_Date;   // "تاريخ:": the months give the period (the default)
    QRadioButton *RadioButton_Number; // "شماره:": the voucher numbers do
    QLineEdit *Edit_StartNo;
    QLineEdit *Edit_EndNo;
    // The period's first and last day: the end month's last day, Esfand 30 in a leap year; by voucher
    // numbers the first and last day of the vouchers numbered so.
    QString fStartDate() const;
    QString fEndDate() const;
    // Completes the other side of the range: the voucher numbers of the months, or the dates of the numbers.
    void pSetDate();

    void AclPerusalExecute(const QString &level);
    void AclDetailExecute();
    void AclBackDetailExecute();
    void AclCircuitExecute();
    void pRefresh();
    void pDetailLevels(); // the levels a row may be drilled into
    // The rows to a workbook ("تراز " or "ریز " and the level) and to a chart.
    void AclExportToExecute();
    void AclExportToChartExecute();

private:
    struct Step
    {
        QString level;
        int recNo;
        QString path;
    };
    QString vLevel;
    QList<Step> vPath;
    QString vStartDate, vEndDate; // the number range's dates
    // The voucher range's arguments (fiscal year, first and last number; nulls by date).
    QVariantList fNumberRange() const;
    // What the review reads, with the period and the description for the print.
    FeePerusalRequest fRequest() const;
    // The restriction of each level from the drill path (record numbers), as the review takes them.
    QVariantList fRestrictions(const QString &extraLevel = {}, int extraRecNo = 0) const;
};

// "گردش حساب": the voucher lines behind one row of the review, with their running balance, the voucher of a
// line, the print "Rep_Fee_SalaryFeeCircuit" and the export.
class TForm_Fee_SalaryFeeCircuit : public QDialog
{
    Q_OBJECT

public:
    // description: the review's path and the row's account, shown above the lines and printed.
    TForm_Fee_SalaryFeeCircuit(const QString &description, QWidget *parent = nullptr);

    DataSet *ADO_Circuit;
    TMyDBGrid *MyDBGrid_Circuit;
    QLabel *Label_Des;
    QCheckBox *CheckBox_DebrisLine;

    void AclShowDocumentExecute();
    void AclExportToExecute();
};

void pRegisterPayrollPerusalForms();
