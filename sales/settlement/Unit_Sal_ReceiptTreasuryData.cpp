#include "settlement/Unit_Sal_ReceiptTreasuryData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"

namespace ReceiptTreasury {
int fExport(const QList<int> &receipts, const QList<int> &rows)
{
    const PgResult result = SaleDocumentsData::fCall(
        QStringLiteral("SELECT Sal.SP_ExportReceipts(?::integer[], ?::integer[], ?)"),
        {fSqlIntArray(receipts), fSqlIntArray(rows), Session.CompanyCode});
    return result.text(0, 0).toInt();
}

QString fPrintSql()
{
    return QStringLiteral(
        "SELECT * FROM Sal.Fun_PrintReceipts(?::integer[]) ORDER BY DocumentDate, DocumentNo, RowNo");
}

int fDocumentKind(int recNo)
{
    return fSqlValue(QStringLiteral(
                         "SELECT IndexDocument FROM Tbl_Exr_HeadDocument WHERE Company = ? AND RecNo = ?"),
                     {Session.CompanyCode, recNo})
        .toInt();
}
} // namespace ReceiptTreasury
