#pragma once

// The cash report: per Kol or Moein account and period, the balance at the start, the turnover, the net
// turnover, the increase and decrease of cash its lines brought about and the non-cash exchanges, with the
// cash at the start and end below. Rows come from dbo.SP_Acc_CashReport (one set-based statement on the
// server); Kol rows drill down to their Moeins, and any row opens its cash turnover.

#include "controls/Unit_PeriodWarning.h"
#include "forms/FormBase.h"
#include "ledger/Unit_Acc_CashReportData.h"
#include "text/Money.h"

class DataSet;
class QLabel;
class QRadioButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Acc_CashReport : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_CashReport(QWidget *parent = nullptr);

    // Runs the report of the current level again ("اعمال فيلتر"); false when the server refused it.
    bool pSPPerusal();
    // Switches to the Kol or Moein level, every drill-down cleared.
    void pSwitchLevel(const QString &level);
    // From the selected Kol rows (the current one when fewer than two) to their Moeins.
    void pDrillDown();
    void AclBackDetailExecute();
    // Drills down at the Kol level, else opens the turnover (double click, Enter).
    void AclDBClick();
    // The turnover window for the selected rows.
    void AclCircuitExecute();
    void AclExportToExecute();
    void AclExportToCharExecute();
    // print 1, preview 2, design 3.
    void pPrint(int mode);
    // A total of the panel below the grid, by its field (StartDebtor, ..., Cash, StartCash, EndCash).
    Money fTotal(const QString &name) const;

    QRadioButton *RadioButton_Date;
    QRadioButton *RadioButton_DocumentNo;
    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    TMyEdit *MyEdit_StartDocumentNo;
    TMyEdit *MyEdit_EndDocumentNo;
    TPeriodWarning *Label_Warning;
    QLabel *Label_Des;
    // How many lines of the cash Kol the period holds unclassified, which the increase and decrease of cash
    // leave out, and where they are classified.
    QLabel *Label_Unclassified;
    QList<QLabel *> Label_Totals;
    TMyDBGrid *MyDBGrid_CashReport;
    DataSet *ADO_TempCashReport;
    QAction *AclApplicatorFilter;
    QAction *AclTotalPerusal;
    QAction *AclMoeinPerusal;
    QAction *AclCircuit;
    QAction *AclBackDetail;
    QAction *AclExportTo;
    QAction *AclExportToChar;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;

    QString vEStatus = QStringLiteral("Total");

protected:
    void AclPrintingExecute() override { pPrint(1); }
    void showEvent(QShowEvent *event) override;

private:
    // The range and restrictions of a run: the report's (no accounts) or the turnover of the given rows.
    AccCashRequest fRequest(const QList<int> &accounts) const;
    bool pSetDate();
    void pSumColumn();
    void pUnclassifiedNote();
    void pCaptionGrid();
    QList<int> fChosenRows() const;
    // The selected rows' account record numbers for a condition (all rows when fewer than two).
    QList<int> fChosenKeys() const;

    QList<int> vTotals;
    // The drill-down stack: descriptions and the Kol rows drilled from.
    QStringList ListBox_Des;
    QList<QList<int>> ListBox_Code;
    QMap<QString, Money> vSums;
    bool vShown = false;
};

void pRegisterCashReport();
