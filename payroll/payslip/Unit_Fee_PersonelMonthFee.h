#pragma once

// The payslip issue window of a month, employment type and insurance (or every insurance): on the left the
// persons the month's run can take, on the right the month's payslip list with its totals. Persons go on
// and off the list (dbo.SP_Fee_AddPayslipPersons, dbo.SP_Fee_RemovePayslipPersons), the list is calculated
// by the run window (TForm_Fee_CalculateFee), issued (dbo.SP_Fee_IssuePayslips), given its message and
// printed on A5 or A4 ("Rep_Fee_ExportFishA5", "Rep_Fee_ExportFishA4"). Its database work is in
// Unit_Fee_PersonelMonthFeeData; the server holds every rule.
//
// TForm_Fee_PersonelMonthFee ("محاسبه و صدور فيش حقوقي", menu «فيش حقوقي», right 698) for a month, employment
// type and insurance (or every insurance): on the right the persons the month can take
// (dbo.Fun_Fee_PayslipList), on the left its payslip list with totals and state. Persons go on the list
// uncalculated (dbo.SP_Fee_AddPayslipPersons, right 698; refused with a later month's payslip) and off it
// (dbo.SP_Fee_RemovePayslipPersons, right 700; nobody goes when one has a later payslip or the month's files
// hold them, dbo.Fun_Fee_PayslipRemovalRefusal; an issued or posted one stays; «بازگردانی» takes everyone
// off); «محاسبه» runs the list's payslips not yet issued; «صدور فیش» issues the calculated ones with the pay
// date (dbo.SP_Fee_IssuePayslips); the message goes on the chosen payslips (dbo.SP_Fee_SavePayslipMessage,
// right 699); print, preview and design on A5 or A4 take the chosen persons' calculated payslips
// (dbo.Fun_Fee_PrintPayslipRows, one row an item: salary items by title, loans and premiums by kind, benefit
// or deduction by the item's settings, a negative leave buy-back P136 the first deduction by its size, so the
// print and the preview show it alike) through the templates reports/Rep_Fee_ExportFishA5.fr3 and
// Rep_Fee_ExportFishA4.fr3 (print codes 603, 637), the box's message on them. «نمايش در وب» publishes the
// month's payslips of the insurance and type to the web payslip service or withdraws them
// (dbo.SP_Fee_PublishPayslips, right 13973: a flag row of Tbl_Fee_WebMonthFeeActive, refused while a payslip
// of the list is uncalculated or none is calculated, each change in the history log); with every insurance
// shown it is off. The outside service that shows the published payslips is not part of the program. «گزارش
// نحوه پرداخت» opens the payment-method report of the month's payslips (reserves/' TForm_Fee_FeePayType with
// "Tag" 0), where each payslip gets its payment method. «خروجي به» exports the list (sheet «محاسبه حقوق » and
// the month), «انتخاب همه» (Ctrl+A) selects all of it, «انتخاب فونت» chooses the font the payslips' message
// prints in for the rest of the run.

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

// Calculating and issuing, taking persons off the list, publishing to the web.
static constexpr int RightPayslipCalculate = 699;

static constexpr int RightPayslipRemove = 700;

static constexpr int RightPayslipWeb = 13973;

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
        *AclPayType, *AclExportTo, *AclLeftSelectAll, *AclFont, *AclExit;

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
