#include "Unit_Sal_Settings.h"

#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"

#include <QHash>

#include <QLabel>
#include <QSqlQuery>
#include <QVariant>

SalesSettings SalSession;

void pReadSalesOptions()
{
    SalSession = SalesSettings();
    SalSession.TransferHasMaster =
        !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Clr.Tbl_TransferData WHERE Company = ? AND IsMaster = 1"),
                     {Session.CompanyCode});
    SalSession.TransferHasSlave =
        !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Clr.Tbl_TransferData WHERE Company = ? AND IsMaster = 0"),
                     {Session.CompanyCode});
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT SalLenSeller, SalLenCustomer, SalLenCustomerCompany, SalTitleSeller, SalLenSite,"
            " SalLenCenter, SalLenMethod, SalLenService, SalLenGBelong, SalLenBelong, SalLenForm,"
            " SalLenProcess, SalDelivery, SalDepreciate, UseInstantSettlement, Sal_RelatedProject"
            " FROM Main.Tbl_SystemManager WHERE Company = ?"),
        {Session.CompanyCode});
    const bool found = q.next();
    Session.Sal_RelatedProject = found && q.value(15).toInt() != 0;
    if (!found) return;
    // A column left empty in the row keeps its default.
    const auto number = [&q](int column, int &value) {
        if (!q.value(column).isNull()) value = q.value(column).toInt();
    };
    number(0, SalSession.SalLenSeller);
    number(1, SalSession.SalLenCustomer);
    number(2, SalSession.SalLenCustomerCompany);
    if (!q.value(3).isNull()) SalSession.SalTitleSeller = q.value(3).toString();
    number(4, SalSession.SalLenSite);
    number(5, SalSession.SalLenCenter);
    number(6, SalSession.SalLenMethod);
    number(7, SalSession.SalLenService);
    number(8, SalSession.SalLenGBelong);
    number(9, SalSession.SalLenBelong);
    number(10, SalSession.SalLenForm);
    number(11, SalSession.SalLenProcess);
    number(12, SalSession.SalDelivery);
    SalSession.SalDepreciate = q.value(13).toInt() != 0;
    SalSession.UseInstantSettlement = q.value(14).toInt() != 0;
}

bool fShowsSaleAmounts()
{
    try {
        return fSqlValue(QStringLiteral("SELECT Sal.Fun_ShowsSaleAmounts()")) == QLatin1String("true");
    } catch (const SqlError &) {
        return false;
    }
}

QLabel *fHiddenAmountsLine(QWidget *parent)
{
    auto *line = new QLabel(
        QStringLiteral("نرخ و مبالغ نمایش داده نمی شود: دسترسی «مشاهده مبالغ» به شما داده نشده است."),
        parent);
    line->setObjectName(QStringLiteral("Label_HiddenAmounts"));
    line->setStyleSheet(QStringLiteral("color: maroon;"));
    line->hide();
    return line;
}

int fSaleRight(int right)
{
    // The pairs are the schema's: read once, again only while they could not be read.
    static QHash<int, int> twins;
    if (twins.isEmpty()) {
        try {
            QSqlQuery q = fOpenQuery(QStringLiteral("SELECT SaleRight, Twin FROM Sal.Fun_SaleRightTwins()"));
            while (q.next())
                twins.insert(q.value(0).toInt(), q.value(1).toInt());
        } catch (const SqlError &) {
            return right;
        }
    }
    const int twin = twins.value(right);
    if (!twin || !fAccessDenied(QString(), right)) return right;
    return twin;
}
