#pragma once

// The chart options panel: the chart kinds and, for each, its sub-kinds, each carrying a chart-type code
// (the codes the stored settings and the callers use). Codes 46 to 63 name 3-D kinds; the charts are drawn
// flat, so a 3-D code shows its 2-D twin (fFlatChartType).

#include <QDialog>
#include <QList>
#include <QString>

class QListWidget;
class QStackedWidget;
class TForm_Main_PreviewChar;

struct ChartKind
{
    QString caption;
    QList<int> codes; // the sub-kinds, in list order
};

// The eight kinds in the panel's order.
const QList<ChartKind> &fChartKinds();
bool fIs3DChartType(int code);
// The 2-D chart type drawn for a code (itself when it is not a 3-D one).
int fFlatChartType(int code);

class TForm_Main_OptionChar : public QDialog
{
    Q_OBJECT

public:
    // Stays on top of the chart window it sets.
    explicit TForm_Main_OptionChar(TForm_Main_PreviewChar *chart);

    // Sets the chart's type.
    void OptionChart(int Index);
    // Shows the page of a kind (0 to 7) and chooses its sub-kind like a user's choice.
    void pChooseSubKind(int kind, int subKind);

    QListWidget *ListBox_Kinds;
    QStackedWidget *PageControl_SubKinds;

private:
    TForm_Main_PreviewChar *vChart;
};
