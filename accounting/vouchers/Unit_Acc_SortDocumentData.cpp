#include "vouchers/Unit_Acc_SortDocumentData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

namespace {
QVariant fSortDateOrNull(const QString &date)
{
    return date.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(date);
}
} // namespace

std::optional<AccSortOffender> fAccSortOffender(const QString &date)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT DocumentNo, AdvertNo, DocumentDate, OnLimitDate "
                                            "FROM dbo.Fun_Acc_SortOffender(?, ?, ?)"),
                             {Session.CompanyCode, Session.FiscalYearStart, fSortDateOrNull(date)});
    if (!q.next()) return std::nullopt;
    return AccSortOffender{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                           q.value(3).toBool()};
}

bool fAccSortDocuments(const QString &date)
{
    TransactionScope transaction;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT dbo.SP_Acc_SortDocument(?, ?, ?)"),
                             {Session.FiscalYearStart, fSortDateOrNull(date), Session.CompanyCode});
    if (!q.next() || q.value(0).toInt() < 0) return false;
    transaction.commit();
    return true;
}
