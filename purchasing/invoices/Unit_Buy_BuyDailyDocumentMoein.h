#pragma once

// The accounts of purchase invoice rows ("معين گذاري اسناد"), in the purchase documents' accounts window
// (common/Unit_Buy_DocumentMoein) over the invoice's rows: an authorised user (right 2151) changes a row's
// account and description by hand, and asks for the automatic assignment by group, both through the server
// (BuyInvoiceMoeinData). The invoice window offers «معين گذاري سند»: on its list page the automatic
// assignment of the marked invoices, on its invoice page this window, modally.

#include "common/Unit_Buy_DocumentMoein.h"

#include <QList>
#include <QVariantMap>

class TForm_Buy_BuyDailyDocuments;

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

class TForm_Buy_BuyDailyDocumentMoein : public TForm_Buy_DocumentMoein
{
    Q_OBJECT

public:
    explicit TForm_Buy_BuyDailyDocumentMoein(TForm_Buy_BuyDailyDocuments *owner);
};

// The invoice window's «معين گذاري سند», offered through its companions' hook; once per program.
void pRegisterBuyInvoiceAccountForms();
