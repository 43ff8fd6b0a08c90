#include "accounts/Unit_Sal_GroupAccountData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"

namespace {
// The six accounts as the server reads an integer[]; an account of 0 is null.
QString fSalMoeinArray(const QList<int> &moeins)
{
    QStringList items;
    for (int moein : moeins)
        items << (moein != 0 ? QString::number(moein) : QStringLiteral("NULL"));
    return QStringLiteral("{%1}").arg(items.join(u','));
}

const QString SalGroupItemsSql = QStringLiteral("SELECT RecNo, CodeObject, NameObject, NameKind FROM Sal.Fun_SaleItems(?, ?) ");
} // namespace

SqlStatement fSalGroupAccountRows()
{
    // Each group with the version its save sends back (fEditVersion).
    return {QStringLiteral("SELECT g.*, CASE g.IndexDistrictSale WHEN 1 THEN 'كالا' WHEN 2 THEN 'خدمات' ELSE 'دارایی ثابت' END "
                           "AS DistrictSale, Main.Fun_RecordVersion('sal.groupaccount', g.Company, ARRAY[g.RecNo::text]) AS "
                           "RecordVersion FROM Sal.Tbl_GroupAccount g WHERE g.Company = ? ORDER BY g.GroupCode"),
            {Session.CompanyCode}};
}

bool fSalGroupAccountHasItems(int group)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 2 FROM Sal.Tbl_SelectObject WHERE Company = ? AND RefGroup = ?"),
                        {Session.CompanyCode, group});
}

bool fSalGroupAccountHeld(const QString &column, const QString &value, int recNo)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Sal.Tbl_GroupAccount WHERE Company = ? AND RecNo <> ? "
                                       "AND lower(%1) = lower(?)")
                            .arg(column),
                        {Session.CompanyCode, recNo, value});
}

int fSalSaveGroupAccount(const SalGroupAccount &g)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Sal.SP_SaveGroupAccount(?, ?, ?, ?, ?, ?, ?::integer[], ?)"),
                             {Session.CompanyCode, g.recNo, g.code, g.name, g.district, g.active,
                              fSalMoeinArray(g.moeins), g.version});
    q.next();
    return q.value(0).toInt();
}

void pSalDeleteGroupAccount(int group)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_DeleteGroupAccount(?, ?)"), {Session.CompanyCode, group});
}

void pSalPrepareGroupMethods(int group, int type)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_SelectSaleMethod(?, ?, ?)"), {Session.CompanyCode, group, type});
}

QList<int> fSalGroupItems(int group, int district, QVariant *version)
{
    *version = fRecordVersion(QStringLiteral("sal.groupitems"), {QString::number(group)});
    QList<int> items;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RefObject FROM Sal.Tbl_SelectObject WHERE Company = ? AND "
                                            "RefGroup = ? AND KindOfService = ? ORDER BY RefObject"),
                             {Session.CompanyCode, group, district});
    while (q.next())
        items << q.value(0).toInt();
    return items;
}

SqlStatement fSalFreeGroupItems(int group, int district, const QList<int> &chosen)
{
    return {SalGroupItemsSql + QStringLiteral("WHERE (RefGroup IS NULL OR RefGroup = ?) AND NOT RecNo = ANY "
                                              "(?::integer[]) ORDER BY CodeObject"),
            {Session.CompanyCode, district, group, fSqlIntArray(chosen)}};
}

SqlStatement fSalChosenGroupItems(int district, const QList<int> &chosen)
{
    return {SalGroupItemsSql + QStringLiteral("WHERE RecNo = ANY (?::integer[]) ORDER BY CodeObject"),
            {Session.CompanyCode, district, fSqlIntArray(chosen)}};
}

QVariant fSalSaveGroupItems(int group, int district, const QList<int> &chosen, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_SaveSelectObject(?, ?, ?, ?::integer[], ?::bigint)"),
             {Session.CompanyCode, group, district, fSqlIntArray(chosen), version});
    return fRecordVersion(QStringLiteral("sal.groupitems"), {QString::number(group)});
}

SqlStatement fSalGroupMethodRows(int group, int type)
{
    // Each row with the version its save sends back (RecordVersionColumn).
    return {QStringLiteral("SELECT t1.*, CASE WHEN t1.TypeIndex = 1 THEN t2.MethodCode ELSE t3.ProcessCode END AS Code,"
                           " CASE WHEN t1.TypeIndex = 1 THEN t2.MethodName ELSE t3.ProcessName END AS Name,"
                           " coalesce(t3.IndexTypeProcess, 0) AS IndexTypeProcess,"
                           " Main.Fun_RecordVersion('sal.groupmethod', t1.Company, ARRAY[t1.RecNo::text]) AS RecordVersion"
                           " FROM Sal.Tbl_SelectSaleMethod t1"
                           " LEFT JOIN Sal.Tbl_DefineSaleMethod t2 ON t2.Company = t1.Company AND t2.RecNo = t1.RefSaleMethod"
                           " LEFT JOIN Sal.Tbl_DefineProcess t3 ON t3.Company = t1.Company AND t3.RecNo = t1.RefProcess"
                           " WHERE t1.Company = ? AND t1.RefGroup = ? AND t1.TypeIndex = ? ORDER BY 2, t1.RecNo"),
            {Session.CompanyCode, group, type}};
}

void pSalSaveGroupMethod(const QVariant &row, const QList<int> &moeins, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_SaveSelectSaleMethod(?, ?, ?::integer[], false, ?)"),
             {Session.CompanyCode, row, fSalMoeinArray(moeins), version});
}

void pSalClearGroupMethod(const QVariant &row, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_SaveSelectSaleMethod(?, ?, NULL, true, ?)"), {Session.CompanyCode, row, version});
}
