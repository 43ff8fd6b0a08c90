#pragma once

// The filter of the comparative sales report (TForm_Sal_Filter): document statuses and kinds, voucher and
// warehouse delivery states, document numbers, issuing and approving users and the values of each chosen
// grouping item narrow the sale lines the report counts. Its two commands run the report and send the
// lines to the Excel export or the chart. The chosen values are rows of Tbl_Main_TempFilter under the
// window's own key; they reach the server as typed lists.

#include "data/Unit_TempFilter.h"
#include "forms/FormBase.h"
#include "reports/Unit_Sal_CollationData.h"

#include <QList>

class QCheckBox;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TForm_Sal_ReportCollation;
class TMyDBGrid;
class TMyEdit;

class TForm_Sal_Filter : public TFormBase
{
    Q_OBJECT

public:
    // report: the report window whose options and period each run reads.
    explicit TForm_Sal_Filter(TForm_Sal_ReportCollation *report, QWidget *parent = nullptr);

    // What the report window hands over before the window is shown: the chosen items in order (a tree
    // node for each that has a value list), their names joined, the period.
    void pSetItems(const QList<int> &priority);
    QString vPriority;
    QString vNamePriority;
    QString vStartDate;
    QString vEndDate;

    QTreeWidget *TreeView_ItemsFilter;
    QStackedWidget *Notebook;
    QCheckBox *CheckBox_Temporary;
    QCheckBox *CheckBox_Confirmed;
    QCheckBox *CheckBox_Void;
    QCheckBox *CheckBox_Closed;
    QRadioButton *RadioButton_Sales;
    QRadioButton *RadioButton_IndexDocument;
    QList<QCheckBox *> CheckBox_DocumentIndex; // one per sale form, its IndexKind in property "IndexKind"
    QCheckBox *CheckBox_AdvertIssued;
    QCheckBox *CheckBox_AdvertNotIssued;
    QCheckBox *CheckBox_Sell[3]; // "صادر نشده" 1, "تکميل نشده" 2, "صادر شده" 3
    TMyEdit *MyEdit_StartNo;
    TMyEdit *MyEdit_EndNo;
    DataSet *ADO_ReportCollation;
    TMyDBGrid *MyDBGrid_ReportUnderCollation = nullptr;
    QAction *AclExcelExport;
    QAction *AclExportToChart;
    QAction *AclClear;

    // The source rows and the chosen values of a list (its ItemIndex, 2..16); null without its page.
    DataSet *fList(int itemIndex) const;
    DataSet *fChosen(int itemIndex) const;
    // Adds the current source row to the list's choice, once; removes the current chosen row.
    void pAdd(int itemIndex);
    void pRemove(int itemIndex);
    // The filter as the server takes it.
    QJsonObject fFilter() const;
    // The report window's options with this window's filter.
    TSaleCollationRequest fRequest() const;
    // Runs the report and lays out its columns; false (the server's message shown) when refused.
    bool fRun();
    QString fTitle() const;
    // Whether the node's item narrows the report (its icon).
    bool fMarked(int node) const;

    void AclExcelExportExecute();
    void AclExportToChartExecute();
    void AclClearExecute();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct TPage
    {
        int itemIndex = 0;
        QTreeWidgetItem *node = nullptr;
        DataSet *list = nullptr;
        DataSet *chosen = nullptr;
        TMyDBGrid *listGrid = nullptr;
        TMyDBGrid *chosenGrid = nullptr;
    };
    void pAddListPage(int itemIndex, const QString &caption);
    const TPage *fPage(int itemIndex) const;
    void pOpenChosen(const TPage &page);
    void pMark(QTreeWidgetItem *node, bool set);
    void pMarkFixed();
    void pSalesOnly();
    void pStatusClicked(QCheckBox *box);

    TForm_Sal_ReportCollation *vReport;
    QList<TPage> vPages;
    QTreeWidgetItem *vNodes[4] = {};
    QList<int> vInvoiceKinds;
    // The last run's statement (without its order) and values, which the chart reads again.
    QString vRunSql;
    QVariantList vRunValues;
    TempFilterKey vFilter;
};
