#pragma once

// The monthly time sheet of the depreciating assets ("تايم شيت"): for a month chosen in the month picker
// ("ماه موثر"), each asset's hours (time basis) or quantities (quantity basis) per linked cost centre
// and activity. The lines are edited in memory and saved per asset by dbo.SP_Ass_SaveTimeSheet (3647);
// deletes by dbo.SP_Ass_DeleteTimeSheet (3648); both refused by the server once the month's depreciation
// has its voucher.

#include "activities/Unit_Ass_ActivitiesData.h"
#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QTableWidget;
class TMyDBGrid;

class TForm_Ass_SelectMonth : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Ass_SelectMonth(QWidget *parent = nullptr);

    QComboBox *ComboBox_Month;
    QAction *AclContinue;
    // Opens the time sheet of the chosen month; the picker stays for another.
    void AclContinueExecute();
};

class TForm_Ass_TimeSheet : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Ass_TimeSheet(QWidget *parent = nullptr);
    ~TForm_Ass_TimeSheet() override;

    // The month shown: its year, number and name.
    void pManagerForm(int year, int month, const QString &monthName);

    using Line = AssTimeSheetLine;

    DataSet ADO_Plaque;
    TMyDBGrid *MyDBGrid_Plaque;
    QTableWidget *Grid_Lines;
    QCheckBox *CheckBox_AllCostCenter;
    QLabel *Label_Basis;
    QLabel *Label_Hour;
    QLabel *Label_Qty;
    QAction *AclSaveNext;
    QAction *AclSavePrior;
    QAction *AclDeleteAll;

    const QList<Line> &fLines() const { return vLines; }
    // The line rows the grid shows, as indexes of fLines().
    const QList<int> &fShown() const { return vShown; }

protected:
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void AclDeleteExecute() override;

private:
    int fAsset() const;
    bool fPosted();
    void pTakeGrid();
    void pShowLines();
    void pSaveAndMove(bool next);
    void pDeleteAll();

    int vYear = 0, vMonth = 0;
    QString vMonthName;
    bool vTimeBasis = true;
    int vAssetCostCenter = 0;
    QList<Line> vLines;
    QList<int> vShown;
};
