#include "documents/Unit_Sal_HeaderPickersData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

namespace SaleHeaderPicks {
QString fKindName(Kind kind)
{
    switch (kind) {
    case Kind::Customer:
        return QStringLiteral("customer");
    case Kind::CostCenter:
        return QStringLiteral("costcenter");
    case Kind::GroupCustomer:
        return QStringLiteral("groupcustomer");
    case Kind::Seller:
        return QStringLiteral("seller");
    case Kind::Cellar:
        return QStringLiteral("cellar");
    case Kind::SaleCenter:
        return QStringLiteral("salecenter");
    case Kind::SaleMethod:
        return QStringLiteral("salemethod");
    case Kind::DeliverySite:
        return QStringLiteral("deliverysite");
    case Kind::Project:
        return QStringLiteral("project");
    case Kind::Supplier:
        return QStringLiteral("supplier");
    }
    return {};
}

QString fSql()
{
    return QStringLiteral("SELECT RecNo, Code, Name FROM Sal.Fun_HeaderPicks(?, ?, ?, ?)");
}

QVariantList fValues(Kind kind, int process, int form, int customer)
{
    return {fKindName(kind), process, form,
            customer > 0 ? QVariant(customer) : QVariant(QMetaType(QMetaType::Int))};
}

QString fPickSource()
{
    return QStringLiteral("Sal.Fun_HeaderPicks(?, ?, ?, ?) AS T");
}

std::optional<Pick> fFind(Kind kind, int process, int form, const QString &code)
{
    if (code.trimmed().isEmpty()) return std::nullopt;
    QSqlQuery q = fOpenQuery(u"SELECT RecNo, Code, Name FROM (" + fSql() + u") p WHERE Code = ?",
                             fValues(kind, process, form) << code.trimmed());
    if (!q.next()) return std::nullopt;
    return Pick{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
}

SupplierKeys fSupplierKeys(int supplier)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RNPersona, RNCompany FROM Sal.Tbl_DefineSupplier "
                                            "WHERE Company = ? AND RecNo = ?"),
                             {Session.CompanyCode, supplier});
    if (!q.next()) return {};
    return {q.value(0), q.value(1)};
}

bool fFormHasCellarKinds(int form)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Sal.Tbl_DetailForm WHERE Company = ? "
                                  "AND RefRecNo = ?)"),
                   {Session.CompanyCode, form});
    return !q.next() || q.value(0).toBool();
}
} // namespace SaleHeaderPicks
