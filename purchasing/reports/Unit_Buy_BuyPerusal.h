#pragma once

// The purchase review: purchases and returns of a period per member of one level, drilled from the chosen
// rows into another level and back, the circulation of the chosen rows, their print, export and chart.
// Every figure is the server's (dbo.SP_Buy_BuyPerusal, dbo.SP_Buy_BuyCircuit), read as the session's user.

#include "forms/FormBase.h"
#include "reports/Unit_Buy_ReportCostCarryOrderBuy.h"
#include "reports/Unit_Sal_ReportTools.h"

#include <QMap>
#include <QPair>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QTimer;
class TFiscalPeriod;
class TForm_Main_ExportTo;
class TMyDBGrid;
class TMyEdit;

struct BuyReviewLevel
{
    QString key;
    QString label;
    QString view;        // caption of the review action
    QString detail;      // caption of the drill action
    QString exportTitle; // the export's title when there is no path
};

class TForm_Buy_BuyPerusal : public TFormBase
{
    Q_OBJECT
    Q_PROPERTY(int vSystem MEMBER vSystem)

public:
    explicit TForm_Buy_BuyPerusal(QWidget *parent = nullptr);
    ~TForm_Buy_BuyPerusal() override;

    static const QList<BuyReviewLevel> &fLevels();
    // The document kinds the review counts: mode 1 the purchase invoices, else the ticked kinds.
    QList<int> fKinds() const;
    // Starts the review at a level, drills from the chosen rows into another, steps back.
    void pView(const QString &level);
    // The group review: the tree picker of goods (kind 1) or service (2) groups; a chosen group lists its
    // subgroups, none the groups of both.
    void pGroupView(int kind);
    // The group level under a chosen group (0 for none).
    void pGroupFetch(int kind, int group);
    void pDetail(const QString &level);
    void pBack();
    void pFetch();
    // The lines behind the chosen rows (one per price row), under the path.
    void pCircuit();
    // Print (1), preview (2) or design (3) of the print rows: every row, or the chosen ones when two or more
    // are chosen.
    void pPrint(int mode);
    // The export window filled with the print rows and the review's columns (at the item level also the
    // technical specifications and the national code); pExport checks the right and shows it.
    bool fConfExport(TForm_Main_ExportTo &exporter);
    void pExport();
    void pChart();
    SaleReviewPath fChosen() const;
    QString fCurrentLevel() const { return vStack.value(vStack.size() - 1); }
    SaleReviewPath fPath() const { return vPaths.value(vPaths.size() - 1); }
    void pWarning(bool on);

    // 1 the purchasing menu, 2 the foreign orders' menu, 0 an opener that sets none (the pricing window):
    // as 2.
    int vSystem = 0;
    TFiscalPeriod *Period;
    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    QGroupBox *GroupBox2;
    QCheckBox *CheckBox_Buy, *CheckBox_ExBuy, *CheckBox_ReBuy, *CheckBox_ReExBuy;
    QCheckBox *CheckBox_Selected, *CheckBox_UNSelected, *CheckBox_TaxAndTol, *CheckBox_NoTaxAndTol;
    QCheckBox *chk_ShowValuta;
    QLabel *Label_Warning;
    QTimer *Timer_Warning;
    TMyDBGrid *MyDBGrid_Perusal;
    DataSet *ADO_Report;
    QLabel *Label_Des;
    QLabel *Label_Sums;
    QLabel *Label_Counter;
    QMap<QString, QAction *> vViewActions;
    QMap<QString, QAction *> vDetailActions;
    QAction *AclGServicePerusal;
    QAction *AclBackDetail;
    QAction *AclApplicatorFilter;
    QAction *AclCircuit;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclExportTo;
    QAction *AclExportToChar;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The review statement at the current level and path, with its values.
    QString fSql(QVariantList &values) const;
    // The rows printed and exported: the review's rows (the chosen ones when two or more are chosen) with
    // the goods' technical specifications and national codes, in the grid's order.
    QString fPrintSql(QVariantList &values) const;
    QString fLabel(const QString &level) const;
    int fSelected() const;
    int fTax() const;
    void pColumns();
    void pSums();
    void pStart(const QString &level);

    QStringList vStack;               // the levels entered
    QList<SaleReviewPath> vPaths;     // the path under each
    QStringList vDes;                 // one description per drill
    QList<QPair<int, int>> vBackRows; // the row drilled from at each step: key and kind
    bool vShown = false;
};

// The lines of a circulation, one per price row behind the review's chosen rows, shown in their own window
// with their totals, print (the goods purchase circulation's template) and export.
class TForm_Buy_BuyCircuit : public TBuy_ReportList
{
    Q_OBJECT

public:
    explicit TForm_Buy_BuyCircuit(QWidget *parent = nullptr);
    void pFetch(const SaleReviewPath &path, const QList<int> &kinds, const QString &start, const QString &end,
                int selected, int tax);
    // The current line's document in the window of its kind, on its row: service purchases in theirs, the
    // warehouse's purchase documents through the warehouse's document windows.
    void pShowDocument();

    QLabel *Label_Des;
    QAction *AclShowDocument;

protected:
    QString fExportTitle() const override;
    QString fExportSheet() const override;
    QString fPrintSql(QVariantList &values) const override;
};

void pRegisterBuyReviewForms();
