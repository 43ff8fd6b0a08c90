#pragma once

// How the customer pays an invoice just saved, "نحوه تسویه فاکتور": in cash into the box of the user's
// cashier, or through a card reader's bank account (a double-click on the account), each settled at once by
// a treasury document; credit writes nothing. The sale document window shows it after a save when the
// company settles invoices at issue. The server holds everything (Sal.SP_SettleInvoice): the user's rights on
// both sides, the amount within what is open, once per invoice, and the invoice held while its treasury
// document stands.

#include "settlement/Unit_Sal_InvoiceSettlementData.h"

#include <QDialog>

class DataSet;
class QAction;
class TMyDBGrid;
class TMyEdit;

class TForm_Sal_InvoiceSettlement : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Sal_InvoiceSettlement(QWidget *parent = nullptr);

    // The document to settle: a sale document (type 1). The caller fills MyEdit_NetPrice.
    Q_INVOKABLE void pManageForm(int refRecNo, int documentType);
    void CADO_ExchequerPurpose();
    // Cash, then a card reader's account (the current row); true when settled (the window closes).
    bool AclOkExecute();
    bool fSettleByAccount();

    TMyEdit *MyEdit_NetPrice;
    TMyEdit *MyEdit_RDocumentNo;
    DataSet *ADO_ExchequerPurpose;
    TMyDBGrid *MyDBGrid_ExchequerPurpose;
    QAction *AclOk;
    QAction *AclEdit;
    QAction *AclExit;
    int vRefRecNo = 0;
    int vDocumentType = 1;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool fSettle(InvoiceSettlementData::ExportType kind, int account);
};

void pRegisterSalSettlementForms();
