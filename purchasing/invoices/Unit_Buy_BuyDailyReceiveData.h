#pragma once

// The data layer of the purchase invoices' receive (TForm_Buy_BuyDailyDocumentsID): the transfer files read
// by the warehouse exchange's one reader, handed to dbo.SP_Buy_ReceiveInvoices in one transaction, all or
// nothing.

#include "chart/Unit_Acc_ChartExchange.h"
#include "exchange/Unit_Clr_DocumentExchange.h"

namespace BuyInvoiceReceive {
// Receives the invoices of the files beside the chosen one into the session's company and fiscal year: one
// line per invoice and per refused row; error set when nothing was written (the lines then say why).
ExchangeReceipt fReceive(const QString &chosenPath, DocumentReceiveMode mode);
} // namespace BuyInvoiceReceive
