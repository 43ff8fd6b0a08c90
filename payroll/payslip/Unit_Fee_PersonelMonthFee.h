#pragma once

// The payslip issue window of a month, employment type and insurance (or every insurance): on the left the
// persons the month's run can take, on the right the month's payslip list with its totals. Persons go on
// and off the list (dbo.SP_Fee_AddPayslipPersons, dbo.SP_Fee_RemovePayslipPersons), the list is calculated
// by the run window (TForm_Fee_CalculateFee), issued (dbo.SP_Fee_IssuePayslips), given its message and
// printed on A5 or A4 ("Rep_Fee_ExportFishA5", "Rep_Fee_ExportFishA4"). Its database work is in
// Unit_Fee_PersonelMonthFeeData; the server holds every rule.

#include "forms/Unit_ListPrint.h"
#include "payslip/Unit_Fee_PayslipRun.h"
#include "payslip/Unit_Fee_PersonelMonthFeeData.h"

#include <QDialog>

class DataSet;
class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TMyDBGrid;

class TForm_Fee_PersonelMonthFee : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_PersonelMonthFee(QWidget *parent = nullptr);

    // Rereads both lists for the month, type and insurance chosen, and writes the payroll period.
    void DataDataChange();
    void AclSelectAllExecute();
    void AclSelectOneExecute();
    void AclDeSelectOneExecute();
    void AclDeSelectAllExecute();
    // The list's payslips not yet issued, which a run calculates.
    QList<FeePayslip::RunPerson> fRunPersons() const;
    // The run window over them; true when it ran.
    bool AclCalculateFeeExecute();
    void AclIssueExecute();
    void AclSaveMessageExecute();
    // Publishes the month's payslips of the insurance and type to the web, or withdraws them (right 13973).
    void AclShowInWebExecute();
    void AclCtrlAExecute();
    // The payment-method report of the month's payslips.
    void AclPayTypeExecute();
    void P_ConfigPrint(ListPrint kind, const QString &paper);

    int fYear() const;
    int fMonth() const;
    int fEmployee() const;
    // The insurance chosen; 0 for every insurance.
    int fInsurance() const;
    // The persons an action takes on the right: the selected rows when two or more, else the current one.
    QStringList fPersonnelListToPrint() const;

    QComboBox *ComboBox_MonthName, *ComboBox_MonthNo, *DBLookupComboBox1, *DBLookup_Insurance;
    QCheckBox *cbAllInsurances;
    QLineEdit *MyEdit_Date, *MyEdit_Message;
    QPushButton *BitBtn_ShowInWeb;
    DataSet *ADO_PersonelList, *ADO_PersonelMonthFee, *ADO_Print;
    TMyDBGrid *MyDBGrid_BFPersonel, *MyDBGrid_AFPersonel;
    QAction *AclSelectAll, *AclSelectOne, *AclDeSelectOne, *AclDeSelectAll, *AclCalculateFee,
        *AclClearCalculateFee, *AclIssue, *AclCtrlA, *AclPrinting, *AclPrintPreview, *AclPrintSetup,
        *AclPayType, *AclExit;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pAdd(const QStringList &persons);
    void pLoadMessage();
    void pWebState();
    FeePayslipMonth fPeriod() const;
    bool m_filling = false; // the lists are being reread: the message box keeps its text
    QString m_yearMonth;    // the month the pay date was set for
};
