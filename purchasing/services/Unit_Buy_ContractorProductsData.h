#pragma once

// The data layer of a service purchase's contractor products (Unit_Buy_ContractorProducts): the purchase as
// the warehouse's products and consumptions window reads it, and its issue (dbo.SP_Buy_SaveDocInCellar).
// Every read is the session's user's on the main connection. The goods service purchases consume, offered as
// a purchase invoice's base rows, are the invoice twin's (BuyDailyDocumentsData::fServiceBaseRowsPick).

#include <QList>
#include <QString>
#include <QVariantMap>

struct ContractorInvoiceRow;

namespace BuyContractorProductsData {
// The purchase's kind (IndexDocument); 0 when it is not there or the read failed.
int fKind(int recNo);
// The warehouse whose CodeCellarage is the supplier's code, among those the user may issue into (the first
// by key); 0 when none is.
int fContractorCellar(int recNo);
// The purchase's rows in Row order. Throws SqlError.
QList<ContractorInvoiceRow> fRows(int recNo);
// The issue in the caller's transaction; the server's lines, empty when it gave none.
QString fIssue(int recNo, const QList<QVariantMap> &products, const QList<QVariantMap> &consumptions);
} // namespace BuyContractorProductsData
