#pragma once

// "مقايسه داده ها" (right 4039): every comparable table of the company compared between this server and
// another server of the register (fCompareTables): first the structure, table by table and column by
// column, then the rows of each table whose structure agrees, counted as the same, different, «رکورد کم»
// (only here) and «رکورد اضافي» (only there), with the rows apart and their values side by side. The tables
// are chosen in "تنظيمات" (TForm_Rep_OptionCompare). "يکسان سازي" (right 4041 on both) makes the other
// server's rows the same as this server's for the tables and kinds ticked in the summary (fMendTables),
// and lists each row it refused with the reason. The other server is reached under the user's own role
// there, with the password the user types for it; the password is never kept, the connection only until
// the window closes or compares again.

#include "compare/Unit_Rep_Compare.h"
#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <QDialog>
#include <QSet>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTableWidget;
class QTabWidget;

// "تنظيمات": the tables to compare, all chosen at first; a filter line narrows the list, and «انتخاب
// جداول فيلتر شده» chooses the tables it shows (the others keep their choice).
class TForm_Rep_OptionCompare : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Rep_OptionCompare(QWidget *parent = nullptr);

    // The comparable tables of this server; false, the reason shown, when they cannot be read.
    bool fLoad();
    QList<int> fChosen() const;
    bool fAllChosen() const;

    QLineEdit *Edit_Filter;
    QTableWidget *Grid_Option;
    QAction *AclSelectAll, *AclClearAll, *AclSelectFiltered;

private:
    void pApplyFilter();
    void pCheck(bool filteredOnly, bool on);
};

class TForm_Rep_DataCompare : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Rep_DataCompare(QWidget *parent = nullptr);
    ~TForm_Rep_DataCompare() override;

    QComboBox *ComboBox_Server;
    QLineEdit *Edit_DataBase;
    QLineEdit *Edit_Password;
    QTabWidget *PageControl;
    QTableWidget *Grid_Structure;  // the tables' structure
    QTableWidget *Grid_Columns;    // the columns of the table chosen above
    QCheckBox *CheckBox_Differing; // «جداول داراي رکورد متفاوت»
    QTableWidget *Grid_Data;       // per-table counts, with the kinds to mend ticked
    QTableWidget *Grid_Rows;       // the rows apart of the table chosen in the counts
    QTableWidget *Grid_Values;     // the row chosen, value by value
    QLabel *Label_Result;
    QProgressBar *ProgressBar;
    TForm_Rep_OptionCompare *Form_Option;
    QAction *AclCompare, *AclOption, *AclRefresh, *AclSyncData;

    void AclCompareExecute();
    void AclSyncDataExecute();
    // The summary as compared last.
    const QList<RepTableSummary> &fSummary() const { return vSummary; }

private:
    bool fCompare();
    void pShowSummary();
    void pShowColumns();
    void pShowRows();
    void pShowValues();
    const RepTableSummary *fDataTable() const;
    QList<RepTableSummary> vSummary;
    // Rows left out of the mending by their tick in the rows grid, as "table|key".
    QSet<QString> vLeftOut;
    // Rows the last mending left as they were, as "table|key", with the other server's reason.
    QMap<QString, QString> vRefused;
};
