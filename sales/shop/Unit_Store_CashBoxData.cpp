#include "shop/Unit_Store_CashBoxData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"

SqlStatement fStoreCashBoxRows()
{
    // Each box with the version its save sends back (fEditVersion).
    return {QStringLiteral("SELECT *, ") +
                fRecordVersionSql(QStringLiteral("sal.shopcashbox"), QStringLiteral("Company"), {QStringLiteral("Id")}) +
                QStringLiteral(" FROM Sal.Tbl_StoreCashBox WHERE Company = ? ORDER BY Code"),
            {Session.CompanyCode}};
}

SqlStatement fStoreCashBoxUsers(int box)
{
    return {QStringLiteral("SELECT T1.*, T2.UserName FROM Sal.Tbl_Store_DefaultInfo T1"
                           " JOIN Tbl_Main_DefineUser T2 ON T2.Company = T1.Company AND T2.UserID = T1.UserId"
                           " WHERE T1.Company = ? AND T1.Id_StoreCash = ? AND T1.IndexTypeProccess = 7"
                           " ORDER BY T1.UserId"),
            {Session.CompanyCode, box}};
}

bool fStoreCashBoxCodeHeld(const QString &code, int id)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Sal.Tbl_StoreCashBox WHERE Company = ? AND Code = ?"
                                       " AND Id <> ?"),
                        {Session.CompanyCode, code, id});
}

int fStoreSaveCashBox(const StoreCashBox &b)
{
    QSqlQuery saved = fOpenQuery(QStringLiteral("SELECT Sal.SP_Store_SaveCashBox(?, ?, ?, ?, ?, ?, ?, ?)"),
                                 {Session.CompanyCode, b.id, b.code, b.name, b.nameEn, b.opened, b.active, b.version});
    return saved.next() ? saved.value(0).toInt() : 0;
}

void pStoreDeleteCashBox(int id, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_Store_DeleteCashBox(?, ?, ?::bigint)"), {Session.CompanyCode, id, version});
}

void pStoreLinkCashBoxUser(int box, int user, bool link)
{
    pExecSQL(link ? QStringLiteral("SELECT Sal.SP_Store_LinkCashBoxUser(?, ?, ?, true)")
                  : QStringLiteral("SELECT Sal.SP_Store_LinkCashBoxUser(?, ?, ?, false)"),
             {Session.CompanyCode, box, user});
}

QString fStoreShopUsers()
{
    return QStringLiteral("(SELECT T1.UserID, T1.Company, T1.UserName, T1.Active, T2.NameFormal"
                          " FROM Tbl_Main_DefineUser T1 LEFT JOIN View_Acc_ListFormal T2"
                          " ON T1.RNPersona = T2.RecNo AND T1.Company = T2.Company"
                          " WHERE T1.Company = %1) Tbl_Test")
        .arg(Session.CompanyCode);
}

QString fStoreNotCashiersOf(int box)
{
    return QStringLiteral(" AND UserID NOT IN (SELECT UserId FROM Sal.Tbl_Store_DefaultInfo"
                          " WHERE IndexTypeProccess = 7 AND Company = %1 AND Id_StoreCash = %2)")
        .arg(Session.CompanyCode)
        .arg(box);
}
