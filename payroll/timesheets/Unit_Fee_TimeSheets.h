#pragma once

// The project time sheets: the year's input unit and unabsorbed activity, the activities each cost centre
// works on, who is staffed on them each month, and each person's monthly shares of an item's cost over
// them, which the payroll vouchers spread by.

#include <QDialog>
#include <QJsonArray>
#include <QPointer>

class DataSet;
class QAction;
class QChartView;
class QCloseEvent;
class QListWidget;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class TMyDBGrid;

// "مبناي تايم شيت (درصد)": the payroll year's settings (right 720), opened from the year chooser.
class TForm_Fee_TimeSheetType : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_TimeSheetType(QWidget *parent = nullptr);

    QButtonGroup *RadioGroup_Input;
    QComboBox *ComboBox_Project;
    int vYear = 0;

    void AclSearchExecute();
    bool AclOkExecute();
};

// " ارتباط مراکز هزينه با فعالیت": the activities linked to each cost centre (right 722).
class TForm_Fee_CostCenterProject : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_CostCenterProject(QWidget *parent = nullptr);

    DataSet *ADO_CostCenter;
    DataSet *ADO_Project;
    DataSet *ADO_Links;
    TMyDBGrid *MyDBGrid_CostCenter;
    TMyDBGrid *MyDBGrid_Project;
    TMyDBGrid *MyDBGrid_Links;

    QCheckBox *CheckBox_InactiveCenters;  // "نمايش غير فعال ها" of the cost centres
    QCheckBox *CheckBox_InactiveProjects; // and of the activities
    QPushButton *BitBtn_Refresh; // "به روز رساني ليست" of the cost centres, while following
    QPushButton *BitBtn_Edit, *BitBtn_Undo;
    bool vFollowing = true; // the links follow the cost-centre row (browsing); editing holds it

    void pReadCostCenters();
    void pReadProjects();
    void pReadLinks();
    // Links the current activity (a refusal shown at once) or every listed one (each refused activity
    // named in the closing summary): an active activity, once per cost centre.
    void AclAddItemExecute(bool all = false);
    // Removes the current link or all of the cost centre's; one that staffs someone stays, named.
    void AclDelItemExecute(bool all = false);
    // Holds the current cost centre (right 722; refused for an inactive one) until the undo.
    void AclEditExecute();
    void AclUndoExecute();

private:
    void pSetFollowing(bool following);
    void pShowDefinition(QPointer<QWidget> &form, const QString &name);
    void pLinksSummary(const QStringList &refused, const QString &done, const QString &failed);
    QPointer<QWidget> m_costCenterForm, m_projectForm;
};

// "افراد فعال در فعالیت ها": who works on each linked activity in a payroll month (rights 755, 756).
class TForm_Fee_ProjectPersons : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_ProjectPersons(QWidget *parent = nullptr);

    QComboBox *ComboBox_Month; // year * 100 + month of the fiscal year's months
    DataSet *ADO_Links;
    DataSet *ADO_Persons;
    TMyDBGrid *MyDBGrid_Links;
    TMyDBGrid *MyDBGrid_Persons;
    QComboBox *ComboBox_Person;

    int fYear() const;
    int fMonth() const;
    QTreeWidget *Tree_Projects; // cost centres, their activities and the people on them in the month
    QCheckBox *CheckBox_AllCostCenters;
    QCheckBox *CheckBox_PersonOnly;

    void pReadPersons();
    // The month's staffing tree (dbo.SP_Fee_ListProjects) for the chosen person and filters.
    void pReadTree();
    void AclAddItemExecute();
    // The chosen person on the tree's activity, or on every activity of its cost centre.
    void AclAddNodeExecute();
    void AclDelItemExecute();
    // The staffing of the tree's node: a cost centre's, an activity's or one person's.
    void AclDelNodeExecute();
    // The month copy, armed by the first press (dbo.SP_Fee_CopyProjectPersons, right 761 on the server).
    void AclCopyDataExecute();
    void AclCancelCopyExecute();
    QLabel *Label_Copy; // the pending copy's status line
    QAction *Act_CopyData;
    int vCopyFrom = 0; // year * 100 + month of the pending copy's source; 0 when none
    // Esfand of the year before into Farvardin of the fiscal year.
    void AclCopyYearExecute();
    // Each person on every active activity linked to a cost centre of his decrees.
    void AclAddDefaultsExecute();

    // Browsing (the tree follows the chosen person; removal and the month open) or editing (the tree, the
    // links and the month held; adding open), switched by AclEdit (F3) and AclOk (F2). Rows are written as
    // they are added or removed; closing while editing asks first.
    bool AclEditExecute();
    bool AclOkExecute();
    bool vEditing = false;
    QPushButton *BitBtn_Edit;
    QAction *AclOk; // the save the exit guard runs

