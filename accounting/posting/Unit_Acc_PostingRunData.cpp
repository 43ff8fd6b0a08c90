#include "posting/Unit_Acc_PostingRunData.h"

#include "data/Session.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

QList<PostingField> fStandardPostingColumns()
{
    return {{QStringLiteral("Error"), QStringLiteral("خطا")},
            {QStringLiteral("CodeMoein"), QStringLiteral("معين")},
            {QStringLiteral("CodeFormal"), QStringLiteral("تفضيلي")},
            {QStringLiteral("CodeCostCenter"), QStringLiteral("مرکز مسئوليت")},
            {QStringLiteral("CodeProject"), QStringLiteral("فعالیت")},
            {QStringLiteral("Des"), QStringLiteral("شرح سند")},
            {QStringLiteral("CompleteDes"), QStringLiteral("شرح تکميلي")},
            {QStringLiteral("Debtor"), QStringLiteral("بدهکار")},
            {QStringLiteral("Creditor"), QStringLiteral("بستانکار")},
            {QStringLiteral("NameValuta"), QStringLiteral("عنوان ارز")},
            {QStringLiteral("CurEqualRate"), QStringLiteral("نرخ برابری ارز")},
            {QStringLiteral("VDebtor"), QStringLiteral("بدهکار ارزی")},
            {QStringLiteral("VCreditor"), QStringLiteral("بستانکار ارزی")},
            {QStringLiteral("DateDetection"), QStringLiteral("تاريخ پيگيري")},
            {QStringLiteral("NoDetection"), QStringLiteral("شماره پيگيري")}};
}

PostingTotals fPostingTotals(QSqlQuery &query)
{
    PostingTotals totals;
    if (query.next()) {
        totals.Debtor = Money::fromText(query.value(0).toString()).value_or(Money());
        totals.Creditor = Money::fromText(query.value(1).toString()).value_or(Money());
    }
    return totals;
}

int fSendStagedLines(const PostingModule &module, const PostingVoucher &voucher)
{
    QVariantList values{Session.CompanyCode};
    if (module.SendTakesFiscalYear) values << Session.FiscalYearStart;
    values << voucher.Date << voucher.Des << voucher.Arm << (voucher.Sort ? 1 : 0)
           << (voucher.Selected ? 1 : 0);
    QStringList marks;
    for (qsizetype i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    TransactionScope scope;
    // The function's name is the module's configuration, never data.
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT AdvertNo FROM %1(%2)")
                                 .arg(module.SendFunction, marks.join(QStringLiteral(", "))),
                             values);
    const int advert = q.next() ? q.value(0).toInt() : 0;
    if (advert <= 0) throw SqlError(QStringLiteral("سند حسابداري صادر نشد."));
    scope.commit();
    return advert;
}

int fTakeBackStagedVoucher(const PostingModule &module, int advertNo, QString *message)
{
    TransactionScope scope;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Code, Message FROM %1(?, ?, ?)").arg(module.TakeBackFunction),
                   {Session.CompanyCode, Session.FiscalYearStart, advertNo});
    const int code = q.next() ? q.value(0).toInt() : 0;
    if (message) *message = q.value(1).toString();
    if (code == 7) scope.commit();
    return code;
}

void pReleaseStagedLines(const PostingModule &module)
{
    if (module.ReleaseFunction.isEmpty()) return;
    fExecSQL(QStringLiteral("SELECT %1(?)").arg(module.ReleaseFunction), {Session.CompanyCode});
}

void pSetStagedCompleteDes(const PostingModule &module, const QVariant &autoNumber, const QString &text)
{
    pExecSQL(QStringLiteral("UPDATE %1 SET CompleteDes = nullif(btrim(?), '') "
                            "WHERE Company = ? AND UserID = ? AND AutoNumber = ?")
                 .arg(module.StagingTable),
             {text.left(150), Session.CompanyCode, Session.UserCode, autoNumber});
}

KeyNames fPostingArms()
{
    return fKeyNames(QStringLiteral("SELECT RecNo, coalesce(NameArm, RecNo::text) FROM Tbl_Main_DefineArm "
                                    "WHERE Company = ? AND Active = 1 ORDER BY RecNo"),
                     {Session.CompanyCode});
}

bool fPostingRightTwinHeld(int right)
{
    return fSqlValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Main.Tbl_RightTwins t WHERE t.RightNo = ? "
                                    "AND t.DocumentKind IS NOT NULL AND Main.Fun_HasRight(t.Twin))::int"),
                     {right}) == QLatin1String("1");
}
