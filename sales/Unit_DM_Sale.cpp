#include "Unit_DM_Sale.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "session/Unit_DM_Reopen.h"

#include <memory>

namespace {
TDM_Sale *currentSale = nullptr;
std::unique_ptr<TDM_Sale> ownedSale;

bool fRefreshSale(DataSet &dataSet, const QString &sql, const QVariantList &values,
                  const QString &uniqueTable = {})
{
    dataSet.setProperty("Tag", 0);
    return fReopen(dataSet, sql, values, uniqueTable);
}
} // namespace

TDM_Sale::TDM_Sale()
{
    currentSale = this;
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
    QString sql = QStringLiteral(
        "SELECT f.*,"
        " CASE WHEN f.IndexKind BETWEEN 3000 AND 3499 THEN 'فروش' ELSE 'انبار' END AS Package,"
        " CASE WHEN coalesce(f.ImageIndex, 0) = 0 THEN 'ندارد' ELSE 'دارد' END AS Image,"
        " CASE WHEN f.IsActive = 1 THEN 'فعال' ELSE 'غيرفعال' END AS Active,"
        " CASE WHEN f.Interim = 1 OR f.Conf = 1 THEN"
        "   CASE WHEN f.Warning = 1 THEN 'در حد هشدار' ELSE 'جلوگيري از عمليات' END END AS Control,"
        " CASE WHEN f.Interim = 1 AND f.Conf = 1 THEN 'موقت / تاييد' WHEN f.Interim = 1 THEN 'موقت'"
        "   WHEN f.Conf = 1 THEN 'تاييد' END AS ControlTime"
        " FROM Sal.Tbl_DefineForm f WHERE f.Company = ? AND f.IndexKind IS DISTINCT FROM 1121");
    QVariantList values{Session.CompanyCode};
    if (filter.returnKinds) sql += QStringLiteral(" AND f.IndexKind NOT IN (1044, 1130, 1122)");
    if (!filter.specials.isEmpty()) {
        QStringList specials;
        for (int special : filter.specials)
            specials << QString::number(special);
        sql += QStringLiteral(" AND coalesce(f.IndexSpecial, 1) IN (%1)").arg(specials.join(u','));
    }
    const QString steps = QStringLiteral(
        "EXISTS (SELECT 1 FROM Sal.Tbl_ProcessForm p WHERE p.Company = f.Company AND p.RefForm = f.RecNo"
        " AND p.RefProcess = ?)");
    if (filter.process != 0) {
        sql += QStringLiteral(" AND ") + steps;
        values << filter.process;
    }
    if (filter.exceptProcess != 0) {
        sql += QStringLiteral(" AND NOT ") + steps;
        values << filter.exceptProcess;
    }
    sql += QStringLiteral(" ORDER BY f.RecNo");
    return fRefreshSale(ADO_DefineForm, sql, values, QStringLiteral("Sal.Tbl_DefineForm"));
}

bool TDM_Sale::CADO_GroupObject(bool saleReportCollation)
{
    Q_UNUSED(saleReportCollation)
    return fRefreshSale(
        ADO_GroupObject,
        QStringLiteral("SELECT g.RecNo, g.Company, g.RNChild, g.GroupCode, g.GroupName, g.Router,"
                       " g.CodeFormal, 1 AS KindOfService, 28 AS IndexIcon FROM Sal.Tbl_GroupObject g"
                       " WHERE g.Company = ? ORDER BY g.GroupCode"),
        {Session.CompanyCode});
}

bool TDM_Sale::CADO_GroupCustomer()
{
    return fRefreshSale(
        ADO_GroupCustomer,
        QStringLiteral("SELECT g.*, 28 AS IndexIcon FROM Sal.Tbl_GroupCustomer g WHERE g.Company = ?"
                       " ORDER BY g.IndexKind, g.GroupCode"),
        {Session.CompanyCode});
}

bool TDM_Sale::CADO_GroupCustomerDetail()
{
    return fRefreshSale(
        ADO_GroupCustomerDetail,
        QStringLiteral("SELECT d.*, g.GroupName FROM Sal.Tbl_GroupCustomerDetail d JOIN"
                       " Sal.Tbl_GroupCustomer g ON g.Company = d.Company AND g.RecNo = d.RefGroup"
                       " WHERE d.Company = ? ORDER BY d.RecNo"),
        {Session.CompanyCode});
}
