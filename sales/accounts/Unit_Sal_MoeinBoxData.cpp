#include "accounts/Unit_Sal_MoeinBoxData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

SalActiveMoein fSalActiveMoeinByCode(const QString &code)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo, NameMoein FROM Tbl_Acc_DefineMoein WHERE Company = ? "
                                  "AND CodeMoein = ? AND Active = 1"),
                   {Session.CompanyCode, code});
    if (!q.next()) return {};
    return {q.value(0).toInt(), q.value(1).toString()};
}

QString fSalActiveMoeinCode(int recNo)
{
    return fSqlValue(
        QStringLiteral("SELECT CodeMoein FROM Tbl_Acc_DefineMoein WHERE Company = ? AND RecNo = ? "
                       "AND Active = 1"),
        {Session.CompanyCode, recNo});
}
