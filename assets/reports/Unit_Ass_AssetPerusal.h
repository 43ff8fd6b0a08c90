#pragma once

// The asset review ("مرور دارايي ثابت"): the movement of asset values over a period at one of eight
// levels (kind, group, place, cost centre, custodian, receiver, activity, plaque), summed on the server by
// dbo.Fun_Ass_AssetPerusal; a row drills into the next level, "بازگشت" goes back. Prints over
// "Rep_Ass_AssetPerusal" (print code 3500) with the period and the path in its memos.
// The period is the folding group "محدوده اسناد" (from and to fiscal year, month and date kept in step by the
// shared TFiscalPeriod; the current fiscal year from its start to today); the status box ("وضعيت") keeps the
// assets added, sold, donated, deleted or transferred to a group company in the period; a changed period
// or status warns until the review is fetched again. A row drills into the next level not yet drilled
// (double click) or into the level its drill action names; at the plaque level "کارت دارايي" opens the card
// of the row's asset, and Ctrl+Alt+A (or a double click at the last level) the plaque list of the chosen
// rows.

#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <QList>

class DataSet;
class QCheckBox;
class QLabel;
class TMyDBGrid;
class TFiscalPeriod;
class TMyEdit;

class TForm_Ass_AssetPerusal : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Ass_AssetPerusal(QWidget *parent = nullptr);

    // Reads the review at the level (0 kind ... 7 plaque) inside the filters drilled so far.
    void pFetch();
    // Starts the review at a level (0 kind ... 7 plaque) with no filter.
    void pStart(int level);
    // Drills from the current row into the next level not yet drilled; false at the plaque level.
    bool fDrill();
    // Drills from the current row into the level; false when it is already drilled.
    bool fDrill(int level);
    void pBack();
    // The plaque list of the chosen rows.
    void pShowCircuit();
    // The status flags (added, sold, donated, deleted, transferred); empty when the status box is off.
    QList<bool> fStatus() const;

    DataSet *ADO_Perusal;
    TMyDBGrid *MyDBGrid_Perusal;
    // The period: from and to fiscal year, month and date, kept in step.
    TFiscalPeriod *Period;
    TMyEdit *MyEdit_StartDate, *MyEdit_EndDate;
    QLabel *Label_Path, *Label_Changed;
    QCheckBox *CheckBox_Status;
    QList<QCheckBox *> CheckBox_Options;
    QAction *AclFilter, *AclBackLevel, *AclCardAsset, *AclCircuit, *AclExportTo, *AclChart;
    // Per level: the action that starts the review there, and the one that drills into it.
    QList<QAction *> AclLevels, AclDrills;

private:
    QString fTemplate();
    QList<int> vFilters = QList<int>(8, 0);
    QList<int> vLevels;
    QList<int> vKeys; // the rows drilled from
    QStringList vPath;
};

// The review's thirteen amount columns (field, title), shared by its plaque list.
QList<QPair<QString, QString>> fAssPerusalAmounts();

void pRegisterAssPerusalForms();
