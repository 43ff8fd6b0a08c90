#pragma once

// The project time sheets: the year's input unit and unabsorbed activity, the activities each cost centre
// works on, who is staffed on them each month, and each person's monthly shares of an item's cost over
// them, which the payroll vouchers spread by.

#include <QDialog>
#include <QJsonArray>

class DataSet;
class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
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

    void pReadLinks();
    // Links the current (or every listed) activity; the refused ones are named in one summary.
    void AclAddItemExecute(bool all = false);
    void AclDelItemExecute(bool all = false);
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
    void pReadPersons();
    void AclAddItemExecute();
    void AclDelItemExecute();
    void AclCopyDataExecute();
};

// "تايم شيت": a person's shares of each item's cost over the activities that staff him in the month.
class TForm_Fee_CostProject : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_CostProject(QWidget *parent = nullptr);

    QComboBox *ComboBox_Month;
    QButtonGroup *RadioGroup_Kind; // 1 salary, 2 bonus, 3 years of service, 4 leave
    DataSet *ADO_Persons;
    TMyDBGrid *MyDBGrid_Persons;
    QTableWidget *Grid_Detail; // item, cost centre, activity, share, amount
    QLabel *Label_Sum;
    QPushButton *BitBtn_Ok;

    int fYear() const;
    int fMonth() const;
    void pReadPersons();
    // The person's rows: one per item and staffed activity, with the stored shares.
    void pReadSheet();
    // The shares as the server takes them.
    QJsonArray fRows() const;
    // Saves; a refusal leaves the edits on the grid.
    bool AclOkExecute();
    void AclDeleteExecute();

private:
    void pSums();
};

void pRegisterPayrollTimeSheetForms();
