#include "Unit_Buy_Module.h"

#include "contracts/Unit_Buy_DefineTreaty.h"
#include "invoices/Unit_Buy_BuyDailyActions.h"
#include "invoices/Unit_Buy_BuyDailyDocumentMoein.h"
#include "invoices/Unit_Buy_BuyDailyDocuments.h"
#include "invoices/Unit_Buy_BuyDailyImports.h"
#include "invoices/Unit_Buy_BuyDailyLifecycle.h"
#include "invoices/Unit_Buy_BuyDailyPrice.h"
#include "invoices/Unit_Buy_BuyDailyPrints.h"
#include "invoices/Unit_Buy_BuyDailySearch.h"
#include "invoices/Unit_Buy_DailyCostCarryGeneric.h"
#include "reports/Unit_Buy_BuyPerusal.h"
#include "reports/Unit_Buy_ReportCostCarryOrderBuy.h"
#include "services/Unit_Buy_Accounting.h"
#include "services/Unit_Buy_BuyDocuments.h"
#include "services/Unit_Buy_ContractorProducts.h"
#include "services/Unit_Buy_DocumentExchange.h"
#include "services/Unit_Buy_OrderBuy.h"
#include "services/Unit_Buy_ServiceKindMoein.h"
#include "services/Unit_Buy_ServicePricing.h"

#include "data/Registry.h"

void pRegisterPurchasingModule()
{
    pRegisterBuyInvoiceForms();
    pRegisterBuyInvoicePricingForms();
    pRegisterBuyInvoiceAccountForms();
    pRegisterBuyInvoiceAllocationForms();
    pRegisterBuyInvoicePostingForms();
    pRegisterBuyInvoiceImportForms();
    pRegisterBuyInvoiceExtraForms();
    pRegisterBuyInvoiceSearchForms();
    pRegisterBuyInvoiceActionForms();
    pRegisterBuyServiceForms();
    pRegisterBuyServiceKindMoeinForm();
    pRegisterBuyServicePricingForms();
    pRegisterBuyServiceVoucherForms();
    pRegisterBuyContractForms();
    pRegisterBuyContractorForms();
    pRegisterBuyRequestForms();
    pRegisterBuyServiceExchangeForms();
    pRegisterBuyReviewForms();
    pRegisterBuyOrderCostForms();
    // The treasury's payment requests take purchase lines as their purposes while this module is here.
    Registry::pRegisterHook(QStringLiteral("Buy.PurchasePurposes"),
                            [](const QVariantList &) { return QVariant(true); });
}
