#include "posting/Unit_Clr_PostingData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QSqlQuery>
#include <QStringList>

namespace {
PostingTotals fTotals(QSqlQuery &q)
{
    PostingTotals totals;
    if (q.next()) {
        totals.Debtor = Money::fromText(q.value(0).toString()).value_or(Money());
        totals.Creditor = Money::fromText(q.value(1).toString()).value_or(Money());
    }
    return totals;
}
} // namespace

PostingTotals fBuildPosting(const QList<int> &documents, const QList<int> &cardex,
                            const PostingOptions &options)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT SumDebtor, SumCreditor FROM Clr.SP_BuildPosting(?, ?::integer[], ?::integer[], ?, ?, "
            "?, ?, ?)"),
        {Session.CompanyCode, fSqlIntArray(documents),
         cardex.isEmpty() ? QVariant() : QVariant(fSqlIntArray(cardex)), options.IndexInv,
         options.IndexFormal, options.CheckTax, options.CheckToll, options.CheckCost});
    return fTotals(q);
}

PostingTotals fRegroupPosting(const QList<int> &, const PostingOptions &options)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT SumDebtor, SumCreditor FROM Clr.SP_FilterAndSaveDocument(?, ?, ?, ?, ?, ?)"),
        {Session.CompanyCode, options.IndexInv, options.IndexFormal, options.CheckTax, options.CheckToll,
         options.CheckCost});
    return fTotals(q);
}

int fSendPosting(const QString &date, const QString &des, int arm, bool sort, bool selected)
{
    TransactionScope scope;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT AdvertNo FROM Clr.SP_SendPosting(?, ?, ?, ?, ?, ?, ?)"),
        {Session.CompanyCode, Session.FiscalYearStart, date, des, arm, sort ? 1 : 0, selected ? 1 : 0});
    const int advert = q.next() ? q.value(0).toInt() : 0;
    if (advert <= 0) throw SqlError(QStringLiteral("سند حسابداري صادر نشد."));
    scope.commit();
    return advert;
}

int fTakeBackPosting(int advertNo, QString *message)
{
    TransactionScope scope;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Code, Message FROM Clr.SP_TakeBackPosting(?, ?, ?)"),
                             {Session.CompanyCode, Session.FiscalYearStart, advertNo});
    const int code = q.next() ? q.value(0).toInt() : 0;
    if (message) *message = q.value(1).toString();
    if (code == 7) scope.commit();
    return code;
}

void pReleasePosting()
{
    fExecSQL(QStringLiteral("SELECT Clr.SP_ReleasePosting(?)"), {Session.CompanyCode});
}
