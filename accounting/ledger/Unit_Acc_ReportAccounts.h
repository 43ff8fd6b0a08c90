#pragma once

// The comprehensive report: every voucher line of a date range with all its dimensions, written by
// Acc.Sp_ReportAccounts as the user's rows and read here page by page; filtered through the shared filter
// dialog (its choices reach the server as typed values), searched, printed, exported, and the voucher of a
// line opened.

#include "forms/FormBase.h"
#include "ledger/Unit_Acc_ReportAccountsData.h"

#include <QStringList>
#include <QVariant>

class DataSet;
class QTimer;
class QToolButton;
class TForm_Main_Filter;
class TMyDBGrid;
class TMyEdit;

class TForm_Acc_ReportAccounts : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_ReportAccounts(QWidget *parent = nullptr);
    ~TForm_Acc_ReportAccounts() override;

    // The filter dialog with its thirteen items, built at the first need and kept while the window is open;
    // null (the error shown) when it could not be built.
    TForm_Main_Filter *fFilter();
    // The dates and the filter dialog's choices as they stand.
    TReportAccountsFilter fFilterChoices();
    // Runs the report on a worker connection behind the progress window and opens its rows; false (the
    // error shown) when it failed.
    bool pRunReport();
    // "طراحی گزارش": the dialog over the vouchers of the date range, then the run.
    void AclDesignReportExecute();
    // The search text applied to the rows (the search box waits for typing to pause before it calls this).
    void pApplySearch();
    // mode 1 preview, 2 design.
    void pPrint(int mode);
    void AclExportToPayExecute();
    void DBGridEh_AccountDblClick();

    TMyEdit *DatePicker_FromDate;
    TMyEdit *DatePicker_ToDate;
    TMyEdit *Edit_Search;
    QToolButton *AdvGBtn_Expand;
    QAction *AclDefaultReport;
    QAction *AclDesignReport;
    QAction *AclPrint;
    QAction *AclPrintDesign;
    QAction *AclExportToPay;
    TMyDBGrid *DBGridEh_Account;
    DataSet *ADO_ReportAccounts;

private:
    // The search box's text as the rows are searched.
    QString fSearched() const;
    // Some item of the filter dialog holds a choice; throws SqlError.
    bool fHasChoices() const;

    TForm_Main_Filter *vFilter = nullptr;
    QTimer *vSearchTimer;
};

void pRegisterReportAccounts();
