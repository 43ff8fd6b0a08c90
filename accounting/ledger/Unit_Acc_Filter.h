#pragma once

// The filter of the comparative reports (TForm_Acc_Filter): voucher states, reference and voucher numbers,
// the description, issuing and approving users and the codes of each level of the report narrow what the
// comparison counts. Its two commands run the comparison (on a worker connection, under the progress
// window) and send the rows to the Excel export or the chart; the amount pages drop the rows whose debit or
// credit turnover or balance lies outside their bounds. The chosen users and codes are rows of
// Tbl_Main_TempFilter under the window's own key; they reach the server as arrays of record numbers.

#include "data/Unit_TempFilter.h"
#include "forms/FormBase.h"
#include "ledger/Unit_Acc_ReportUnderCollation.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TMyDBGrid;
class TMyEdit;

class TForm_Acc_Filter : public TFormBase
{
    Q_OBJECT

public:
    // The kinds of chosen rows (their ItemIndex): users who issued and who approved, then one per level.
    enum Kind
    {
        Issuers = 1,
        Approvers = 2,
        FirstLevel = 3 // level n (0 group .. 5 activity) is kind FirstLevel + n
    };

    // levelCaptions: the report's levels in priority order, each a node of the tree.
    TForm_Acc_Filter(TForm_Acc_ReportUnderCollation *options, const QStringList &levelCaptions,
                     QWidget *parent = nullptr);

    QTreeWidget *TreeView_ItemsFilter;
    QStackedWidget *Stack_Pages;
    QCheckBox *CheckBox_State[3];
    TMyEdit *MyEdit_StartAdvert;
    TMyEdit *MyEdit_EndAdvert;
    TMyEdit *MyEdit_Des;
    QComboBox *ComboBox_DesMode;
    TMyEdit *MyEdit_StartNo;
    TMyEdit *MyEdit_EndNo;
    // The four amount pages (debit and credit totals, debit and credit balances), each with its bounds
    // "بزرگتر مساوي", "کوچکتر مساوي" and "مساوي", on each row's amounts over the compared period; 0 or
    // empty sets no bound.
    TMyEdit *MyEdit_Amount[4][3];
    DataSet *ADO_Temp1;
    TMyDBGrid *MyDBGrid_Collation = nullptr;
    QAction *AclExportTo;
    QAction *AclExportToChart;
    QAction *AclClear;

    // The list and the chosen rows of a kind; null when the report has no page for it.
    DataSet *fList(int kind) const;
    DataSet *fChosen(int kind) const;
    TMyDBGrid *fListGrid(int kind) const;
    // Adds the marked rows of the kind's list (the current one when at most one is marked; for users
    // always the current one) to its choice, each code once.
    void pAdd(int kind);
    // Removes the current chosen row of the kind.
    void pRemove(int kind);
    // The options window's request with this window's choices.
    TCollationRequest fRequest() const;
    // Runs the comparison and opens its rows with the grid of their columns; false (the error shown) when
    // the server refused.
    bool fRun();
    // The title of the exports.
    QString fTitle() const;

    void AclExportToExecute();
    void AclExportToChartExecute();
    void AclClearExecute();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct TPage
    {
        int kind = 0;
        QTreeWidgetItem *node = nullptr;
        DataSet *list = nullptr;
        DataSet *chosen = nullptr;
        TMyDBGrid *listGrid = nullptr;
    };
    void pAddListPage(int kind, const QString &caption);
    const TPage *fPage(int kind) const;
    void pOpenChosen(const TPage &page);
    void pMark(QTreeWidgetItem *node, bool set);
    void pMarkFields();

    TForm_Acc_ReportUnderCollation *vOptions;
    QStringList vLevelCaptions;
    QList<TPage> vPages;
    QTreeWidgetItem *vNodes[8] = {};
    TempFilterKey vFilter;
};
