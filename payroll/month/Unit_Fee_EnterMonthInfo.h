#pragma once

// The monthly work record of one insurance, employment type and month, person by person: on the right the
// month's persons (with or without a record), on the left a panel built at run time from the type's
// monthly items in force, its leave kinds and the loan and complementary-insurance kinds, with the
// per-day dates of the items counted by them. Saves and deletes go through the server
// (dbo.SP_Fee_SaveMonthInfo, dbo.SP_Fee_DeleteMonthInfo), which holds every rule of the record, its
// rights, the month's closing and the running totals; the panel checks what it can as it is typed.
//
// TForm_Fee_EnterMonthInfo ("ورود اطلاعات ماهانه", menu «اطلاعات ماهانه», right 690; new 13931, edit 13932,
// delete 13933) records the month of each person of one insurance, employment type and month: the person list
// (dbo.SP_Fee_MonthInfo mode 1, those with or without a record) on the right, the panel built at run time on
// the left from the type's monthly items in force (dbo.Fun_Fee_ActiveMonthItems; rial items of kind 6 need
// right 13934, the other kinds but 0 right 13935), its leave kinds, and the loan and complementary-insurance
// kinds where their definitions exist (dbo.Fun_Fee_MonthInfoKinds). Boxes are named "MyEdit_" + the item name
// ("MyEdit_P100", "MyEdit_HP105"/"MyEdit_SP105" for hours and minutes, "MyEdit_DP106"… for days, hours and
// minutes, "MyEdit_DV1"… for leave, "MyEdit_L3", "MyEdit_C2"); loan and insurance boxes show the month's
// instalments (dbo.Fun_Fee_MonthInfoDue) and are never typed. A coding item (kind 7) takes its code as a
// number. A save sends the panel (and the dates of items counted by them) to dbo.SP_Fee_SaveMonthInfo, a
// delete calls dbo.SP_Fee_DeleteMonthInfo, one transaction each; a group save stores the panel for every
// chosen person (each keeping its leave on the list of entered persons) and lists the persons refused under
// «نتیجه عملیات». A month a payslip or reserve closes (dbo.Fun_Fee_MonthInfoClosed, definer, so a clerk who
// may not read pay learns it) greys «ويرايش» and «حذف» and says why on them and below the list. «جزئیات فیش»
// opens the field viewer for the current person (columns headed by captions and item names); «ارسال به اکسل»
// exports the month's records of the list's persons, a column per item of the panel (an hours-and-minutes
// item as "minutes : hours", the leave balance without blanks). Print, preview and design («چاپ», «نمايش»
// Ctrl+P, «طراحي») take the same records, read afresh, through the shared list print and the template
// reports/Rep_Fee_EnterMonthInfo.fr3 (code, names, cost centre, worked days P100, leave balance).
//
// Not here yet: the view column of payments outside the work record (the payslip reads them,
// payslip/README.md), the tax-file and insurance-file closings of a month.

#include "forms/FormBase.h"
#include "month/Unit_Fee_EnterMonthInfoData.h"

#include <QJsonObject>
#include <QMap>
#include <QStringList>

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class TMyDBGrid;
class TMyEdit;

// The worked days' allowed range for a person: 1 to the month's working days, the days after the end
// (an end in the month allows days before it) and before the start in the month left out.
struct TWorkedRange
{
    int minimum = 1;
    int maximum = 0;
};
TWorkedRange fWorkedRange(int calendarDays, const QString &yearMonth, const QString &executeDate,
                          const QString &workEnd);

// New, edit and delete a work record; the rial items and the other items of the panel.
static constexpr int RightMonthRecordNew = 13931;
static constexpr int RightMonthRecordEdit = 13932;
static constexpr int RightMonthRecordDelete = 13933;
static constexpr int RightMonthRials = 13934;
static constexpr int RightMonthOthers = 13935;

class TForm_Fee_EnterMonthInfo : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Fee_EnterMonthInfo(QWidget *parent = nullptr);
    ~TForm_Fee_EnterMonthInfo() override;

    DataSet *ADO_PersonelList;
    QComboBox *DBLookup_Insurance, *DBLookupComboBox1, *ComboBox_MonthName, *ComboBox_MonthNo;
    QRadioButton *rbNew, *rbEdit;
    QScrollArea *ScrollBox;
    TMyDBGrid *MyDBGrid_ListPersonel;
    QLabel *Label_Status;
    // Why the current person's month is closed to changes, when it is.
    QLabel *Label_Closed = nullptr;
    QAction *AclOkNext, *AclOkBack, *CopyAll, *DeleteAll, *SelectAll, *AclFieldViewer, *AclExportTo,
        *AclTimeCard;
    // Prints the month's records (ADO_DetailInfo) through "Rep_Fee_EnterMonthInfo".
    QAction *AclPrinting = nullptr;
    // The month's records of the list's persons, one column per item of the panel, as exported.
    DataSet *ADO_DetailInfo;
    TMyDBGrid *MyDBGrid_DetailInfo = nullptr;

    int DayCalendar = 0;
    TWorkedRange vRange;
    QList<TMonthPanelItem> vItems;
    QList<TMonthKind> vLeaves, vLoans, vComIns;
    // The dates of the items counted by them, as the current person's record and the dialog left them.
    QMap<int, QStringList> vDates;
    bool vHasRecord = false;
    // The version of the current person's record as the panel read it (null: none stored); the save sends it.
    QVariant vVersion;

    // A box of the panel by its name ("MyEdit_P100", "MyEdit_HV1", "MyEditView_P109"), or null.
    TMyEdit *fBox(const QString &name) const;
    // The person rows chosen in the list (the current one when none is marked), as row numbers.
    QList<int> fSelectedRows() const;
    // Builds the panel for the chosen employment type and insurance (the month's items in force).
    void pBuildPanel();
    void pDestroyPanel();
    void pApplyEmployee();
    void pApplyMonth();
    // The panel's values as the save takes them; without leave when each person keeps its own.
    QJsonObject fPanelValues(bool withLeave) const;
    // Opens the dates of an item for the current person; its box takes their number.
    void pShowDates(int code);
    // Reads the report of the month's records (ADO_DetailInfo) with its grid of titles.
    void pReadReport();
    // The items the report may show as columns, in the panel's order.
    QVariantList fPrintItems() const;

    // Shows the current person (a move in the list does it too).
    void AclSearchExecute() override;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclOkExecute() override;
    void AclDeleteExecute() override;
    void pReadList() override;
    void closeEvent(QCloseEvent *event) override;

private:
    FeeMonthRecordPeriod fPeriod() const;
    void pReadMonth();
    int fInsurance() const;
    QString fPerson() const;
    QString fPersonName() const;
    QString fLaterMonths() const;
    bool fHasRecord() const;
    bool fClosed(bool reserves) const;
    // Why the person's month may not be edited (or, with reserves, deleted); empty when it may.
    QString fClosedReason(bool reserves) const;
    void pSetBoxes(bool editing);
    void pUpdateActions();
    // Saves the current person with the panel's values in one transaction; false when refused.
    bool fSavePerson(bool withLeave, const QVariant &version);
    bool fDeletePerson();
    void pGroupSave();
    void pGroupDelete();
    void pSaveAndMove(int direction);

    QWidget *m_panel = nullptr;
    QGridLayout *m_grid = nullptr;
    QMap<QString, TMyEdit *> m_boxes;
    QList<QPushButton *> m_dateButtons;
    int m_builtType = -1, m_builtInsurance = -1;
    bool m_group = false;
    int m_direction = 1;
};
