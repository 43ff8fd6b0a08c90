#include "posting/Unit_Clr_PostingData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QSqlQuery>

const PostingModule &fClrPostingModule()
{
    static const PostingModule module{
        .StagingTable = QStringLiteral("Tbl_Clr_TempAccounting"),
        .SendFunction = QStringLiteral("Clr.SP_SendPosting"),
        .TakeBackFunction = QStringLiteral("Clr.SP_TakeBackPosting"),
        .ReleaseFunction = QStringLiteral("Clr.SP_ReleasePosting"),
        .Rights = fPostingRights(1282, 1283),
        .DesSystemCode = 5,
        .Columns = fStandardPostingColumns(),
        .RouteNames = {{QStringLiteral("DRNGroupFormal"), QStringLiteral("گروه تفضیلی:")},
                       {QStringLiteral("DRNGroupCostFormal"), QStringLiteral("گروه مرکز مسئولیت:")},
                       {QStringLiteral("DRNGroupProjectFormal"), QStringLiteral("گروه فعالیت:")}},
        .FormalKeys = {QStringLiteral("RNOther"), QStringLiteral("RNPersona"), QStringLiteral("RNCompany"),
                       QStringLiteral("RNCredibility"), QStringLiteral("RNAccountBank"),
                       QStringLiteral("RNFCellar"), QStringLiteral("RNAsset"), QStringLiteral("RNCash"),
                       QStringLiteral("RNSaleGroupObject"), QStringLiteral("RNSaleGroupCustomer")}};
    return module;
}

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
    return fPostingTotals(q);
}

int fSendPosting(const QString &date, const QString &des, int arm, bool sort, bool selected)
{
    return fSendStagedLines(fClrPostingModule(), {date, des, arm, sort, selected});
}

int fTakeBackPosting(int advertNo, QString *message)
{
    return fTakeBackStagedVoucher(fClrPostingModule(), advertNo, message);
}

void pReleasePosting()
{
    pReleaseStagedLines(fClrPostingModule());
}