protected:
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool fAddPerson(const QVariantList &link, QStringList &refused);
    void pSetEditing(bool editing);
    QList<QWidget *> m_browseOnly; // open only while browsing
    QList<QWidget *> m_editOnly;   // open only while editing (adding also needs people listed)
};

// One share of a person's time sheet as the window shows it and the workbooks carry it.
struct TimeSheetShare
{
    int item = 0;
    QString itemName;
    QString total;    // the item's whole rials
    int timeBase = 0; // minutes
    int costCenter = 0, costGroup = 0, project = 0, projectGroup = 0;
    QString costCode, costName, projectCode, projectName;
    QString cent, amount;
    int hour = 0, minute = 0;
};

// "تايم شيت": a person's shares of each item's cost over the activities that staff him in the month, given
// in percent, hours and minutes or rials (the server completes the other two), the month's working time they
// are measured against, the month's default sheets, and the per-person workbooks.
class TForm_Fee_CostProject : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_CostProject(QWidget *parent = nullptr);

    enum Column
    {
        ColItem,
        ColCostCenter,
        ColProject,
        ColCent,
        ColAmount,
        ColHour,
        ColMinute
    };

    QComboBox *ComboBox_Month;
    QComboBox *ComboBox_Employee;
    QComboBox *ComboBox_Insurance;
    QButtonGroup *RadioGroup_Kind; // 1 salary, 2 bonus, 3 years of service, 4 leave
    DataSet *ADO_Persons;
    TMyDBGrid *MyDBGrid_Persons;
    QTableWidget *Grid_Detail; // item, cost centre, activity, percent, rials, hours, minutes
    QLabel *Label_Sum;
    QLabel *Label_WorkTime;
    QComboBox *ComboBox_Entered; // everyone, entered, not entered
    QCheckBox *CheckBox_DefaultOnly;
    QCheckBox *CheckBox_Report;
    QPushButton *BitBtn_Ok;
    QPushButton *BitBtn_Defaults;
    bool vInputCost = true; // the year's input unit: percent, else hours and minutes

    int fYear() const;
    int fMonth() const;
    void pReadPersons();
    // The person's rows: one per item and staffed activity, with the stored shares.
    void pReadSheet();
    // A person's shares of the month and kind as stored (each item on every activity that staffs him).
    QList<TimeSheetShare> fShares(const QString &person) const;
    // The shares as the server takes them: each with the value it was given in.
    QJsonArray fRows() const;
    // Completes a grid row from the value typed in one of its value columns.
    void pConvert(int row, int column);
    // Saves; a refusal leaves the edits on the grid and the window editing.
    bool AclOkExecute();
    // Starts editing the person's sheet (right 727), unless the month has nothing of the kind or its
    // voucher is issued.
    bool AclEditExecute();
    // Drops the edits and reads the sheet again.
    void AclUndoExecute();
    // Saves, moves on by step in the list (round at either end, even after a refusal) and edits.
    void AclOkMoveExecute(int step);
    void AclDeleteExecute();
    // Every person's sheet of the month and kind.
    void AclDeleteAllExecute();
    bool vEditing = false;
    bool vStopExport = false;
    QWidget *Panel_FixedItems;    // what the fixed items' row (item 0) includes
    QListWidget *List_FixedItems; // one line per fixed item: its name = its amount
    QChartView *Chart_Shares;     // the current item's percentages by activity
    // Opens the list of the fixed items the person's item 0 spreads.
    void pShowFixedItems();
    // The pie of the current row's item.
    void pChart();
    // The month's default sheets (from the staffing, or from the daily reports when chosen).
    void AclDefaultsExecute();
    // One workbook per listed person in the folder, one sheet per item; false when nothing was written or
    // the user stopped it ("BitBtn_Stop", shown only while it runs: the people written so far stay).
    bool AclExportExecute(const QString &folder);
    QPushButton *BitBtn_Stop;
    // Each workbook into the person its name gives (every sheet into the kind's item), then saved.
    void AclImportExecute(const QStringList &paths);

private:
    // Completes a grid row from the value in column; the server's refusal, else empty.
    QString fConvert(int row, int column);
    void pSums();
    void pWorkTime();
    // Browse (the grid read-only, choices open) or edit (the reverse).
    void pSetEditing(bool editing);
    QList<QWidget *> m_browseOnly; // open only while browsing
    QList<QWidget *> m_editOnly;   // open only while editing

    QList<TimeSheetShare> m_rows; // the grid's rows
    QStringList m_input;          // what each row was given in: "C" percent, "T" time, "A" rials
};

void pRegisterPayrollTimeSheetForms();
