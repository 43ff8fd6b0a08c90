#include "services/Unit_Buy_PostingData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QSqlQuery>

namespace BuyPostingData {
const PostingModule &fModule()
{
    static const PostingModule module = [] {
        PostingModule m = fClrPostingModule();
        m.SendFunction = QStringLiteral("dbo.SP_Buy_SendPosting");
        m.SendTakesFiscalYear = false;
        m.TakeBackFunction = QStringLiteral("dbo.SP_Buy_TakeBackPosting");
        m.ReleaseFunction = QStringLiteral("dbo.SP_Buy_ReleasePosting");
        return m;
    }();
    return module;
}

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
    const PostingTotals totals = fPostingTotals(q);
    scope.commit();
    return totals;
}

int fSend(const QString &date, const QString &des, int arm, bool sort, bool selected)
{
    return fSendStagedLines(fModule(), {date, des, arm, sort, selected});
}

int fTakeBack(int advertNo, QString *message)
{
    return fTakeBackStagedVoucher(fModule(), advertNo, message);
}

void pRelease()
{
    pReleaseStagedLines(fModule());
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
