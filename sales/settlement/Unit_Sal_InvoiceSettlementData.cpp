#include "settlement/Unit_Sal_InvoiceSettlementData.h"

#include "data/Session.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"

namespace InvoiceSettlementData {
Settled fSettle(int recNo, const QString &amount, ExportType kind, int accountBank, const QString &serial)
{
    QString digits = amount;
    digits.remove(u',').remove(u'٬').remove(u' ');
    const PgResult result = SaleDocumentsData::fCall(
        QStringLiteral("SELECT RefExchange, ExrDocumentNo, RecieptStatusIndex FROM Sal.SP_SettleInvoice("
                       "?, ?::numeric, ?, ?, ?, ?)"),
        {recNo, digits.isEmpty() ? QStringLiteral("0") : digits, int(kind),
         kind == Bank ? QVariant(accountBank) : QVariant(QMetaType::fromType<int>()), serial,
         Session.CompanyCode});
    return {result.text(0, 0).toInt(), result.text(0, 1).toInt(), result.text(0, 2).toInt()};
}

QString fAccountsSql()
{
    // A kind outside the list leaves the title empty, as a missing bank or branch does.
    return QStringLiteral(
        "SELECT DAB.RecNo, DAB.CodeAccount, DB.NameBank || ' ' || DA.NameArm || ' ' || (CASE DAB.TypeAccount"
        " WHEN 0 THEN 'حساب جاري' WHEN 1 THEN 'حساب سپرده سرمايه گذاري كوتاه مدت'"
        " WHEN 2 THEN 'حساب سپرده سرمايه گذاري بلند مدت' WHEN 3 THEN 'اعتبار'"
        " WHEN 4 THEN 'حساب سپرده قرض الحسنه پس انداز' WHEN 5 THEN 'عابر بانك' WHEN 6 THEN 'سيبا'"
        " WHEN 7 THEN 'حساب جاري فراگير' WHEN 8 THEN 'حساب پشتيبان' END) || DAB.NumberAccount AS NameFormal"
        " FROM Tbl_Acc_DefineAccountBank DAB"
        " LEFT JOIN Tbl_Acc_DefineArm DA ON DA.Company = DAB.Company AND DA.RecNo = DAB.RefArm"
        " LEFT JOIN Tbl_Acc_DefineBank DB ON DB.Company = DA.Company AND DB.RecNo = DA.RefBank"
        " WHERE DAB.Company = ? AND DAB.Active = 1 AND coalesce(DAB.AttachedPos, 0) = 1"
        " AND dbo.Fun_Acc_AccountBankReadable(DAB.Company, DAB.RecNo) ORDER BY DAB.CodeAccount, DAB.RecNo");
}
} // namespace InvoiceSettlementData
