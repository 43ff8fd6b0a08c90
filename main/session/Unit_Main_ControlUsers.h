#pragma once

// The operation log of the company (log-ins, changes, prints, exports, attachment changes), filtered by
// kind, date and time; from here the row history of the main tables opens. Needs right 12.

#include "forms/FormBase.h"

#include <QList>

class DataSet;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;
class TMyDBGrid;

// The filter the operation-log window hands to the history window: the solar date range (always applied)
// and the history's action types.
struct HistoryFilter
{
    QString StartYear;
    QString EndYear;
    QList<int> ActionTypes;
};

class TForm_Main_ControlUsers : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_ControlUsers(QWidget *parent = nullptr);
    ~TForm_Main_ControlUsers() override;
    int exec() override;

    DataSet *ADO_ControlUsers;
    TMyDBGrid *MyDBGrid_ControlUsers;
    // The kinds in the order of the group "گزارش بر اساس".
    QList<QCheckBox *> CheckBox_Kinds;
    QCheckBox *CheckBox_Date;
    QCheckBox *CheckBox_Time;
    // The fiscal years (item data: start, end) and the months from the fiscal year's first one (item data:
    // the month's number) that set the dates below.
    QComboBox *DBLookupComboBox_FromYear;
    QComboBox *DBLookupComboBox_FromMonth;
    QComboBox *DBLookupComboBox_ToYear;
    QComboBox *DBLookupComboBox_ToMonth;
    QLineEdit *MyEdit_FromDate;
    QLineEdit *MyEdit_ToDate;
    QLineEdit *MyEdit_FromTime;
    QLineEdit *MyEdit_ToTime;
    QToolButton *ToolButton_Fold;
    QToolButton *ToolButton_Unfold;
    QAction *AclApplicatorFilter;
    QAction *AclDetail;
    HistoryFilter LogSql;

    void AclOptionExecute();
    // Reads the filter again and reopens the log; false (told) when a date or time is not valid.
    bool AclApplicatorFilterExecute();
    void AclDetailExecute();
    // The from-date (start) or the to-date from the chosen fiscal year and month.
    void ConfigurationDate(bool start);

private:
    void pGroupState();
    void pFillYearsAndMonths();
};
