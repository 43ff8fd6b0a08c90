#pragma once

// Purchase invoices received from the head office as transfer files (the warehouse documents' four files of
// kind 1169, "InObjectService.ts" and its "Detail", "DetailPrice" and "CardexObject" files, read by the
// warehouse exchange's one reader: layout, checksum, sender). The server (dbo.SP_Buy_ReceiveInvoices) checks
// every reference before anything is written and makes the invoices through the invoice's save in one
// transaction, all or nothing; an invoice received before is left as it is.

#include "exchange/Unit_Clr_DocumentExchangeForms.h"
#include "invoices/Unit_Buy_BuyDailyReceiveData.h"

// The receive window of purchase invoices, opened by the invoice window's «دريافت اطلاعات»: the invoices of
// the fiscal year, the transfer conditions, and the outcome on three pages.
class TForm_Buy_BuyDailyDocumentsID : public TForm_Clr_CellarDocumentsID
{
    Q_OBJECT

public:
    explicit TForm_Buy_BuyDailyDocumentsID(QWidget *parent = nullptr);

    // The caption (the invoice window's) and the kind, 1169 whatever is asked.
    void pSetInfo(const QString &vCaption, int vIndex);

protected:
    ExchangeReceipt fReceive(const QString &chosenPath, DocumentReceiveMode mode) override;
};
