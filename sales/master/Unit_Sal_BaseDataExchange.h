#pragma once

// The sales base data a head office sends to its branches as transfer files: sale centres, delivery sites,
// sale methods, sellers, customers and their addresses, service groups, services and their links to the
// groups, factor groups and factors. Sending, the lists and the send and receive windows are the chart's
// (accounting/chart/ Unit_Acc_ChartExchange, Unit_Acc_ExchangeForms), registered as "TForm_Sal_<kind>ED" /
// "ID". Receiving checks the file whole (structure, checksum, layout) and hands its rows to the server
// (Sal.SP_ReceiveBaseData), which alone writes them: under the receiving right, only from the head office the
// transfer settings name, each row under this server's key with the head office's in RefMaster, a row
// received before updated in place, nothing deleted.

#include "chart/Unit_Acc_ChartExchange.h"

// Every kind, in the order a branch takes them in (a factor after its group).
const QList<ExchangeKind> &fSalExchangeKinds();
// The kind of that name ("DefineSaleCenter", "DefineCustomer", ...), or null.
const ExchangeKind *fSalExchangeKind(const QString &name);

// Receives the file into the session's company.
ExchangeReceipt fReceiveSalBaseData(const ExchangeKind &kind, const QString &path);

// Registers the send and receive windows of every kind.
void pRegisterSalBaseDataExchangeForms();
