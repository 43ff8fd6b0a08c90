#include "Unit_Buy_Module.h"

#include "contracts/Unit_Buy_DefineTreaty.h"
#include "invoices/Unit_Buy_BuyDailyDocuments.h"

void pRegisterPurchasingModule()
{
    pRegisterBuyInvoiceForms();
    pRegisterBuyContractForms();
}
