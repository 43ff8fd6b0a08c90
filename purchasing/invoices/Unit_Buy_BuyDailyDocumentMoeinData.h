#pragma once

// The data layer of purchase invoice rows' accounts (TForm_Buy_BuyDailyDocumentMoein): the server's automatic
// assignment and save of the rows' accounts, and the rows as the accounts window reads them.

#include "common/Unit_Buy_DocumentMoeinData.h"

#include <QList>
#include <QVariantMap>

class BuyInvoiceMoeinData
{
public:
    static constexpr int RightMoein = 2151;

    // The automatic assignment of the invoices (dbo.SP_Buy_AssignInvoiceMoein): one row per invoice with
    // RecNo, Assigned (rows changed) and Refusal (why it was left; empty when it was not).
    static QList<QVariantMap> fAssign(const QList<int> &recNos);
    // The rows' accounts as typed (DRecNo, RNMoein 0 for none, AccDes) (dbo.SP_Buy_SaveInvoiceMoein), the
    // invoice as read at version.
    static void pSave(int recNo, const QList<QVariantMap> &rows, const QVariant &version);
};

// The invoice's rows in the accounts window (common/Unit_Buy_DocumentMoein).
BuyMoeinCalls fInvoiceMoeinCalls();
