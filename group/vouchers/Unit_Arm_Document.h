#pragma once

// The group ledger's voucher window: the shared voucher window (Unit_Acc_VoucherWindow) over the group
// ledger, for the group of one company: the group's vouchers of the fiscal year in a list, one voucher with
// its lines on the accounting chart (currency, branch, pickers and the Enter jump as the accounting
// voucher's), and the steps around a voucher. Every step is a server function (dbo.SP_Arm_...) that holds
// the ledger's rules for every writer; the window's own checks only name the first fault before the server
// is asked, and a refusal of the server is shown as its own text. The lines are the session user's scratch
// lines (Tbl_Arm_AccountingDocumentIssueTemp) through the accounting voucher's line machinery, footer and
// line checks. "انتقال اطلاعات" (right 509, Ctrl+Alt+V shows or hides it) writes the chosen vouchers of the
// window's own company into transfer files or receives a set as notes (TransferLedger::Group); "چاپ"
// (Ctrl+P, right 31) prints the chosen vouchers in the head company's standard chart (pManagerGroup,
// templates Rep_Arm_ExportationDocument_*); "ضمايم" are the group's own attachments, tagged by the voucher's
// company; "مرور حسابها" opens the group review on the line's accounts ("TForm_Arm_AccountPerusal.ShowLine").

#include "data/DataSet.h"
#include "vouchers/Unit_Acc_VoucherWindow.h"

// Renumbering the group ledger's vouchers of a year.
static constexpr int RightSortVouchers = 459;
// The transfer files of the group's vouchers.
static constexpr int RightTransferVouchers = 509;

class TForm_Arm_Document : public TForm_Acc_VoucherWindow
{
    Q_OBJECT

public:
    explicit TForm_Arm_Document(QWidget *parent = nullptr);
    ~TForm_Arm_Document() override;

    // The entry: the window works for the group of company (the list, the lines, the numbering range).
    void pManageForm(const QString &company);
    // Renumbers the group ledger's vouchers of the session's fiscal year; true when it ran. Needs no window.
    static bool SortDocument();
    void AclTransferExecute();
    // Every voucher line of the year in the company's chart to a workbook (right 30).
    void AclExportAllExecute();
    // Every line (voucher tab) or, while browsing, every listed voucher (list tab) chosen.
    void AclSelectAllExecute();
    // One voucher shown for a caller: no moving to other vouchers, no new one, no filter, transfer,
    // account review or calculator.
    void pShowOneVoucher();

    QString vCompany;
    int vCompanyArm = 0;
    int vSystemDocument = 0;

    DataSet ADO_HeadDocument;
    QAction *AclTransfer;
    QAction *AclPrintDocument;
    QAction *AclExportAll;
    QAction *AclCalc;
    QAction *AclDefaultInformation;
    QAction *aclView;
    QAction *AclSelectAll;

protected:
    QVariantList fLedgerKey() const override;
    int fCopyVoucher(QString &number) override;
    bool fTakeForEdit() override;
    void pReadHeads() override;
    void pPrint(const QList<int> &adverts) override;
    void pFetchHeader(const DataSet &head) override;
    void pClearHeader() override;
    int fNewSpecies() const override;
    bool fLocate(int recNo) override;
    int fAttachTag() const override { return vCompanyArm; }
    void pManageActions() override;
    void AclExitExecute() override;

private:
    int vStartNumber = 0;
    int vEndNumber = 0;
};
