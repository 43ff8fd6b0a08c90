#pragma once

// The sales turnover: the sale-document rows behind rows of the sales review, line by line, by document and
// goods group or by document, in date order with the running totals up to the current line, from the server
// (Sal.SP_SaleCircuit), read a page at a time. A line opens its sale document.

#include "forms/FormBase.h"
#include "reports/Unit_Sal_ReportTools.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class TMyDBGrid;

// What the review hands the turnover: the path with the chosen rows, the period and the review's options.
struct SaleCircuitOptions
{
    SaleReviewPath path;
    QString start;
    QString end;
    int indexSell = 0;
    int tax = 0;
    bool allForms = false;
    bool showCost = false;
};

class TForm_Sal_SaleCircuit : public TFormBase
{
    Q_OBJECT

public:
    // overall: the later window ("گردش کلی"), without the form column.
    TForm_Sal_SaleCircuit(const SaleCircuitOptions &options, const QString &des, bool overall,
                          QWidget *parent = nullptr);
    ~TForm_Sal_SaleCircuit() override;

    QString fSql(QVariantList &values) const;
    void pFetch();
    void pUnits();
    void pShowDocument();
    // The running totals of the current line in the panel.
    void pDebrisLine();

    SaleCircuitOptions vOptions;
    bool vOverall;
    QLabel *Label_Des;
    QLabel *Label_Sums;
    QComboBox *RadioGroup_Groupby;
    QRadioButton *RadioButton_Primary;
    QRadioButton *RadioButton_Foreign;
    QCheckBox *CheckBox_Static;
    QCheckBox *CheckBox_ShowCost;
    QLabel *Panel_Static;
    TMyDBGrid *MyDBGrid_Circuit;
    DataSet *ADO_Circuit;
    QAction *AclShowDocument;
    QAction *AclPrintPreview;
    QAction *AclExportTo;

private:
    void pColumns();
    void pSums();
    void pPrint(int mode);
};
