#include "bank/Unit_Exr_BankWindowData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

std::optional<ExrBankAccountNames> fExrBankAccountNames(int recNo)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT lf.CodeFormal, lf.NameFormal, v.NameValuta, b.IndexInvoice FROM View_Acc_ListFormal lf"
            " JOIN Tbl_Acc_DefineAccountBank b ON b.Company = lf.Company AND b.RecNo = lf.RecNo"
            " LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = b.Company AND v.RecNo = b.RNValuta"
            " WHERE lf.Company = ? AND lf.RecNo = ? AND lf.StateFormal = 7"),
        {Session.CompanyCode, recNo});
    if (!q.next()) return std::nullopt;
    return ExrBankAccountNames{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                               q.value(3).toInt()};
}
