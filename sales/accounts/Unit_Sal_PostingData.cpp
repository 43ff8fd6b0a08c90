#include "accounts/Unit_Sal_PostingData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

const PostingModule &fSalPostingModule()
{
    static const PostingModule module{.StagingTable = QStringLiteral("Sal.Tbl_TempAccounting"),
                                      .SendFunction = QStringLiteral("Sal.SP_SendPosting"),
                                      .TakeBackFunction = QStringLiteral("Sal.SP_TakeBackPosting"),
                                      .ReleaseFunction = QStringLiteral("Sal.SP_ReleasePosting"),
                                      .Rights = fPostingRights(3138, 3139),
                                      .DesSystemCode = 6,
                                      .Columns = fStandardPostingColumns(),
                                      .OneAttempt = true};
    return module;
}

PostingTotals fBuildSalePosting(const QList<int> &documents, bool sale, bool currency,
                                const SalePostingOptions &options)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT SumDebtor, SumCreditor FROM Sal.SP_BuildPosting(?, ?::integer[], ?, ?, ?, ?, ?, ?, ?)"),
        {Session.CompanyCode, fSqlIntArray(documents), sale, currency, options.IndexObject,
         options.CheckFormal, options.CheckAdd, options.CheckSub, options.CheckDefaultDes});
    return fPostingTotals(q);
}

PostingTotals fRegroupSalePosting(const SalePostingOptions &options)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT SumDebtor, SumCreditor FROM Sal.SP_GroupPosting(?, ?, ?, ?, ?, ?)"),
                   {Session.CompanyCode, options.IndexObject, options.CheckFormal, options.CheckAdd,
                    options.CheckSub, options.CheckDefaultDes});
    return fPostingTotals(q);
}

int fSendSalePosting(const QString &date, const QString &des, int arm, bool sort, bool selected)
{
    return fSendStagedLines(fSalPostingModule(), {date, des, arm, sort, selected});
}

int fTakeBackSalePosting(int advertNo, QString *message)
{
    return fTakeBackStagedVoucher(fSalPostingModule(), advertNo, message);
}
