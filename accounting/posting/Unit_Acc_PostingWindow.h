#pragma once

// The voucher issue window every module shares: has the module's server build the staged lines of the
// documents chosen in its caller, shows them with their accounts, amounts and errors and the names of the
// current line's accounts, lets the user complete a line's supplementary description (typed, from the
// module's standard descriptions, or copied from the line before with F4), checks the voucher's date and
// lines, and sends them as one voucher under the module's code. A module gives its configuration
// (PostingModule), its filter panel (into fOptionsLayout()), its build and, where it has them, its own
// regroup and checks. The run's hold is released when the window closes.

#include "posting/Unit_Acc_PostingRun.h"

#include <QDialog>
#include <QList>

class DataSet;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Acc_Posting : public QDialog
{
    Q_OBJECT

public:
    TForm_Acc_Posting(const PostingModule &module, QWidget *parent = nullptr);
    ~TForm_Acc_Posting() override;

    // True once a voucher was issued (in one-attempt modules: once an issue was attempted).
    bool fSendDocument() const { return vSendDocument; }
    // The build, the date set to the earliest voucher date; false (the user told) when the run cannot go on.
    bool pBuild();

    void AclAccountingExecute();
    // The lines built again by the filter panel (by default a new build; the window closes if it fails).
    virtual void AclRefreshExecute();
    // The supplementary description typed below the list into the current line.
    void AclCompleteDesExecute();
    // A standard description of the module chosen into the current line's supplementary description.
    void pDes();
    // The supplementary description of the line before into the current one (F4).
    void AclCopyColumnExecute();
    // The currency columns shown or hidden.
    void pShowCurrency(bool show);

    DataSet *ADO_Lines = nullptr;
    TMyDBGrid *MyDBGrid_ListDetail = nullptr;
    QComboBox *DBLookup_Arm = nullptr;
    TMyEdit *MyEdit_DocumentDes = nullptr;
    TMyEdit *MyEdit_DocumentDate = nullptr;
    TMyEdit *MyEdit_CompleteDes = nullptr;
    QCheckBox *CheckBox_Selected = nullptr;
    QCheckBox *CheckBox_Sort = nullptr;
    QLabel *Label_Des = nullptr;
    // Said once for the whole list rather than read on every line: how many lines no template describes.
    QLabel *Label_NoTemplate = nullptr;
    QLabel *Label_SumDebtor = nullptr;
    QLabel *Label_SumCreditor = nullptr;
    QPushButton *BitBtn_Refresh = nullptr;
    QPushButton *BitBtn_Accounting = nullptr;
    QPushButton *BitBtn_CompleteDes = nullptr;
    QPushButton *BitBtn_Des = nullptr;
    QPushButton *BitBtn_Exit = nullptr;
    // The current line's names: group, Kol, account, detail account, cost centre, project, then the
    // routes of the module's group fields.
    QList<QLabel *> Label_Names;
    int SAdvertNO = 0;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    // Where the module's filter panel goes, before the refresh and issue buttons.
    QHBoxLayout *fOptionsLayout() const { return vOptions; }
    // The earliest voucher date and its default (the caller's current document's date).
    void pSetDocumentDate(const QString &date) { vDocumentDate = date; }
    const PostingModule &fModule() const { return vModule; }
    // The module's build of the staged lines (throws SqlError with the server's message).
    virtual PostingTotals fBuildLines() = 0;
    // The staged lines sent as one voucher; by default the module's send function.
    virtual int fSendLines(const PostingVoucher &voucher);
    // The first of the module's own errors before the send, or empty.
    virtual QString fModuleError() const { return {}; }
    virtual void pReleaseLines();
    // Runs a build or regroup and shows its lines and totals; false (the user told) when it failed.
    bool fLoadLines(const std::function<PostingTotals()> &build);

private:
    void pOpenList();
    void pShowCurrent();
    void pChooseFirstError();
    void pShowMissingTemplates();
    void pSetCompleteDes(const QString &text);
    // The first error of the voucher date or lines, or empty.
    QString fErrorValue() const;

    PostingModule vModule;
    QHBoxLayout *vOptions = nullptr;
    QString vDocumentDate;
    bool vSendDocument = false;
    bool vBuilt = false;
};
