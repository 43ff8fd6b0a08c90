#pragma once

// Vouchers between the companies of a group: a member's accounting vouchers sent to its main company
// (TForm_Arm_TransferDocuments, "انتقال اسناد") and a parent company's management of the group-ledger
// vouchers of its subsidiaries (TForm_Arm_ManageReciveDocuments, "مدیریت اسناد دریافتی"). Both list
// vouchers of a period and run one server call per listed voucher, each in its own transaction, so that a
// refused voucher does not stop the others; the server decides every right, company and state.

#include "data/DataSet.h"
#include "forms/FormBase.h"
#include "vouchers/Unit_Arm_MemberVouchersData.h"

#include <functional>

class QComboBox;
class QLabel;
class QProgressBar;
class QTabWidget;
class QTreeWidget;
class TFiscalPeriod;
class TMyDBGrid;
class TPeriodWarning;

// A voucher list over a period with the warning that the period changed, and a progress bar.
class TForm_Arm_VoucherRange : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Arm_VoucherRange(QWidget *parent = nullptr);

    TFiscalPeriod *Period = nullptr;
    TPeriodWarning *Label_Warning = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QAction *AclApplicatorFilter = nullptr;

protected:
    // A grid of the voucher columns the lists share, over data.
    TMyDBGrid *fVoucherGrid(DataSet *data, const char *name);
    // The period box with its apply action.
    QWidget *fPeriodBox();
    // The list read again for the period; the warning stops.
    virtual void pApply() = 0;
    // Runs step over the keys, one transaction each: the detail of every refusal, in order.
    QString fEachVoucher(const QList<QPair<int, QString>> &vouchers,
                         const std::function<QString(int recNo)> &step, const QString &failure);
    // The bar's colour after a run: red when detail holds refusals.
    void pShowOutcome(const QString &detail, const QString &errorText, bool askFirst);
};

class TForm_Arm_TransferDocuments : public TForm_Arm_VoucherRange
{
    Q_OBJECT

public:
    explicit TForm_Arm_TransferDocuments(QWidget *parent = nullptr);

    void AclTransferExecute();
    void AclShowDocumentExecute();

    QLabel *Label_Master = nullptr;
    QTabWidget *PageControl = nullptr;
    TMyDBGrid *MyDBGrid_Documents = nullptr;
    TMyDBGrid *MyDBGrid_Transferred = nullptr;
    DataSet ADO_Documents;
    DataSet ADO_Transferred;
    QAction *AclTransfer = nullptr;
    QAction *AclShowDocument = nullptr;
    // The refusals of the last sending, as the error file would hold them.
    QString vErrors;

protected:
    void pApply() override;
    // The first showing lists the fiscal year's vouchers, as the period box proposes them.
    void showEvent(QShowEvent *event) override;

private:
    int m_master = 0;
    bool m_listed = false;
};

class TForm_Arm_ManageReciveDocuments : public TForm_Arm_VoucherRange
{
    Q_OBJECT

public:
    explicit TForm_Arm_ManageReciveDocuments(QWidget *parent = nullptr);

    void AclConfirmExecute();
    void AclReturnExecute();

    QTreeWidget *TreeView_Company = nullptr;
    QComboBox *ComboBox_State = nullptr;
    QComboBox *ComboBox_Confirmed = nullptr;
    QComboBox *DBLookup_Arm = nullptr;
    QLabel *Label_Arm = nullptr;
    TMyDBGrid *MyDBGrid_Documents = nullptr;
    DataSet ADO_Documents;
    QAction *AclConfirm = nullptr;
    QAction *AclReturn = nullptr;

protected:
    void pApply() override;

private:
    int fCompany() const;
    QString fRun(ReceivedVoucherStep step);
};

void pRegisterMemberVoucherForms();
