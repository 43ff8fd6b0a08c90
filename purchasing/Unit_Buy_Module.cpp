#include "Unit_Buy_Module.h"

#include "invoices/Unit_Buy_BuyDailyDocuments.h"

void pRegisterPurchasingModule()
{
    pRegisterBuyInvoiceForms();
}
