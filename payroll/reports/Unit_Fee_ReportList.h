#pragma once

// The payroll analytic report as a list: the fields ticked on the active subject area's tab (the pivot's
// catalogue, Main.Tbl_Main_PivotField of report 7570 + the area), the period and the filter panel go to
// dbo.SP_Fee_InformationPersonel as its 21 arguments, filters as keys and fields as catalogue names; the
// grid shows the columns the server heads, sums its numbers in the footer and counts its rows, and the
// result goes to a workbook.

#include "reports/Unit_Fee_ReportListData.h"

#include "forms/FormBase.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QTableWidget;
class TFiscalPeriod;
class TPeriodWarning;

// The «نمایش افراد» choice: 0 active, 1 inactive, 2 all, as the group's ids.
QGroupBox *fPersonsShown(QWidget *parent, QButtonGroup *&group);

class TForm_Fee_ReportList : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Fee_ReportList(QWidget *parent = nullptr);

    TFiscalPeriod *Period;
    QLineEdit *MyEdit_PersonelCode;
    // The pick edits: the chosen row's title shown, its key in the property "RecNo" (0: no restriction).
    QLineEdit *MyEdit_GroupFormal, *MyEdit_CostCenter, *MyEdit_GroupCost, *MyEdit_Project,
        *MyEdit_GroupProject;
    QComboBox *ComboBox_Employee, *ComboBox_Insurance; // the code as the item's data, 0 the first (all)
    QButtonGroup *RadioGroup_Persons;                  // "نمایش افراد": 0 active, 1 inactive, 2 all
    TPeriodWarning *Label_Warning;
    QCheckBox *CheckBox_All;
    QTabWidget *PageControl_Areas; // a tab an area, its index the area's; a checkable list of its fields
    QLineEdit *MyEdit_Search;
    QTableView *Grid_Report;
    QStandardItemModel *Model;
    QSortFilterProxyModel *Proxy;
    QTableWidget *Grid_Footer;
    QLabel *Label_Count;
    QPushButton *Button_Apply, *Button_Excel, *Button_Exit;
    // The pick list over the window.
    QFrame *Panel_Pick;
    QLineEdit *MyEdit_PickSearch;
    QTableWidget *Grid_Pick;

    QListWidget *fAreaList(int area) const;
    // The active tab's ticked fields, in the list's order.
    QStringList fCheckedFields() const;
    // Runs the report: "گزارش مورد نظر ایجاد شد", or "خطایی در عملیات گزارش گیری رخ داده است!" and no rows.
    bool AclApplyFilterExecute();
    // The result, its first column left out, to a workbook the user names.
    bool AclExcelExecute();
    void pShowPick(QLineEdit *edit);
    void pPickConfirm();
    void pPickClear();
    // The footer's text of a column (the first counts the rows).
    QString fFooter(int column) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *fPickEdit(QLineEdit *&edit, const char *name, const FeeListRead &read);
    void pFooters();
    void pSearch(const QString &text);
    QLineEdit *vPicking = nullptr;
    QList<bool> vNumbers; // per result column
    bool vRan = false;
    QString vRunStart, vRunEnd; // the period of the rows shown
};
