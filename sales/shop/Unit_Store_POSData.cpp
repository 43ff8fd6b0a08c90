#include "shop/Unit_Store_POSData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"

SqlStatement fStorePOSRows()
{
    // Each terminal with the version its save sends back (fEditVersion).
    return {QStringLiteral("SELECT *, ") +
                fRecordVersionSql(QStringLiteral("sal.shoppos"), QStringLiteral("Company"), {QStringLiteral("Id")}) +
                QStringLiteral(" FROM Sal.View_Store_POS WHERE Company = ? ORDER BY Id"),
            {Session.CompanyCode}};
}

bool fStorePOSInUse(int id)
{
    return fSqlValue(QStringLiteral("SELECT Sal.Fun_Store_POSInUse(?, ?)"), {Session.CompanyCode, id}) ==
           QLatin1String("true");
}

bool fStoreBankAccount(int recNo, QString *title, QString *number)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT concat_ws(' - ', b.NameBank, r.NameArm, a.NumberAccount), a.NumberAccount"
                                            " FROM Tbl_Acc_DefineAccountBank a LEFT JOIN Tbl_Acc_DefineArm r ON r.Company = a.Company"
                                            " AND r.RecNo = a.RefArm LEFT JOIN Tbl_Acc_DefineBank b ON b.Company = r.Company"
                                            " AND b.RecNo = r.RefBank WHERE a.Company = ? AND a.RecNo = ?"),
                             {Session.CompanyCode, recNo});
    if (!q.next()) return false;
    *title = q.value(0).toString();
    *number = q.value(1).toString();
    return true;
}

bool fStorePOSSerialHeld(const QString &serial, int id)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT POS_Serial FROM Sal.Tbl_Store_POS WHERE Company = ? AND Id <> ?"
                                       " AND POS_Serial = ?"),
                        {Session.CompanyCode, id, serial});
}

int fStoreSavePOS(const StorePOS &p)
{
    QSqlQuery saved = fOpenQuery(QStringLiteral("SELECT Sal.SP_Store_SavePOS(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                 {Session.CompanyCode, p.id, p.accountBank, p.cardNumber, p.serial, p.terminal, p.port,
                                  p.ip, p.version});
    return saved.next() ? saved.value(0).toInt() : 0;
}

void pStoreDeletePOS(int id, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_Store_DeletePOS(?, ?, ?::bigint)"), {Session.CompanyCode, id, version});
}

QString fStorePOSBankAccountsTerm()
{
    return QStringLiteral(" AND StateFormal = 7 AND Active = 1");
}
