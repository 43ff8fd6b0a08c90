#pragma once

// The data layer of the invoice settlement at issue (TForm_Sal_InvoiceSettlement): Sal.SP_SettleInvoice, which
// holds every rule, and the card readers' bank accounts the user may use.

#include <QString>

namespace InvoiceSettlementData {
enum ExportType
{
    Bank = 1,
    Cash = 2
};
struct Settled
{
    int RefExchange = 0;   // the treasury document
    int ExrDocumentNo = 0; // its number
    int RecieptStatusIndex = 0;
};
// Settles the invoice recNo by amount (rials) in the caller's transaction, or in its own. A refusal throws
// SaleDocumentRefused, any other failure SqlError.
Settled fSettle(int recNo, const QString &amount, ExportType kind, int accountBank, const QString &serial);
// The company's active bank accounts attached to a card reader that the user may use: RecNo, CodeAccount,
// NameFormal (bank, branch, the account's kind and its number).
QString fAccountsSql();
} // namespace InvoiceSettlementData
