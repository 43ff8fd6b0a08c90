#pragma once

// The payroll analytic report as a list: the fields ticked on the active subject area's tab (the pivot's
// catalogue, Main.Tbl_Main_PivotField of report 7570 + the area), the period and the filter panel go to
// dbo.SP_Fee_InformationPersonel as its 21 arguments, filters as keys and fields as catalogue names; the
// grid shows the columns the server heads, sums its numbers in the footer and counts its rows, and the
// result goes to a workbook.

// Unit_Fee_ReportList (TForm_Fee_ReportList, "گزارش تحليلي" as a list, the pivot's tool bar «گزارش لیستی»):
// the fields ticked on the active area's tab (a tab an area, «سنوات» first; «انتخاب همه» ticks the active
// tab's) become the columns of dbo.SP_Fee_InformationPersonel's 21-argument form: the filter text and count
// must be empty and 0 (no SQL travels), the company and user must be the session's, the fields are catalogue
// names (dbo.Fun_Fee_InformationColumns gives the headings: every field's caption, where the areas' list of
// names would head some tabs with the columns' names, and which are numbers), the filters keys: personnel
// code, «نمایش افراد» (0 no end of work, 1 ended, 2 all), cost centre, activity, detail-account group,
// cost-centre group, activity group (pick lists over the window), employment type and insurance (0 for all).
// A row's own cost centre, type and insurance restrict it where the area has them, else the person's latest
// decree; the activity and its groups only on the time sheets (refused elsewhere, and offered only there);
// the detail-account group is the person's. The rows come from the area's pivot source, so its rights and row
// rules hold (a hidden buy-back is no row); the time sheets' figures are summed by the chosen texts. The grid
// sums its numbers in the footer («سال» and the first column excepted; the first counts the rows), searches
// as typed (yeh and kaf as stored), warns when the period, type or insurance changed since the run, says
// "گزارش مورد نظر ایجاد شد" or "خطایی در عملیات گزارش گیری رخ داده است!" with no rows, and writes «گزارش
// اکسل» without its first column (sheet "لیست اسناد انتخابی", the tab's caption merged in green over the
// titles on grey); a workbook that cannot be written is said.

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
