#include "Unit_Buy_Module.h"

#include "contracts/Unit_Buy_DefineTreaty.h"
#include "invoices/Unit_Buy_BuyDailyDocuments.h"
#include "services/Unit_Buy_Accounting.h"
#include "services/Unit_Buy_BuyDocuments.h"

void pRegisterPurchasingModule()
{
    pRegisterBuyInvoiceForms();
    pRegisterBuyServiceForms();
    pRegisterBuyServiceVoucherForms();
    pRegisterBuyContractForms();
}
