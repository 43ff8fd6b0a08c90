#pragma once

// Production processes: the product and its making method, active or closed, and the stations the product
// passes through, each with the product it puts out (the process's own, as its main product, unless another
// is chosen). Saved with the stations by SP_Por_SaveActivityStandard, which checks the rights (closing and
// reopening its own); a delete takes the stations with it.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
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
    QTableWidget *Grid_Stations; // centre key in column 0's data, product type in column 2's

    void pLoadProcesses(int current = 0);
    void pLoadProcess();
    void pInsertStation();
    bool fSave();
    bool fDelete();
};
