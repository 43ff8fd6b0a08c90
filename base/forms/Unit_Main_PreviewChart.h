#pragma once

// The chart window: draws the rows of a report as a chart (one series per row, one category per value
// column), lets the user change the kind, the colours and the title's font, and saves it as a PNG picture
// or prints it.

#include <QColor>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QStringList>

class QChart;
class QChartView;
class QPrinter;
class TForm_Main_ColorChart;
class TForm_Main_OptionChar;

struct ChartSeries
{
    QString caption;
    QList<double> values; // one per category
    QColor color;         // invalid: the chart's own
};

// A chart of the type code (see Unit_Main_OptionChar.h) with the company's name as its title.
QChart *fBuildChart(int chartType, const QStringList &categories, const QList<ChartSeries> &series);

class TForm_Main_PreviewChar : public QDialog
{
    Q_OBJECT

public:
    TForm_Main_PreviewChar(const QStringList &categories, const QList<ChartSeries> &series,
                           QWidget *owner = nullptr);
    ~TForm_Main_PreviewChar() override;

    int fChartType() const { return vChartType; }
    void pSetChartType(int code);
    int fSeriesCount() const { return int(vSeries.size()); }
    QString fSeriesCaption(int i) const { return vSeries.at(i).caption; }
    QColor fSeriesColor(int i) const { return vSeries.at(i).color; }
    void pSetSeriesColor(int i, const QColor &color);
    QChart *fChart() const;
    QChartView *ChartSpace;

    // The chart as a picture of the view's size; false when it could not be written.
    bool fSavePicture(const QString &path) const;
    // The chart stretched over the page in landscape; false when the printer could not be used.
    bool fPrint(QPrinter &printer) const;

    void AclPrintExecute();
    void AclColorExecute();
    void AclFontTitleExecute();
    void AclSavePictureExecute();
    void AclOptionExecute();

    QAction *AclExit;
    QAction *AclHelp;
    QAction *AclPrint;
    QAction *AclColor;
    QAction *AclFontTitle;
    QAction *AclSavePicture;
    QAction *AclOption;
    QPointer<TForm_Main_OptionChar> Form_Main_OptionChar;
    QPointer<TForm_Main_ColorChart> Form_Main_ColorChart;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QAction *fAction(const QString &name, const QString &hint, const QKeySequence &key,
                     void (TForm_Main_PreviewChar::*execute)());
    void pDraw();

    QStringList vCategories;
    QList<ChartSeries> vSeries;
    int vChartType = 0;
    QFont vTitleFont;
};
