#include "loanfund/Unit_Loan_PerusalData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

namespace {
const QString FilterParameters = QStringLiteral("?::integer[], ?::text[], ?::text[], ?::integer[], "
                                                "?::integer[], ?::integer[], ?::integer[], ?::integer[], "
                                                "?::integer[]");
const QString InstalmentLines =
    QStringLiteral("dbo.Fun_Loan_InstalmentLines(?, ?, ?, ?, %1)").arg(FilterParameters);

QVariantList linesValues(const PerusalRange &range)
{
    return QVariantList{Session.CompanyCode, int(range.kind), range.start, range.end} + range.filters;
}
} // namespace

SqlStatement fLoanPerusal(const QString &level, const PerusalRange &range)
{
    return {QStringLiteral("SELECT * FROM dbo.Fun_Loan_Perusal(?, ?, ?, ?, ?, %1)").arg(FilterParameters),
            QVariantList{Session.CompanyCode, level, int(range.kind), range.start, range.end} +
                range.filters};
}

QList<int> fLoanPerusalRequests(const PerusalRange &range)
{
    QList<int> requests;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT DISTINCT Id_Request FROM ") + InstalmentLines, linesValues(range));
    while (q.next())
        requests << q.value(0).toInt();
    return requests;
}

SqlStatement fLoanPerusalInsuranceLines(const PerusalRange &range)
{
    return {QStringLiteral("SELECT l.Id_Request, l.PersonelCode, l.PersonName, k.Code, k.Name, l.Usance_Date,"
                           " l.Amount, l.Profit, l.Amount + l.Profit AS Total, l.Paid,"
                           " l.Amount + l.Profit - l.Paid AS Debris FROM ") +
                InstalmentLines +
                QStringLiteral(" l LEFT JOIN Tbl_Loan_DefineInsurance k ON k.Company = ? AND k.Id = l.Kind"
                               " ORDER BY l.Id_Request, l.Usance_Date"),
            linesValues(range) + QVariantList{Session.CompanyCode}};
}
