#include "services/Unit_Buy_PostingData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Money.h"

#include <QSqlQuery>

namespace BuyPostingData {
PostingTotals fBuild(const QList<int> &documents, const QList<int> &prices, const PostingOptions &options)
{
    TransactionScope scope;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT SumDebtor, SumCreditor FROM dbo.SP_Buy_BuildPosting(?, ?::integer[], ?::integer[], "
            "?, ?, ?, ?, ?)"),
        {Session.CompanyCode, fSqlIntArray(documents),
         prices.isEmpty() ? QVariant() : QVariant(fSqlIntArray(prices)), options.IndexInv,
         options.IndexFormal, options.CheckTax, options.CheckToll, options.CheckCost});
    PostingTotals totals;
    if (q.next()) {
        totals.Debtor = Money::fromText(q.value(0).toString()).value_or(Money());
        totals.Creditor = Money::fromText(q.value(1).toString()).value_or(Money());
    }
    scope.commit();
    return totals;
}

int fSend(const QString &date, const QString &des, int arm, bool sort, bool selected)
{
    TransactionScope scope;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT AdvertNo FROM dbo.SP_Buy_SendPosting(?, ?, ?, ?, ?, ?)"),
                             {Session.CompanyCode, date, des, arm, sort ? 1 : 0, selected ? 1 : 0});
    const int advert = q.next() ? q.value(0).toInt() : 0;
    if (advert <= 0) throw SqlError(QStringLiteral("سند حسابداري صادر نشد."));
    scope.commit();
    return advert;
}

int fTakeBack(int advertNo, QString *message)
{
    TransactionScope scope;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Code, Message FROM dbo.SP_Buy_TakeBackPosting(?, ?, ?)"),
                             {Session.CompanyCode, Session.FiscalYearStart, advertNo});
    const int code = q.next() ? q.value(0).toInt() : 0;
    if (message) *message = q.value(1).toString();
    if (code == 7) scope.commit();
    return code;
}

void pRelease()
{
    fExecSQL(QStringLiteral("SELECT dbo.SP_Buy_ReleasePosting(?)"), {Session.CompanyCode});
}

int fFirstVoucher(int document)
{
    return fSqlValue(
               QStringLiteral("SELECT p.AdvertNo FROM Tbl_Buy_DetailDocument d JOIN Tbl_Buy_DetailPrice p "
                              "ON p.Company = d.Company AND p.RefRecNo = d.DRecNo WHERE d.Company = ? AND "
                              "d.RefRecNo = ? AND p.AdvertNo > 0 ORDER BY d.Row, p.Priority, p.RecNo "
                              "LIMIT 1"),
               {Session.CompanyCode, document})
        .toInt();
}
} // namespace BuyPostingData
