#include "Unit_Sal_SettingsData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>
#include <QVariant>

bool fSalTransferHasMaster()
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Clr.Tbl_TransferData WHERE Company = ? AND IsMaster = 1"),
        {Session.CompanyCode});
}

bool fSalTransferHasSlave()
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Clr.Tbl_TransferData WHERE Company = ? AND IsMaster = 0"),
        {Session.CompanyCode});
}

void pSalReadOptionsRow(SalesSettings &settings, bool &relatedProject)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT SalLenSeller, SalLenCustomer, SalLenCustomerCompany, SalTitleSeller, SalLenSite,"
            " SalLenCenter, SalLenMethod, SalLenService, SalLenGBelong, SalLenBelong, SalLenForm,"
            " SalLenProcess, SalDelivery, SalDepreciate, UseInstantSettlement, Sal_RelatedProject"
            " FROM Main.Tbl_SystemManager WHERE Company = ?"),
        {Session.CompanyCode});
    const bool found = q.next();
    relatedProject = found && q.value(15).toInt() != 0;
    if (!found) return;
    const auto number = [&q](int column, int &value) {
        if (!q.value(column).isNull()) value = q.value(column).toInt();
    };
    number(0, settings.SalLenSeller);
    number(1, settings.SalLenCustomer);
    number(2, settings.SalLenCustomerCompany);
    if (!q.value(3).isNull()) settings.SalTitleSeller = q.value(3).toString();
    number(4, settings.SalLenSite);
    number(5, settings.SalLenCenter);
    number(6, settings.SalLenMethod);
    number(7, settings.SalLenService);
    number(8, settings.SalLenGBelong);
    number(9, settings.SalLenBelong);
    number(10, settings.SalLenForm);
    number(11, settings.SalLenProcess);
    number(12, settings.SalDelivery);
    settings.SalDepreciate = q.value(13).toInt() != 0;
    settings.UseInstantSettlement = q.value(14).toInt() != 0;
}

bool fSalAmountsShown()
{
    return fSqlValue(QStringLiteral("SELECT Sal.Fun_ShowsSaleAmounts()")) == QLatin1String("true");
}

QHash<int, int> fSalRightTwins()
{
    QHash<int, int> twins;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT SaleRight, Twin FROM Sal.Fun_SaleRightTwins()"));
    while (q.next())
        twins.insert(q.value(0).toInt(), q.value(1).toInt());
    return twins;
}
