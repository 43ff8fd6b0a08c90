#include "accounts/Unit_Sal_PostingData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

namespace {
SalePostingTotals fTotals(QSqlQuery &q)
{
    SalePostingTotals totals;
    if (q.next()) {
        totals.Debtor = Money::fromText(q.value(0).toString()).value_or(Money());
        totals.Creditor = Money::fromText(q.value(1).toString()).value_or(Money());
    }
    return totals;
}
} // namespace

SalePostingTotals fBuildSalePosting(const QList<int> &documents, bool sale, bool currency,
                                    const SalePostingOptions &options)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT SumDebtor, SumCreditor FROM Sal.SP_BuildPosting(?, ?::integer[], ?, ?, ?, ?, ?, ?, ?)"),
        {Session.CompanyCode, fSqlIntArray(documents), sale, currency, options.IndexObject,
         options.CheckFormal, options.CheckAdd, options.CheckSub, options.CheckDefaultDes});
    return fTotals(q);
}

SalePostingTotals fRegroupSalePosting(const SalePostingOptions &options)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT SumDebtor, SumCreditor FROM Sal.SP_GroupPosting(?, ?, ?, ?, ?, ?)"),
                   {Session.CompanyCode, options.IndexObject, options.CheckFormal, options.CheckAdd,
                    options.CheckSub, options.CheckDefaultDes});
    return fTotals(q);
}

int fSendSalePosting(const QString &date, const QString &des, int arm, bool sort, bool selected)
{
    TransactionScope scope;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT AdvertNo FROM Sal.SP_SendPosting(?, ?, ?, ?, ?, ?, ?)"),
        {Session.CompanyCode, Session.FiscalYearStart, date, des, arm, sort ? 1 : 0, selected ? 1 : 0});
    const int advert = q.next() ? q.value(0).toInt() : 0;
    if (advert <= 0) throw SqlError(QStringLiteral("سند حسابداري صادر نشد."));
    scope.commit();
    return advert;
}

int fTakeBackSalePosting(int advertNo, QString *message)
{
    TransactionScope scope;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Code, Message FROM Sal.SP_TakeBackPosting(?, ?, ?)"),
                             {Session.CompanyCode, Session.FiscalYearStart, advertNo});
    const int code = q.next() ? q.value(0).toInt() : 0;
    if (message) *message = q.value(1).toString();
    if (code == 7) scope.commit();
    return code;
}
