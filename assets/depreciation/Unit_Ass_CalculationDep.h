#pragma once

// The monthly depreciation run ("محاسبه استهلاک"): one month of the current fiscal year computed, or taken
// back ("حذف محاسبات"), for a branch of the group tree or for chosen plaques. The server's check lists
// why a run may not go; the run itself is one server transaction (dbo.SP_Ass_CalculationDepreciation) on
// a connection of its own in a worker, which "توقف عمليات" cancels, leaving no part of the month.

#include "depreciation/Unit_Ass_CalculationDepData.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class DataSet;
class ProgressQuery;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

class TForm_Ass_CalculationDep : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Ass_CalculationDep(QWidget *parent = nullptr);
    ~TForm_Ass_CalculationDep() override;

    // Checks and starts a run. False when refused or one is running.
    bool fStartRun(DepRun run);
    void pStop();
    bool fRunning() const;
    // Refused while a run is under way.
    void reject() override;
    // The assets the plaque page names: the selected rows, else the current one.
    QList<int> fChosenAssets() const;
    QString fCurrentCode() const;

    QComboBox *ComboBox_MonthName;
    QTabWidget *PageControl;
    QTreeWidget *Tree_Species;
    // The plaques of the group: "شماره پلاک", "عنوان دارايي", "تاريخ آخرين استهلاک"; the asset's key as
    // the first column's user data.
    QTreeWidget *List_Plaque;
    QLabel *Label_Group;
    QLineEdit *Edit_Search;
    QCheckBox *CheckBox_GroupFilter;
    QProgressBar *ProgressBar;
    QAction *AclCalculate, *AclClearCalculate, *AclStop;
    QAction *AclCardAsset, *AclExportTo, *AclSelectAll, *AclFind, *AclNextFind, *AclBackFind;
    // The depreciation table of the fiscal year for the plaque list's groups, one row per asset, as the
    // export sends it (its month columns Month1..Month12 in the fiscal year's order).
    void pOpenDepreciationTable(DataSet &table) const;
    // The tree's groups whose names hold the search text, in the tree's order; the one shown.
    QList<QTreeWidgetItem *> vFound;
    int vFoundAt = -1;
    QList<AssMonth> vMonth;
    ProgressQuery *vThread;

Q_SIGNALS:
    // The run ended: done, or refused by the server or cancelled.
    void runEnded(bool ok);

private:
    void pLock(bool running);
    void pLoadTree();
    void pLoadPlaques();
    void pRunEnded(bool ok);
    void pFind(int step);
    QString fPlaqueFilter() const;
    QString vPlaqueGroup;
};

void pRegisterAssCalculationDepForms();
