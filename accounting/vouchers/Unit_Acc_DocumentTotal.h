#pragma once

// Summary vouchers: the list, the issue dialog and the viewer. A summary covers a run of final voucher
// numbers; its lines are computed by dbo.Fun_Acc_BookLegal. The same windows serve another ledger's
// summaries (the group ledger's) through its TSummaryLedger.

#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <QPointer>

#include <functional>

class QComboBox;
class QLabel;
class QRadioButton;
class QToolButton;
class TMyDBGrid;
class TMyEdit;

class QWidget;

// What the summary windows read and call of one ledger. The texts are the program's own, never input.
struct TSummaryLedger
{
    QString heads;     // the voucher header table
    QString scope;     // the condition on the vouchers' Company, with one value: the session's company
    QString issue;     // the issuing function (the arguments of dbo.SP_Acc_IssueDocumentTotal)
    QString bookLegal; // the lines function (the arguments of dbo.Fun_Acc_BookLegal)
    QString table;     // the table the rights' server check names
    std::function<DataSet &()> list;
    std::function<void()> reload;
    // Prints one summary voucher over the reference numbers of the vouchers it covers.
    std::function<void(const QList<int> &advertNos, int summaryNo, const QString &summaryDate,
                       QWidget *parent)>
        print;
};

const TSummaryLedger &fAccSummaryLedger();

// Issues the summary vouchers of the final vouchers numbered from..to of the session's fiscal year (kind
// 1 monthly, 2 daily, 3 single; entry 1 closing-of-accounts, 2 closing voucher, 0 a month), in one
// statement. The count issued, or 0 with the server's refusal in error.
int fIssueDocumentTotal(int kind, int entry, int fromNo, int toNo, const QString &documentDate,
                        QString *error, const TSummaryLedger &ledger = fAccSummaryLedger());

class TForm_Acc_ExportationDocumentTotal;

class TForm_Acc_DocumentTotal : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_DocumentTotal(QWidget *parent = nullptr);
    // Another ledger's summary vouchers.
    TForm_Acc_DocumentTotal(QWidget *parent, const TSummaryLedger &ledger);
    ~TForm_Acc_DocumentTotal() override;

    TMyDBGrid *MyDBGrid_DocumentTotal;
    QAction *AclView;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclSelectAll;

    void AclNewExecute() override;
    void AclDeleteExecute() override;
    virtual void AclViewExecute();

protected:
    const TSummaryLedger &vLedger;
    DataSet *vList;
    std::function<void()> vReload;
    QPointer<TForm_Acc_ExportationDocumentTotal> vIssue;
};

class TForm_Acc_ExportationDocumentTotal : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_ExportationDocumentTotal(QWidget *parent = nullptr,
                                                const TSummaryLedger &ledger = fAccSummaryLedger());

    QRadioButton *RadioButton_Month;
    QRadioButton *RadioButton_Day;
    QRadioButton *RadioButton_Single;
    QComboBox *ComboBox_Month;
    QToolButton *ToolButton_Date;
    QToolButton *ToolButton_Number;
    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    TMyEdit *MyEdit_StartNo;
    TMyEdit *MyEdit_EndNo;
    QLabel *Label_Count;
    QAction *AclInfo;

    void AclConfigDocumentExecute();
    // The number of final vouchers in the range; none leaves the range as typed.
    int SearchDocument();
    bool fErrorValue();
    void AclOkExecute() override;

private:
    int fKind() const;
    // 0 a month, 1 the closing-of-accounts vouchers, 2 the closing voucher.
    int fEntry() const;
    QString fMonthStart(int index) const;

    const TSummaryLedger &vLedger;
};

class TForm_Acc_ViewDocumentTotal : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_ViewDocumentTotal(QWidget *parent = nullptr,
                                         const TSummaryLedger &ledger = fAccSummaryLedger());

    TMyDBGrid *MyDBGrid_ListDocumentTotal;
    DataSet *ADO_Lines;
    QLabel *Label_SumDebtor;
    QLabel *Label_SumCreditor;
    QAction *AclExportTo;
    QAction *AclPrintPreview;

    void AclFormShowExecute();
    // The summary voucher's print window, over the vouchers it covers.
    void AclPrintPreviewExecute();

private:
    const TSummaryLedger &vLedger;
    QString fCurrent(const char *field) const;
};
