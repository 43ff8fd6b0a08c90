#pragma once

// Production processes: the product and its making method, active or closed, and the stations the product
// passes through, each with the product it puts out (the process's own, as its main product, unless another
// is chosen) and its standard activities (a project with a count, a time and a cost per unit). Saved with
// the stations by SP_Por_SaveActivityStandard, which checks the rights (closing and reopening its own); a
// delete takes the stations with it.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

class TForm_Por_ActivityStandard : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Por_ActivityStandard(QWidget *parent = nullptr);

    QComboBox *Combo_Process; // the saved processes; the first entry starts a new one
    QLineEdit *MyEdit_NameActivity;
    QComboBox *Combo_Product;
    QSpinBox *Spin_Method;
    QCheckBox *Check_Active;
    QComboBox *Combo_Station;
    QComboBox *Combo_ProductType;
    QSpinBox *Spin_Priority;
    QTableWidget *Grid_Stations; // centre key in column 0's data, its activities beside it; product type in
                                 // column 2's
    QComboBox *Combo_Project;    // the company's active projects, the activities a station may have
    QDoubleSpinBox *Spin_Value;
    QLineEdit *Edit_TimeProject;
    QDoubleSpinBox *Spin_RateProject;
    QLineEdit *Edit_ActivityDes;
    QTableWidget *Grid_Activities; // the current station's activities

    void pLoadProcesses(int current = 0);
    void pLoadProcess();
    // Appends the stored stations of a process, with their activities, to the grid.
    void pAppendStations(int process);
    void pInsertStation();
    void pInsertActivity();
    void pDeleteActivity();
    void pShowActivities();
    bool fSave();
    bool fDelete();
    // "کپی" remembers the shown process; "چسباندن" then puts its stored stations and their activities into
    // the process shown as new stations (not its products), to be saved with it.
    QPushButton *Button_Copy;
    int vCopyFrom = 0;
    void pCopyOrPaste();
    // Print (1) or preview (2) of the shown process's stations and activities.
    void pPrint(int mode);
};
