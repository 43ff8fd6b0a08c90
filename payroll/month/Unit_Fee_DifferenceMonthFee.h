#pragma once

// Supplementary payslips ("فیش متمم", the period chooser's mode 14) of one issue month, insurance and
// employment type: the month's persons with their decree in force on the right, the month's supplements
// (their totals) on the left. Adding makes a person's supplement over the months its decree reopens,
// calculating works each month out anew on the payslip calculation (Unit_Fee_Supplement), removing
// takes supplements away, printing gives their differences, new payslips or totals; the server checks
// every step. Uncalculated supplements of this session are
// dropped when the window opens and closes; those of other users' sessions stay.
//
// TForm_Fee_DifferenceMonthFee ("فیش متمم", the chooser's mode 14, rights 706 calculate and 707 remove under
// 705) lists the month's persons with their decree in force and the month's supplements (their totals);
// adding makes each chosen person's supplement (the refused ones under «نتیجه عملیات» with the server's
// reason: one as the message, more behind «بیشتر»; adding all always behind it), calculating works the
// uncalculated ones out, removing takes one or all away; «جزئیات فیش» opens the field viewer; «ارسال به
// اکسل» exports the supplements listed (sheet «محاسبه متمم حقوق»). Print, preview and design («چاپ»,
// «نمايش», «طراحي») each ask the kind: «چاپ ريز متمم» the differences of the earlier months, «چاپ فيش جديد»
// their new payslips, «چاپ متمم کل» the totals, of the listed persons, calculated and with a net pay
// (dbo.Fun_Fee_PrintSupplementRows, one row an item as the payslip print has them, with the person's active
// bank account, insurance, unit and post; in the totals P140 and P139 the year so far of the regular
// payslips' P119 and P141), on reports/Rep_Fee_ExportDifference.fr3 (print code 627), a page a payslip.
// Its uncalculated supplements go when it opens and closes.

#include "month/Unit_Fee_DifferenceMonthFeeData.h"

#include <QDialog>

class DataSet;
class QAction;
class QComboBox;
class QLabel;
class QTableWidget;
enum class ListPrint;

// Making and calculating supplements; removing them.
static constexpr int RightSupplementCalculate = 706;
static constexpr int RightSupplementRemove = 707;

class TForm_Fee_DifferenceMonthFee : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_DifferenceMonthFee(QWidget *parent = nullptr);
    ~TForm_Fee_DifferenceMonthFee() override;

    QComboBox *DBLookup_Insurance, *DBLookupComboBox1, *ComboBox_MonthName, *ComboBox_MonthNo;
    QTableWidget *MyDBGrid_Personel, *MyDBGrid_MonthFee;
    QLabel *StatusBar;
    QAction *AclSelectOne, *AclSelectAll, *AclDeSelectOne, *AclDeSelectAll, *AclCalculateFee, *Acl_Report,
        *AclCtrlA, *AclPrinting, *AclPrintPreview, *AclPrintSetup, *AclExportTo, *AclExit;
    DataSet *ADO_Print, *ADO_Export;

    void DataDataChange();
    // The result lines of adding the persons of the rows (empty when all were added).
    QStringList fAdd(const QList<int> &rows);
    QStringList fCalculate();
    void pRemove(bool all);
    // Prints the listed persons' supplements of a kind (0 the differences of the earlier months, 1 their
    // new payslips, 2 the totals) on "Rep_Fee_ExportDifference"; false when there is nothing to print.
    bool ConfigPrint(int kind, ListPrint action);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    FeeSupplementMonth fPeriod() const;
    int fInsurance() const;
    int fEmployee() const;
    void CADO_PersonelList();
    void CADO_PersonelMonthFee();
    void pDropUncalculated();
    // The lines of an operation under «نتیجه عملیات»: a single one as the message unless behindMore.
    void pShowLines(const QStringList &lines, bool behindMore);
    QString m_fiscalStart;
};
