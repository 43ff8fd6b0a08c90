#pragma once

// Checking vouchers: temporary vouchers become checked (the reviewer recorded as approver) and back. Each
// run, one voucher or all up to the selected one, is one call of the server's Acc.SP_CheckDocuments, which
// re-reads states and visibility under row locks; rights 461 and 462 decide, the issuer may check his own.
//
// VoucherReviewForm is the window the checking and finalising windows share: the session year's vouchers
// in one of two states (issuers the user may see, species 200 never), the details page of the selected
// voucher with its lines, and navigation, printing and refresh.

#include "data/DataSet.h"
#include "forms/FormBase.h"
#include "vouchers/Unit_Acc_DocumentCheckingData.h"

#include <QList>
#include <functional>

class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QToolBar;
class TMyDBGrid;

class VoucherReviewForm : public TFormBase
{
    Q_OBJECT

public:
    // The two states the mode buttons list, with their captions; the first is the default.
    struct Mode
    {
        int state;
        QString caption;
    };
    VoucherReviewForm(const Mode &first, const Mode &second, const QString &helpTopic, QWidget *parent,
                      const VoucherReviewSource &source = fAccountingReviewSource());
    ~VoucherReviewForm() override;

    DataSet CADO_HeadDocument;
    DataSet CADO_Exportation;
    QTabWidget *PageControl;
    TMyDBGrid *MyDBGrid_ListHead;
    TMyDBGrid *vLinesGrid;
    QRadioButton *vModeButtons[2];
    // Says how many vouchers of the mode's state the issuer rule keeps out of the list, and where it is set.
    QLabel *Label_Hidden;
    QLabel *Label_Tot;
    QAction *AclDFirst;
    QAction *AclDBack;
    QAction *AclDNext;
    QAction *AclDLast;
    QAction *AclPrint;
    QAction *AclRefresh;
    QAction *AclHelp;

    // The state the list shows.
    int fState() const;
    // Reopens the list and keeps the position, or goes to the last row when fewer rows remain.
    void AclRefreshExecute();

protected:
    void AclSearchExecute() override;
    // Enables the state actions after a fetch (none while the shared part is being built).
    virtual void pStateActions() {}
    // Reads the list in the mode chosen.
    void pOpenList();
    // The selected voucher's fields.
    int fRecNo() const;
    int fDocumentNo() const;
    // Runs a server call of a state change; a refusal is shown with the server's message and the list read
    // again. False when refused.
    bool fServerRun(const std::function<void()> &run);
    // Prints the listed voucher.
    virtual void AclPrintExecute();
    QToolBar *vToolBar;

private:
    void pFooter();
    void pHiddenNote();

    Mode vModes[2];
    QString vHelpTopic;
    VoucherReviewSource vSource;
    QList<QLineEdit *> vHeaderFields;
    QList<QLabel *> vLineNames;
};

class TForm_Acc_DocumentChecking : public VoucherReviewForm
{
    Q_OBJECT

public:
    explicit TForm_Acc_DocumentChecking(QWidget *parent = nullptr,
                                        const VoucherReviewSource &source = fAccountingReviewSource());

    QRadioButton *RadioButton_Interim;
    QRadioButton *RadioButton_Checking;
    QAction *AclChecking = nullptr;
    QAction *AclNotChecking = nullptr;

    void AclCheckingExecute();
    void AclNotCheckingExecute();

protected:
    void pStateActions() override;
    // The server's step for the listed voucher, or the run up to (from) it.
    virtual CheckResult fChange(bool checked, bool run);
    // The table whose row the rights check names.
    QString vRightTable = QStringLiteral("[dbo].[Tbl_Acc_HeadDocumentAccounting]");

private:
    void pChange(bool checked);
};
