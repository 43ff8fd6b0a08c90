#pragma once

// The payroll period every monthly window works on (year, month, employment type, and the work record's
// year), written by the period chooser and by each monthly window whose own month or type changes; and
// the chooser itself, through which the payroll menu opens its monthly windows by mode number. The values
// are numbers, bound as such wherever they reach SQL.
//
// The payroll period (PayrollPeriod(): year, month 1-12, "yyyy/mm", month name, employment type and the work
// record's year, numbers wherever they reach SQL; pSetPayrollMonth is the one rule of a month choice) and the
// chooser TForm_Fee_EmployeeDate (" انتخاب نوع استخدامي / ماه موثر"), through which pShowEmployeeDate(mode,
// ...) opens the monthly windows by mode number (fEmployeeDateMode); with the year panel (mode 8) the chooser
// shows first. A mode whose window is not in the build opens nothing. The routine is the hook
// TForm_Fee_EmployeeDate.pShowEmployeeDate, which the menu's monthly items call with their mode.

#include <QDialog>
#include <QString>

class QAction;
class QComboBox;
class QWidget;
class DataSet;

struct TPayrollPeriod
{
    int Year = 0;         // PayrollYear
    int Month = 0;        // PayrollMonth, 1 to 12
    QString YearMonth;    // PayrollYearMonth, "yyyy/mm"
    QString MonthName;    // PayrollMonthName
    int EmployeeType = 0; // PayrollEmployeeType
    QString EmployeeTypeName;
    int WorkRecordYear = 0; // the work record's year
};
TPayrollPeriod &PayrollPeriod();

// The one rule of a month choice: "yyyy/mm" and the name shown (an empty or malformed value writes nothing).
void pSetPayrollMonth(const QString &yearMonth, const QString &name);
void pSetPayrollEmployeeType(int code, const QString &name);

// The window a mode opens: its class and caption (empty for a mode outside the table).
struct TEmployeeDateMode
{
    QString formClass;
    QString caption;
};
TEmployeeDateMode fEmployeeDateMode(int mode);

class TForm_Fee_EmployeeDate : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_EmployeeDate(QWidget *parent = nullptr);
    ~TForm_Fee_EmployeeDate() override;

    // Shows the panels the switches ask for, fills their lists and shows the chooser modally.
    void FormShow(int tag, bool pDate, bool pEmployee, bool pYear);
    // Opens the window of a mode without showing the chooser; a mode outside the table, or one whose
    // window is not in this build, opens nothing (false).
    bool FormShowActiv(int activ);
    // True when the choice is complete; writes the period (before the last check, as the menu relies on).
    bool CheckValue();
    void ConfigCombo_Employee();
    void ConfigCombo_Year();

    QWidget *Panel_Year, *Panel_Employee, *Panel_Date;
    QComboBox *ComboBox_Year, *ComboBox_EmployeeName, *ComboBox_EmployeeCode, *ComboBox_MonthName,
        *ComboBox_MonthNo;
    QAction *AclContinue, *AclExit, *AclHelp;
    DataSet *ADO_Employee;
    int vTag = 0;

private:
    void AclContinueExecute();
};

// The menu's routine: with the year panel (mode 8) the chooser is shown first; other modes open their
// window at once.
void pShowEmployeeDate(int mode, bool pDate, bool pEmployee, bool pYear);
