#pragma once

// The purchase review: purchases and returns of a period per member of one level, drilled from the chosen
// rows into another level and back, the circulation of the chosen rows, their print, export and chart.
// Every figure is the server's (dbo.SP_Buy_BuyPerusal, dbo.SP_Buy_BuyCircuit), read as the session's user.

#include "reports/Unit_Buy_ReportCostCarryOrderBuy.h"
#include "reports/Unit_Sal_ReviewForm.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class TFiscalPeriod;
class TForm_Main_ExportTo;
class TMyEdit;

struct BuyReviewLevel
{
    QString key;
    QString label;
    QString view;        // caption of the review action
    QString detail;      // caption of the drill action
    QString exportTitle; // the export's title when there is no path
};

class TForm_Buy_BuyPerusal : public TSal_ReviewForm
{
    Q_OBJECT
    Q_PROPERTY(int vSystem MEMBER vSystem)

public:
    explicit TForm_Buy_BuyPerusal(QWidget *parent = nullptr);
    ~TForm_Buy_BuyPerusal() override;

    static const QList<BuyReviewLevel> &fLevels();
    // The document kinds the review counts: mode 1 the purchase invoices, else the ticked kinds.
    QList<int> fKinds() const;
    // The group review: the tree picker of goods (kind 1) or service (2) groups; a chosen group lists its
    // subgroups, none the groups of both.
    void pGroupView(int kind);
    // The group level under a chosen group (0 for none).
    void pGroupFetch(int kind, int group);
    void pFetch() override;
    // The lines behind the chosen rows (one per price row), under the path.
    void pCircuit();
    // Print (1), preview (2) or design (3) of the print rows: every row, or the chosen ones when two or more
    // are chosen.
    void pPrint(int mode);
    // The export window filled with the print rows and the review's columns (at the item level also the
    // technical specifications and the national code); pExport checks the right and shows it.
    bool fConfExport(TForm_Main_ExportTo &exporter);
    void pExport();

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
    QLabel *Label_Counter;
    QAction *AclGServicePerusal;

protected:
    void showEvent(QShowEvent *event) override;
    QString fReviewSql(QVariantList &values) const override;
    QString fLevelLabel(const QString &level) const override;

private:
    // The rows printed and exported: the review's rows (the chosen ones when two or more are chosen) with
    // the goods' technical specifications and national codes, in the grid's order.
    QString fPrintSql(QVariantList &values) const;
    int fSelected() const;
    int fTax() const;
    void pColumns();
    void pSums();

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
