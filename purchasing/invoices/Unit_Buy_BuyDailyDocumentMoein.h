#pragma once

// The accounts of purchase invoice rows ("معين گذاري اسناد"), in the purchase documents' accounts window
// (common/Unit_Buy_DocumentMoein) over the invoice's rows: an authorised user (right 2151) changes a row's
// account and description by hand, and asks for the automatic assignment by group, both through the server
// (BuyInvoiceMoeinData). The invoice window offers «معين گذاري سند»: on its list page the automatic
// assignment of the marked invoices, on its invoice page this window, modally.

#include "common/Unit_Buy_DocumentMoein.h"
#include "invoices/Unit_Buy_BuyDailyDocumentMoeinData.h"

class TForm_Buy_BuyDailyDocuments;

class TForm_Buy_BuyDailyDocumentMoein : public TForm_Buy_DocumentMoein
{
    Q_OBJECT

public:
    explicit TForm_Buy_BuyDailyDocumentMoein(TForm_Buy_BuyDailyDocuments *owner);
};

// The invoice window's «معين گذاري سند», offered through its companions' hook; once per program.
void pRegisterBuyInvoiceAccountForms();
