#pragma once

// The detailed payroll report (" انتخاب عوامل جهت نمايش در ريز گزارش حقوق و دستمزد"): the items shown in
// its three groups (information, deductions, benefits), saved per employment type, the persons and the
// period, and its print in one of four layouts by the number of items (print codes 615, 616, 618, 645).
// The rows come from dbo.Fun_Fee_ShortReportFee, which takes the chosen item names as arrays and sums
// them on the server; the report's fill gets the layout from the print request, not from this window.

#include "reports/Unit_Fee_PriorityReportFeeData.h"

#include <QDialog>
#include <QVariantMap>

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QTabWidget;
class QTableWidget;
class ReportEngine;

class TForm_Fee_PriorityReportFee : public QDialog
{
    Q_OBJECT

public:
    // The three lists, in the order the report's query and the window's tabs take them.
    enum List
    {
        Info = 0,
        Under = 1,
        Add = 2
    };

    explicit TForm_Fee_PriorityReportFee(QWidget *parent = nullptr);

    QComboBox *DBLookup_Employee;
    QComboBox *DBLookupCombo_Insurance;
    QComboBox *ComboBox_MonthName;
    QComboBox *ComboBox_MonthNo; // hidden "yyyy/mm" twin
    QComboBox *DBLookupComboBox_StartMonth;
    QCheckBox *CheckBox_Sum;
    QCheckBox *CheckBox_Month;
    QCheckBox *CheckBox_Latin;
    QCheckBox *CheckBox_ShowAllPersons;
    QCheckBox *CheckBox_AllPersonel;
    QCheckBox *CheckBox_NoPersonel;
    QTableWidget *MyDBGrid_BehoofList;
    QTableWidget *MyDBGrid_PersonelList;
    QTabWidget *TabWidget_Lists;
    QListWidget *ListBox[3];
    QLabel *Label_Count[3];
    QLabel *Label_Status; // the employment type in use, or that there is none
    int vReportRow = 0;
    QVariant vVersion; // of the type's lists as read (null: none stored); the save sends it

    void AclSearchEmployeeExecute();
    void AclFetchExecute();
    bool AclOKExecute();
    // Adds the current item to a list; false when it is refused (already in a list).
    bool fAddItem(int list);
    void pDelItem(int list);
    void pChangeOrder(int list, int step);
    void AclPlusExecute(int list);
    void AclClearExecute();
    void pLoadPersons();
    // The layout for the lists' counts: false (the user told) when there are too many items.
    bool fErrorValue();
    // Print (1), preview (2) or design (3) of the report.
    void P_ConfigPrint(int mode);
    void AclExportToExecute();

    QStringList fCodes(int list) const;
    QStringList fSelectedPersons() const;
    // What the report's rows are read over: the period, persons and chosen items.
    FeeShortReportRequest fReportRequest() const;
    // Opens the rows; false (the refusal shown) when the server refuses.
    bool fOpenRows(DataSet &rows) const;
    // What the report's fill needs: the title, the layout and each item's slot data.
    QVariantMap fPrintContext() const;

    // The counts rounded up to a multiple of v, added; the layout (4, 5, 7, 10) for the three counts, or 0
    // when they are too many.
    static int fCounterBox(int info, int under, int add, int v);
    static int fReportRow(int info, int under, int add);

private:
    using Item = FeeReportItem;
    QList<Item> vItems;
    QList<int> vShown; // vItems' rows the item grid shows
    bool vShowing = false;

    int fEmployee() const;
    int fInsurance() const;
    int fYear() const;
    int fMonth() const;
    const Item *fItem(const QString &code) const;
    void pShowItems();
    void pCountLabels();
    void pLock();
};

// The detailed report's fill (codes 615, 616, 618, 645) from its print request.
void pShortReportFeeFill(ReportEngine &report, const QVariantMap &context);
