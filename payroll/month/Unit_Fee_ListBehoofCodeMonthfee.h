#pragma once

// Every stored field of one person's payslip rows of a month (the monthly payslip and any supplementary
// ones), beside the salary items of the person's employment type and insurance and the person's work
// record of the month; read only. The payslip's and work record's items come as columns named as
// formulas name them.
//
// TForm_Fee_ListBehoofCodeMonthfee ("مشاهده کلیه فیلدهای فیش") shows the session company's payslip rows of a
// person's month (the monthly one and supplementary ones), their items as columns (dbo.Fun_Fee_PayslipItems),
// the items of the type and insurance with their newest settings, and the work record
// (dbo.Fun_Fee_MonthInfoItems); a column is found by its title.

#include <QDialog>

class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class DataSet;
class TMyDBGrid;

class TForm_Fee_ListBehoofCodeMonthfee : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_ListBehoofCodeMonthfee(QWidget *parent = nullptr);

    void Execute(const QString &vPersonel, const QString &vINSurance, const QString &vEmployee,
                 const QString &vYear, const QString &vMonth);
    // Opens the three lists and shows the viewer modally.
    int ShowModal();
    // Finds the payslip column titled as the search box says (blanks around either ignored) and selects it.
    bool fFindColumn();

    QString cPersonel, cINSurance, cEmployee, cYear, cMonth;
    QStandardItemModel *ADO_Report, *ADO_Info;
    DataSet *ADO_Behoof;
    QTableView *DBGridEh1, *DBGridEh2;
    TMyDBGrid *MyDBGrid_ListAdded;
    QLineEdit *Edit_Search;
    QLabel *Label_EmptyReport, *Label_EmptyInfo;

private:
    void pOpen();
};
