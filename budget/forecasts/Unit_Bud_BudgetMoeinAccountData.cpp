#include "forecasts/Unit_Bud_BudgetMoeinAccountData.h"

#include "coding/Unit_Bud_CodingData.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

void pOpenBudPostingRows(DataSet &rows, const QStringList &accountColumns, int period)
{
    QString names, joins;
    int alias = 0;
    for (const QString &column : accountColumns) {
        const QString m = QStringLiteral("M%1").arg(++alias);
        names += QStringLiteral(", %1.CodeMoein || ' ' || %1.NameMoein AS %2Name").arg(m, column);
        joins += QStringLiteral(
                     " LEFT JOIN Tbl_Bud_DefineMoein %1 ON %1.Company = T1.Company AND %1.RecNo = T1.%2")
                     .arg(m, column);
    }
    rows.close();
    rows.setSql(
        QStringLiteral("SELECT T1.*, CASE T1.KindOfService WHEN 2 THEN 'خدمات' WHEN 1 THEN 'کالا' END AS "
                       "Kind%1 FROM Tbl_Bud_BudgetMoeinAccount T1%2 WHERE T1.Company = ? AND T1.RNPeriod "
                       "= ? ORDER BY T1.RecNo")
            .arg(names, joins),
        {Session.CompanyCode, period});
    rows.open();
}

QList<QPair<int, QString>> fBudPostingPeriods()
{
    QList<QPair<int, QString>> periods;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo, coalesce(Name, '') || ' ' || coalesce(StartDate, '') "
                                  "FROM Tbl_Clr_StandardPeriod WHERE Company = ? ORDER BY StartDate, RecNo"),
                   {Session.CompanyCode});
    while (q.next())
        periods.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
    return periods;
}

QList<QPair<int, QString>> fBudActiveMoeins()
{
    QList<QPair<int, QString>> moeins;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo, CodeMoein || ' ' || NameMoein FROM Tbl_Bud_DefineMoein "
                                  "WHERE Company = ? AND Active = 1 ORDER BY CodeMoein"),
                   {Session.CompanyCode});
    while (q.next())
        moeins.append({q.value(0).toInt(), q.value(1).toString()});
    return moeins;
}

int fBudSavePostingRow(int recNo, int period, const QStringList &columns, const QVariantList &values)
{
    QStringList allColumns = columns;
    QVariantList allValues = values;
    const bool insert = recNo == 0;
    if (insert) {
        recNo = fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Bud_BudgetMoeinAccount"));
        allColumns << QStringLiteral("RNPeriod");
        allValues << period;
    }
    pBudWriteRow(QStringLiteral("Tbl_Bud_BudgetMoeinAccount"), recNo, insert, allColumns, allValues);
    return recNo;
}

void pBudDeletePostingRow(int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Bud_BudgetMoeinAccount WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, recNo});
}

void pBudCopyPostingRows(int source, int target)
{
    fOpenQuery(QStringLiteral("SELECT dbo.Sp_Bud_CopyBudgetMoeinAccount(?, ?, ?)"),
               {Session.CompanyCode, source, target});
}

QList<int> fBudPostingObjects(int row, BudKindOfService kind)
{
    QList<int> objects;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RNObject FROM Tbl_Bud_CellarKindMoein WHERE Company = ? AND "
                                  "RefRecNo = ? AND KindOfService = ? AND RNObject IS NOT NULL"),
                   {Session.CompanyCode, row, int(kind)});
    while (q.next())
        objects << q.value(0).toInt();
    return objects;
}

void pOpenBudPostingObjects(DataSet &objects, BudKindOfService kind, const QList<int> &keys, bool chosen)
{
    // The company's items with their inventory kind, or its services; split by the chosen keys.
    const QString products =
        kind == BudKindOfService::Goods
            ? QStringLiteral(
                  "SELECT D.RecNo, D.CodeObject AS Code, D.NameObject AS Name, K.NameKind FROM "
                  "Tbl_Clr_DefineObject D LEFT JOIN Tbl_Clr_DefineCellarKind K ON K.Company = D.Company "
                  "AND left(D.CodeObject, length(K.CodeKind)) = K.CodeKind WHERE D.Company = ?")
            : QStringLiteral(
                  "SELECT D.RecNo, D.ServiceCode AS Code, D.ServiceName AS Name, NULL::text AS NameKind "
                  "FROM Sal.Tbl_DefineService D WHERE D.Company = ?");
    objects.close();
    objects.setSql(QStringLiteral("SELECT * FROM (%1) P WHERE %2 ORDER BY Code")
                       .arg(products, chosen ? QStringLiteral("P.RecNo = ANY (?::integer[])")
                                             : QStringLiteral("P.RecNo <> ALL (?::integer[])")),
                   {Session.CompanyCode, fSqlIntArray(keys)});
    objects.open();
}

void pBudSavePostingObjects(int row, BudKindOfService kind, const QList<int> &objects, const QVariant &version)
{
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Bud_SaveSelectObject(?, ?, ?, ?::integer[], ?)"),
               {Session.CompanyCode, row, int(kind), fSqlIntArray(objects), version});
}

void pBindBudPostingGroups(DataSet &groups, int row)
{
    groups.setSql(
        QStringLiteral("SELECT C.RecNo, C.RNGroup, G.CodeGroup, G.NameGroup FROM Tbl_Bud_CellarKindMoein C "
                       "JOIN Tbl_Clr_DefineGroupObject G ON G.Company = C.Company AND G.RecNo = C.RNGroup "
                       "WHERE C.Company = ? AND C.RefRecNo = ? ORDER BY G.CodeGroup"),
        {Session.CompanyCode, row});
}

QList<BudCoveredGroup> fBudCoverGroups(int row, int group, BudGroupCoverage coverage)
{
    QList<BudCoveredGroup> groups;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT CodeGroup, NameGroup, Stored FROM dbo.SP_Bud_SaveCellarKindGroup(?, ?, ?, ?)"),
        {Session.CompanyCode, row, group, int(coverage)});
    while (q.next())
        groups.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toBool()});
    return groups;
}

void pBudDeletePostingGroup(int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Bud_CellarKindMoein WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, recNo});
}
