#include "stocktaking/Unit_Clr_BarcodeListData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

QString fClrScanSource(bool notTaken)
{
    return QStringLiteral(
               "(SELECT p.ID, p.Company, p.BarCode AS Barcode, p.Amount, p.DateT, p.InsertDate, o.RecNo AS "
               "RNObject, "
               "o.CodeObject, o.NameObject, CASE WHEN b.RNScruple = o.RNScruple THEN o.RNScruple END AS "
               "PriScruple, "
               "CASE WHEN b.RNScruple = o.RNSecScruple THEN o.RNSecScruple END AS ForScruple, "
               "dbo.Fun_DateTimeToFarsi(p.DateT, 'Full') AS DateFarsi "
               "FROM Tbl_Clr_PBarcode p "
               "LEFT JOIN LATERAL (SELECT x.RNObject, x.RNScruple FROM Tbl_Clr_ObjectBarCode x WHERE "
               "x.Company = "
               "p.Company AND x.BarCode = p.BarCode ORDER BY x.Priority, x.RecNo LIMIT 1) b ON true "
               "LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = p.Company AND o.RecNo = b.RNObject "
               "WHERE %1) AS s")
        .arg(notTaken ? QStringLiteral("p.Flag = 0") : QStringLiteral("true"));
}

bool fClrCorrectScan(const QVariant &id, const QString &barcode, const QString &amount)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("UPDATE Tbl_Clr_PBarcode SET BarCode = ?, Amount = ?::numeric "
                                            "WHERE ID = ? AND Company = ? RETURNING ID"),
                             {barcode, amount, id, Session.CompanyCode});
    return q.next();
}

void pClrDeleteScan(const QVariant &id)
{
    fOpenQuery(QStringLiteral("DELETE FROM Tbl_Clr_PBarcode WHERE ID = ? AND Company = ? RETURNING ID"),
               {id, Session.CompanyCode});
}
