#include "pricing/Unit_Sal_SetPriceData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Transactions.h"

QList<SalPriceDeclaration> fSalConfirmedDeclarations()
{
    QList<SalPriceDeclaration> declarations;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT h.RecNo, h.DocumentNo, h.StartDate, v.NameValuta FROM Sal.Tbl_HeadSalePrice h "
                                            "LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = h.Company AND v.RecNo = h.RefValuta "
                                            "WHERE h.Company = ? AND h.IndexStatus = 1 ORDER BY h.StartDate DESC, h.DocumentNo DESC"),
                             {Session.CompanyCode});
    while (q.next())
        declarations.append({q.value(0), q.value(1).toString(), q.value(2).toString(), q.value(3)});
    return declarations;
}

void pSalOpenBulkPreview(DataSet &preview, const SalePriceTools::BulkTarget &target, const SalePriceTools::BulkChange &change)
{
    // The preview writes nothing; its transaction ends at once.
    TransactionScope transaction;
    preview.setSql(QStringLiteral("SELECT b.*, CASE WHEN b.Changed = 1 THEN 'تغییر' ELSE 'بدون تغییر' "
                                  "END AS Outcome FROM (") +
                       SalePriceTools::fBulkSql() + QStringLiteral(") b"),
                   SalePriceTools::fBulkValues(target, change, false));
    preview.open();
    transaction.commit();
}
