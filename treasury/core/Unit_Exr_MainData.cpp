#include "core/Unit_Exr_MainData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

std::optional<ExrDepositAccount> fExrDepositAccount(const QString &codeAccount)
{
    QSqlQuery account = fOpenQuery(
        QStringLiteral("SELECT A.NameArm, B.NumberAccount FROM Tbl_Acc_DefineAccountBank B"
                       " LEFT JOIN Tbl_Acc_DefineArm A ON A.Company = B.Company AND A.RecNo = B.RefArm"
                       " WHERE B.Company = ? AND B.CodeAccount = ?"),
        {Session.CompanyCode, codeAccount});
    if (!account.next()) return std::nullopt;
    return ExrDepositAccount{account.value(0).toString(), account.value(1).toString()};
}

std::optional<ExrReceivedChequeBank> fExrReceivedChequeBank(qlonglong serial, const QVariant &series)
{
    QSqlQuery receipt = fOpenQuery(
        QStringLiteral(
            "SELECT COALESCE(B.NameBank, '') || ' ' || COALESCE(D.NameArm, ''), D.NumberAccount"
            " FROM Tbl_Exr_DetailDocument D JOIN Tbl_Exr_HeadDocument H"
            "   ON H.Company = D.Company AND H.RecNo = D.RefRecNo AND H.IndexDocument = 207"
            " LEFT JOIN Tbl_Acc_DefineBank B ON B.Company = D.Company AND B.RecNo::text = D.CodeAccount"
            " WHERE D.Company = ? AND D.Serial = ? AND D.Series = coalesce(?, '')"
            " ORDER BY D.DRecNo LIMIT 1"),
        {Session.CompanyCode, serial, series});
    if (!receipt.next()) return std::nullopt;
    return ExrReceivedChequeBank{receipt.value(0).toString(), receipt.value(1).toString()};
}
