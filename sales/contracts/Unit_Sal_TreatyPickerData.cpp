#include "contracts/Unit_Sal_TreatyPickerData.h"

#include "data/Session.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"

#include <QSqlQuery>
#include <QVariantList>

namespace SaleTreaty {
SqlStatement fOfferedTerm(int customer, int project)
{
    return {
        QStringLiteral(
            " And IsActive = 1 And HasLines And RefFormal = (SELECT c.RefFormal FROM Sal.Tbl_DefineCustomer c"
            " WHERE c.Company = ? AND c.RecNo = ?) And (? = 0 OR RefProject = ?)"),
        {Session.CompanyCode, customer, project, project}};
}

std::optional<Pick> fFind(const QString &number, int customer, int project)
{
    if (number.trimmed().isEmpty()) return std::nullopt;
    const SqlStatement offered = fOfferedTerm(customer, project);
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo, TreatyNo, TreatyName FROM Sal.View_DefineTreaty WHERE "
                                  "Company = ? AND TreatyNo = ?") +
                       offered.sql,
                   QVariantList{Session.CompanyCode, number.trimmed()} + offered.values);
    if (!q.next()) return std::nullopt;
    return Pick{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
}

int fFillRows(int process, int form, int treaty, int recNo)
{
    const PgResult result =
        SaleDocumentsData::fCall(QStringLiteral("SELECT Sal.SP_TreatyIntoBuffer(?, ?, ?, ?, ?)"),
                                 QVariantList{process, form, treaty, recNo, Session.CompanyCode});
    return result.text(0, 0).toInt();
}
} // namespace SaleTreaty
