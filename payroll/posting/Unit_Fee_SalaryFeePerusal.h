#pragma once

// The payroll ledger review ("مرور حقوق و دستمزد"): a trial balance of the accounts payroll's vouchers
// touch, at one of six levels, drilled from a row to the next level and back, and the turnover of a row
// ("گردش حساب"). The balances are the ledger's own review over payroll's vouchers, under the ledger's rules
// of what the user sees (dbo.SP_Fee_SalaryFeePerusal, right 717).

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
    // The review's query (its values appended), with the period and the description for the print.
    QString fSql(QVariantList &values) const;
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
