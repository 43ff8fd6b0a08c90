#include "ledger/Unit_Acc_CashCircuitData.h"

#include "data/Session.h"

#include <QSqlQuery>

SqlStatement fAccCashCircuitRows(CashCircuitShown shown)
{
    const int filter = static_cast<int>(shown);
    return {QStringLiteral(
                "SELECT AutoNumber, DRecNo, IndexDefault, IndexSelection, CASE WHEN DRecNo = 0 THEN NULL "
                "WHEN IndexDefault = 1 THEN 'نقدی' ELSE 'غیر نقدی' END AS \"default\", DocumentNo, Row, "
                "AdvertNo, DocumentDate, DaysNo, NameDocumentSpecies, NameArm, Des, Debtor, Creditor, "
                "CashDebtor, CashCreditor, NonCashDebtor, NonCashCreditor, DateDetection, NoDetection "
                "FROM Tbl_Acc_TempCashCircuit WHERE Company = ? AND UserID = "
                "COALESCE((SELECT Main.Fun_SessionUserID(?)), 0) AND (? = 0 OR DRecNo <> 0 AND "
                "(IndexSelection = IndexDefault) = (? = 1)) ORDER BY AutoNumber"),
            {Session.CompanyCode, Session.CompanyCode, filter, filter}};
}

bool fAccCashReclassify(const QList<int> &lines, const QString &amount)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT dbo.SP_Acc_CashReclassify(?, ?::integer[], ?::numeric)"),
                             {Session.CompanyCode, fSqlIntArray(lines), amount});
    return q.next() && q.value(0).toInt() > 0;
}

void pAccCashDefault(const QList<int> &lines)
{
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Acc_CashReclassify(?, ?::integer[], NULL)"),
               {Session.CompanyCode, fSqlIntArray(lines)});
}
