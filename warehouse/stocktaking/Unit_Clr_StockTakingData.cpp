#include "stocktaking/Unit_Clr_StockTakingData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

QStringList fPeriodFields(int period)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT p.NamePeriod, f.NameFormal, p.DatePeriod FROM "
                                  "Tbl_Clr_PeriodInventory p LEFT JOIN View_Acc_ListFormal f ON "
                                  "f.Company = p.Company AND f.RecNo = p.RNFormal WHERE p.Company = ? "
                                  "AND p.RecNo = ?"),
                   {Session.CompanyCode, period});
    if (!q.next()) return {QString(), QString(), QString()};
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

QString fClrCountDocumentNo(int recNo)
{
    return fSqlValue(
        QStringLiteral("SELECT DocumentNo FROM Tbl_Clr_HeadDocument WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, recNo});
}
