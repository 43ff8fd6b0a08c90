#pragma once

// The plaque cost report ("گزارش هزینه های پلاک"): the running costs of a period at one of six levels
// (cost group, cost, cost centre, activity, counterparty, plaque), a drill-down from the rows chosen at the
// shown level into another, and the document turnover ("گردش اسناد") of chosen rows. Summed on the server
// from each cost line once (dbo.SP_Ass_ReportAssetCostPlaque, dbo.SP_Ass_ReportAssetCostCircuit), read as
// the user; the chosen rows go as arrays of kinds and keys. Prints over "Rep_Ass_ReportAssetCostPlaque" and
// "Rep_Ass_CircuitAssetCostPlaque" through the shared list print (right 31); Excel export right 30.

#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <QList>
#include <QPair>

class QLabel;
class TFiscalPeriod;
class TMyDBGrid;
class TMyEdit;

struct AssCostLevel
{
    const char *word;
    const char *caption;
};
// The levels in the order of their buttons.
const QList<AssCostLevel> &fAssCostLevels();

class TForm_Ass_CircuitAssetCostPlaque : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Ass_CircuitAssetCostPlaque(QWidget *parent = nullptr);
    ~TForm_Ass_CircuitAssetCostPlaque() override;

    // The turnover of the chosen (kind, key) pairs at the level over the period.
    void pManagerForm(const QString &start, const QString &end, const QString &level,
                      const QList<QPair<int, int>> &chosen);

    DataSet ADO_Circuit;
    TMyDBGrid *MyDBGrid_Circuit;
};

class TForm_Ass_ReportAssetCostPlaque : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Ass_ReportAssetCostPlaque(QWidget *parent = nullptr);
    ~TForm_Ass_ReportAssetCostPlaque() override;

    TFiscalPeriod *Period;
    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    DataSet ADO_Report;
    TMyDBGrid *MyDBGrid_Report;
    QLabel *Label_Count;
    QList<QAction *> AclLevels;
    QList<QAction *> AclDrills;
    QAction *AclFilter;
    QAction *AclCircuit;
    QAction *AclExportTo;

    // A level button (index of fAssCostLevels()), a drill-down button, the refresh.
    void pShowLevel(int level);
    void pDrill(int level);
    void pRefresh();
    // The rows the next drill-down or turnover takes: the selected ones when two or more are, else the
    // current one; a row without a key is left out.
    QList<QPair<int, int>> fChosenRows() const;
    QString fLevel() const { return vTypeReport; }
    QString fFilterLevel() const { return vAccountType; }

private:
    void pSetTitles();

    QString vTypeReport, vAccountType, vCaption;
    QList<QPair<int, int>> vChosen;
};
