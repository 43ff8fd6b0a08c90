#include "Unit_Sal_Module.h"

#include "Unit_DM_Sale.h"
#include "Unit_Sal_Settings.h"
#include "accounts/Unit_Sal_DesAccounting.h"
#include "accounts/Unit_Sal_MoeinBox.h"
#include "contracts/Unit_Sal_DefineTreaty.h"
#include "data/Registry.h"
#include "documents/Unit_Sal_ImportDocuments.h"
#include "documents/Unit_Sal_Lack.h"
#include "documents/Unit_Sal_MacroDocuments.h"
#include "documents/Unit_Sal_SaleDelivery.h"
#include "documents/Unit_Sal_SaleDocuments.h"
#include "export/Unit_Sal_DefineBorder.h"
#include "master/Unit_Sal_BaseDataExchange.h"
#include "master/Unit_Sal_BaseInfo.h"
#include "master/Unit_Sal_CreditCustomer.h"
#include "master/Unit_Sal_DefaultUserInfo.h"
#include "master/Unit_Sal_DefineCustomer.h"
#include "master/Unit_Sal_DefineForm.h"
#include "master/Unit_Sal_DefineSaleCenter.h"
#include "master/Unit_Sal_DocumentNoList.h"
#include "master/Unit_Sal_GroupTree.h"
#include "master/Unit_Sal_ProcessMenu.h"
#include "master/Unit_Sal_ServicePicker.h"
#include "pricing/Unit_Sal_Commission.h"
#include "pricing/Unit_Sal_DefineBelong.h"
#include "pricing/Unit_Sal_PriceTools.h"
#include "pricing/Unit_Sal_SaleAgents.h"
#include "pricing/Unit_Sal_SalePrice.h"
#include "reports/Unit_Sal_CustomersStatement.h"
#include "reports/Unit_Sal_Discrepancy.h"
#include "reports/Unit_Sal_GoodsReports.h"
#include "reports/Unit_Sal_GroupCostumerMoein.h"
#include "reports/Unit_Sal_ReceiptReports.h"
#include "reports/Unit_Sal_ReportCollation.h"
#include "reports/Unit_Sal_SalePerusal.h"
#include "settlement/Unit_Sal_CustomerDebtorCreditor.h"
#include "settlement/Unit_Sal_InvoiceSettlement.h"
#include "settlement/Unit_Sal_ReceiptAndRefined.h"
#include "shell/menus/Menus.h"
#include "shop/Unit_RecieveAndClearing.h"
#include "shop/Unit_Store_Document.h"
#include "shop/Unit_Store_Parameters.h"
#include "shop/Unit_Store_SalePrice.h"
#include "shop/Unit_Store_Setup.h"
#include "shop/factors/Unit_Store_FactorForms.h"
#include "shop/older/SalStore.h"
#include "shop/older/Unit_Store_OlderForms.h"

void pRegisterSalesModule()
{
    Registry::pRegisterHook(QStringLiteral("TForm_Sal_Main.pDefaultValue"), [](const QVariantList &) {
        pReadSalesOptions();
        pSetSalesSellerCaption(SalSession.SalTitleSeller);
        return QVariant();
    });
    pRegisterSaleHooks();
    // The treasury's deposits take this module's customer receipts as their bases.
    Registry::pRegisterHook(QStringLiteral("Sal.CustomerReceipts"),
                            [](const QVariantList &) { return QVariant(true); });
    pRegisterSalSaleForms();
    pRegisterSalProcessForms();
    pRegisterSalNumberingForms();
    pRegisterSalCustomerForms();
    pRegisterSalCentreForms();
    pRegisterSalCreditForms();
    pRegisterSalGroupForms();
    pRegisterSalDefaultUserForms();
    pRegisterSalSupplementaryForms();
    pRegisterSalFactorForms();
    pRegisterSalPricingForms();
    pRegisterSalDocumentForms();
    pRegisterSalCellarBases();
    pRegisterSalDocumentExchangeForms();
    pRegisterSalPriceToolsForms();
    pRegisterSalCommissionForms();
    pRegisterSalAgentForms();
    pRegisterSalShopSetupForms();
    pRegisterSalServicePicker();
    pRegisterSalMacroDocuments();
    pRegisterSalAccountForms();
    pRegisterSalContractForms();
    pRegisterSalShopDocumentForms();
    pRegisterSalShopPriceForms();
    pRegisterStoreOlderForms();
    pRegisterStoreOlderSaleForms();
    pRegisterStoreDocumentForms();
    pRegisterStoreFlowForms();
    pRegisterStoreFactorForms();
    pRegisterSalVoucherForms();
    pRegisterSalExportForms();
    pRegisterSalComparativeForms();
    pRegisterSalReviewForms();
    pRegisterSalGoodsReportForms();
    pRegisterSalCustomerNoteForms();
    pRegisterSalSettlementForms();
    pRegisterSalReceiptForms();
    pRegisterSalBaseDataExchangeForms();
    pRegisterSalReceiptReportForms();
    pRegisterSalStatementForms();
    pRegisterSalPartyAccountForms();
    pRegisterSalDiscrepancyForms();
    pRegisterSalDocumentExtraForms();
}
