#include "Unit_DM_Sale.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_DM_Reopen.h"

#include <memory>

namespace {
TDM_Sale *currentSale = nullptr;
std::unique_ptr<TDM_Sale> ownedSale;

bool fRefreshSale(DataSet &dataSet, const SqlStatement &list, const QString &uniqueTable = {})
{
    dataSet.setProperty("Tag", 0);
    return fReopen(dataSet, list.sql, list.values, uniqueTable);
}
} // namespace

TDM_Sale::TDM_Sale()
{
    currentSale = this;
    pSetCustomerPaging(ADO_DefineCustomer);
}

TDM_Sale::~TDM_Sale()
{
    if (currentSale == this) currentSale = nullptr;
}

TDM_Sale &DM_Sale()
{
    if (!currentSale) ownedSale = std::make_unique<TDM_Sale>();
    return *currentSale;
}

void pRegisterSaleHooks()
{
    Registry::pRegisterHook(QStringLiteral("TDM_Sale.Create"), [](const QVariantList &) {
        ownedSale = std::make_unique<TDM_Sale>();
        return QVariant();
    });
    Registry::pRegisterHook(QStringLiteral("TDM_Sale.Free"), [](const QVariantList &) {
        ownedSale.reset();
        return QVariant();
    });
}

bool TDM_Sale::CADO_DefineForm(const SaleFormFilter &filter)
{
    return fRefreshSale(ADO_DefineForm, fSalFormList(filter), QStringLiteral("Sal.Tbl_DefineForm"));
}

void pPutDefaultSaleForms()
{
    try {
        pSalPutDefaultForms();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
}

void pSetCustomerPaging(DataSet &list)
{
    list.setFetchMode(DataSet::FetchMode::OnDemand);
    list.setKeyFields({QStringLiteral("RecNo")});
}

bool TDM_Sale::CADO_DefineCustomer(const FilterClause &filter)
{
    SqlStatement list;
    list.sql = fCustomerListSql(filter, list.values);
    return fRefreshSale(ADO_DefineCustomer, list, QStringLiteral("Sal.Tbl_DefineCustomer"));
}

bool TDM_Sale::CADO_DefineSaleCenter(bool onlyActive, bool onlySelf)
{
    return fRefreshSale(ADO_DefineSaleCenter, fSalCentreList(onlyActive, onlySelf),
                        QStringLiteral("Sal.Tbl_DefineSaleCenter"));
}

bool TDM_Sale::CADO_DefineSaleMethod(bool onlyActive)
{
    return fRefreshSale(ADO_DefineSaleMethod, fSalMethodList(onlyActive),
                        QStringLiteral("Sal.Tbl_DefineSaleMethod"));
}

bool TDM_Sale::CADO_DefineDeliverySite(bool onlyActive)
{
    return fRefreshSale(ADO_DefineDeliverySite, fSalDeliverySiteList(onlyActive),
                        QStringLiteral("Sal.Tbl_DefineDeliverySite"));
}

bool TDM_Sale::CADO_GroupObject(bool saleReportCollation)
{
    // The sales reports read the service groups beside the goods groups, told apart by KindOfService.
    return fRefreshSale(ADO_GroupObject, fSalGoodsGroupList(saleReportCollation));
}

bool TDM_Sale::CADO_GroupCustomer()
{
    return fRefreshSale(ADO_GroupCustomer, fSalCustomerGroupList());
}
