#pragma once

// The treasury overview: opening, turnover and closing balance of a period per group, drilled into the
// objects of a group and into currencies, all computed by Exr.SP_Perusal on the server.

#include "controls/Unit_PeriodWarning.h"
#include "forms/FormBase.h"

#include <QStringList>

class QGroupBox;
class QLabel;
class QRadioButton;
class TFiscalPeriod;
class TMyDBGrid;
class TMyEdit;

class TForm_Exr_ExchequerPerusal : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Exr_ExchequerPerusal(QWidget *parent = nullptr);
    ~TForm_Exr_ExchequerPerusal() override;

    // Reads the shown level again for the period.
    void pReadList() override;
    // Into the current row, to the objects ("Operation") or the currencies ("Valuta"; from a group, all its
    // objects' currencies), each way once on the way down; back out to the row drilled from.
    void pDrillDown(const QString &target);
    void pDrillUp();
    // The turnover of the chosen rows (two or more selected), else of the current row.
    void pShowCircuit();
    // Straight to the currencies of one cash box, as the cash windows open it.
    void pShowCashBox(const QString &codeCash);
    // The codes the turnover covers.
    QStringList fChosenCodes() const;

    QString vLevel = QStringLiteral("Main");
    QString vMain;
    QString vOperation;
    QString vValuta;
    // The period by fiscal years, months or dates.
    TFiscalPeriod *Period;
    QGroupBox *GroupBox_Period;
    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    TPeriodWarning *Label_Warning;
    // Rials, or each currency in its own units.
    QRadioButton *RadioButton_Rial;
    QRadioButton *RadioButton_Valuta;
    QLabel *Label_Level;
    // The six amounts summed over all rows shown.
    QLabel *Label_Sums;
    TMyDBGrid *MyDBGrid_Perusal;
    DataSet *ADO_Perusal;
    QAction *AclReFresh;
    QAction *AclOperationDetail;
    QAction *AclValutaDetail;
    QAction *AclBackLevel;
    QAction *AclCircuit;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclExport;
    QAction *AclChart;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pPrint(int mode);
    // The shown rows in the chart window.
    void pChart();
    QString fSql(bool print, QVariantList &values) const;
    // The filter a level's drill sets: the group, the object or the currency.
    QString &fFilterOf(const QString &level);
    // The levels passed on the way down, the current one last, with the codes and the path drilled from.
    QStringList vLevels{QStringLiteral("Main")};
    QStringList vCodes;
    QStringList vPath;
};
