#pragma once

// The holding's statement and ratio report ("گزارش صورت مالي", "گزارش نسبتهای مالی"): the year, period
// length, unit and the companies (chosen ones, the members of groups, a main company's subsidiaries, or
// all), and for statements a template root down to a level, for ratios the ratio groups. The statement
// figures are the server's sums (pivot source 4801, Fin.Fun_PivotStatements over the session's request);
// the ratios are worked out here by the one evaluator over the server's sums per line
// (Fin.Fun_RatioOperands) and pivoted as source 4802. Either way only the companies opened to the user
// are read: the statements' row security applies to every row.

#include "forms/FormBase.h"

class PivotModel;
class QCheckBox;
class QComboBox;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QTableView;

class TForm_Fin_Reporting : public TFormBase
{
    Q_OBJECT

public:
    TForm_Fin_Reporting(bool isRatioReport, QWidget *parent = nullptr);
    static void ShowForm(bool isRatioReport);

    bool vRatio;
    QSpinBox *SpinBox_Year;
    QComboBox *ComboBox_Root;
    QListWidget *CheckList_RatioGroups;
    QComboBox *ComboBox_Period;
    QComboBox *ComboBox_Base;
    QComboBox *ComboBox_Level;
    QRadioButton *Radio_Specific;
    QRadioButton *Radio_All;
    QComboBox *ComboBox_Scope;
    QListWidget *CheckList_Companies;
    QListWidget *CheckList_Groups;
    QCheckBox *CheckBox_ByGroup;
    QComboBox *ComboBox_Parent;
    QComboBox *ComboBox_Arrangement;
    QCheckBox *CheckBox_WithParent;
    PivotModel *Model;
    QTableView *Grid_Pivot;

    // Runs the report with the choices shown; false (the user told) when a choice is missing.
    bool fOpenReport();
    void pTick(QListWidget *list, int key, bool ticked = true);

private:
    QList<int> fTicked(const QListWidget *list) const;
    void pEnableScope();
};
