#pragma once

// The project time sheets: the year's input unit and unabsorbed activity, the activities each cost centre
// works on, who is staffed on them each month, and each person's monthly shares of an item's cost over
// them, which the payroll vouchers spread by.

#include "timesheets/Unit_Fee_TimeSheetsData.h"

#include <QDialog>
#include <QJsonArray>
#include <QPointer>

#include <optional>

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
// ("مبناي تايم شيت (درصد)", from the year chooser, mode 8): the payroll year's input unit and unabsorbed
// activity (Tbl_Fee_SettingFee), the activity the vouchers give lines that no time sheet spreads.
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
// (" ارتباط مراکز هزينه با فعالیت"): the activities each cost centre works on, linked one by one or all at
// once, each once and only to an active activity; a link that staffs someone stays (the server's
// dbo.Trg_Fee_CostCenterProject_Used names the person and month); linking or removing all ends with one
// summary naming each refusal ("عملیات ورود اطلاعات با خطاهایی همراه بوده است", "عملیات حذف اطلاعات با
// خطاهایی همراه بوده است"). The links follow the cost-centre row until "ويرايش" (F3, right 722; "مرکز هزینه
// انتخاب شده غیر فعال است" for an inactive one) holds it, until "لغو" (Ctrl+Z); "نمايش غير فعال ها" lists the
// inactive rows, "به روز رساني ليست" reads a list again, and "تعريف مرکز هزينه جديد" / "تعريف پروژه جديد"
// open the chart's definition windows (one of each).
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
// ("افراد فعال در فعالیت ها"): who is staffed on each link in a payroll month: a person at a time on a link
// or on a node of the month's tree (an activity, or every activity of a cost centre), each person on the
// active activities of his decrees' cost centres at once, a month's staffing copied into any other month (two
// presses: Ctrl+C arms the source, Ctrl+V pastes, Ctrl+B cancels), or Esfand of the year before into
// Farvardin (without groups), both through dbo.SP_Fee_CopyProjectPersons (right 761 on the server); a tree
// node's staffing removed (a cost centre's, an activity's or one person's). The window browses (the tree
// follows the chosen person; removal, the month and the filters open; adding closed) until "ويرايش" (F3,
// right 755; refused on a person's node, asked on a cost centre's), which holds the tree, the links and the
// month on the node people are added to and opens adding, until "تاييد" (F2). Rows are written as they are
// added or removed; closing while editing asks "آيا اطلاعات ذخيره شود؟".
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
    // «ليست افراد قابل انتخاب» by «نمایش افراد» (فعال, غیرفعال, همه), with first, prior, next and last.
    QComboBox *ComboBox_ShowPersons;
    DataSet *ADO_PersonList;
    TMyDBGrid *MyDBGrid_PersonList;
    // The person chosen in the list; null when the list is empty.
    QVariant fPerson() const;
    // The list again by «نمایش افراد», on the same person where it is still listed.
    void pReadPersonList();

    int fYear() const;
    int fMonth() const;
    QTreeWidget *Tree_Projects; // cost centres, their activities and the people on them in the month
    QLabel *Label_Node;         // the node chosen on the tree
    QCheckBox *CheckBox_AllCostCenters;
    QCheckBox *CheckBox_PersonOnly;

    void pReadPersons();
    // The list's next person, after one is added (pressing again staffs the list person by person).
    void pNextPerson();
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
    bool fAddPerson(const FeeStaffingLink &link, QStringList &refused);
    // The link of the list's current row (zeros when the list is empty).
    FeeStaffingLink fCurrentLink() const;
    void pSetEditing(bool editing);
    QList<QWidget *> m_browseOnly; // open only while browsing
    QList<QWidget *> m_editOnly;   // open only while editing (adding also needs people listed)
};

// "تايم شيت": a person's shares of each item's cost over the activities that staff him in the month, given
// in percent, hours and minutes or rials (the server completes the other two), the month's working time they
// are measured against, the month's default sheets, and the per-person workbooks.
// ("تايم شيت"): a person's shares of each item of the month's cost kind (salary, bonus, years of service,
// leave; the fixed items together as item 0) over the activities that staff the person (the month's people of
// the type and insurance, everyone, with or without a stored sheet, or only those on one activity), each
// typed in percent, rials or hours and minutes and completed by the server (dbo.Fun_Fee_TimeSheetConvert);
// the person's working time of the month beside it; the month's default sheets ("درج تايم شيت فعالیت هاي پيش
// فرض", from the staffing or, with "استفاده از اطلاعات گزارش کار", the daily reports); one workbook per
// listed person ("خروجي به اکسل", <personnel code>.xlsx, one sheet per item: title in row 1, captions in row
// 3, shares from row 4 in columns A to J: cost centre code, name, group, activity code, name, group, percent,
// hours, minutes, rials) and workbooks read back ("ورودي از اکسل": the file name is the person; every sheet
// goes into the kind's item, item 0 for salary; a sheet's rows end at the first row whose cost centre (A) or
// activity (D) is empty, and when rows with data follow it the summary names that row as where reading
// stopped; a row with a bad value, an hour above 9999 or a minute above 59 is named and left out; each
// workbook is then saved as the person's sheet with the save's checks, or not at all); the export's stop
// button ("توقف", shown only while it runs) ends it between people with "عملیات توسط کاربر متوقف شد", the
// files written so far kept. The window browses (grid read-only) until "ويرايش" (F3, right 727; refused when
// the month has nothing of the kind or its voucher is issued, dbo.Fun_Fee_TimeSheetRefusal), which closes the
// period, kind, filters and person list until the save (F2) or the undo (Ctrl+Z); "پرسنل بعدي" / "پرسنل قبلي"
// (Page Down / Up) save, move round the list (even after a refusal) and edit there; "حذف همه" removes every
// person's sheet of the month and kind. A double click on the fixed items' row opens the list of what it
// includes (each fixed item " = " its amount, "بستن لیست" closes it); beside the grid a pie of the current
// item's percentages by activity ("وضعيت تسهيم فعالیت ها از " and the item). A refused save keeps the user's
// edits on the grid.
class TForm_Fee_CostProject : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_CostProject(QWidget *parent = nullptr);

    enum Column
    {
        ColItem,
        ColCostCenter,
        ColCostGroup,
        ColProject,
        ColProjectGroup,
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
    TimeSheetKind fKind() const;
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
    // The fixed items' row's hint: «شامل عوامل :» and each fixed item with its amount.
    QString fFixedItemsHint();
    std::optional<QString> vFixedHint; // the person's, read once a sheet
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
    QVariant vVersion;            // of the stored sheet as read (null for none), its save sends it
    QStringList m_input;          // what each row was given in: "C" percent, "T" time, "A" rials
};

void pRegisterPayrollTimeSheetForms();
