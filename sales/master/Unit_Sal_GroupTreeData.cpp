#include "master/Unit_Sal_GroupTreeData.h"

#include "data/Session.h"
#include "data/Unit_Transactions.h"

SqlStatement fSalNoGroupMembers()
{
    return {QStringLiteral("SELECT 1 WHERE false"), {}};
}

void pSalEnsureGroupRoot(const QString &kind, int tree)
{
    fOpenQuery(QStringLiteral("SELECT Sal.SP_EnsureGroupRoot(?, ?, ?)"),
               {kind, Session.CompanyCode, tree ? QVariant(tree) : QVariant(QMetaType(QMetaType::Int))});
}

QString fSalGroupCode(const QString &groupTable, int group)
{
    return fSqlValue(QStringLiteral("SELECT GroupCode FROM %1 WHERE Company = ? AND RecNo = ?").arg(groupTable),
                     {Session.CompanyCode, group});
}

bool fSalGroupHasChildren(const QString &groupTable, int group)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM %1 WHERE Company = ? AND RNChild = ? LIMIT 1").arg(groupTable),
                        {Session.CompanyCode, group});
}

bool fSalGroupHasMembers(const QString &memberTable, int group)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM %1 WHERE Company = ? AND RefGroup = ? LIMIT 1").arg(memberTable),
                        {Session.CompanyCode, group});
}

QString fSalGroupIssued(const QString &kind, int group, int member, bool postedOnly)
{
    return fSqlValue(QStringLiteral("SELECT Sal.Fun_GroupIssued(?, ?, ?, ?, false, ?)"),
                     {kind, Session.CompanyCode, group, member ? QVariant(member) : QVariant(QMetaType(QMetaType::Int)),
                      postedOnly});
}

void pSalDeleteGroup(const QString &groupTable, int group)
{
    pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ? AND RecNo = ? AND RNChild <> 0").arg(groupTable),
             {Session.CompanyCode, group});
}

void pSalUpdateGroup(const QString &groupTable, int group, const QStringList &columns, const QVariantList &values)
{
    QStringList sets;
    for (const QString &column : columns)
        sets << QStringLiteral("%1 = ?").arg(column);
    QStringList changed;
    for (const QString &column : columns)
        changed << QStringLiteral("%1 IS DISTINCT FROM ?").arg(column);
    pExecSQL(QStringLiteral("UPDATE %1 SET %2 WHERE Company = ? AND RecNo = ? AND (%3)")
                 .arg(groupTable, sets.join(QStringLiteral(", ")), changed.join(QStringLiteral(" OR "))),
             values + QVariantList{Session.CompanyCode, group} + values);
}

QString fSalNextGroupCode(const QString &kind, int parent)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Sal.Fun_NextGroupCode(?, ?, ?)"), {kind, Session.CompanyCode, parent});
    return q.next() ? q.value(0).toString() : QString();
}

void pSalInsertGroup(const QString &groupTable, const QStringList &columns, const QVariantList &values)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    pExecSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(groupTable, columns.join(u','), marks.join(u',')),
             values);
}

int fSalAddGroupMembers(const QString &memberTable, const QString &memberColumn, int group,
                        const QList<int> &members)
{
    int added = 0;
    for (int member : members) {
        const int key = fGeneratePK(QStringLiteral("Sal"), memberTable.section(u'.', 1));
        QSqlQuery q = fOpenQuery(QStringLiteral("INSERT INTO %1 (RecNo, Company, %2, RefGroup) VALUES (?, ?, ?, ?) "
                                                "ON CONFLICT DO NOTHING RETURNING 1")
                                     .arg(memberTable, memberColumn),
                                 {key, Session.CompanyCode, member, group});
        if (q.next()) ++added;
    }
    return added;
}

void pSalRemoveGroupMembers(const QString &memberTable, const QList<int> &memberRecNos)
{
    for (int recNo : memberRecNos)
        pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ? AND RecNo = ?").arg(memberTable),
                 {Session.CompanyCode, recNo});
}

SqlStatement fSalObjectGroupMembers(int group, int item)
{
    // The items of the group and of every group below it, by its path of keys.
    return {QStringLiteral(
                "SELECT m.RecNo, m.Company, m.RefObject, m.RefGroup, g.GroupName, g.GroupCode, g.Router, "
                "o.CodeObject,"
                " o.NameObject, Sal.Fun_Router(m.Company, g.Router, 'Object') AS RouterName"
                " FROM Sal.Tbl_GroupObjectDetail m JOIN Sal.Tbl_GroupObject g ON g.Company = m.Company AND g.RecNo = "
                "m.RefGroup"
                " JOIN Sal.Tbl_GroupObject s ON s.Company = m.Company AND s.RecNo = ?"
                " LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = m.Company AND o.RecNo = m.RefObject"
                " WHERE m.Company = ? AND left(g.Router, length(s.Router)) = s.Router AND (? = 0 OR m.RefObject = ?)"
                " ORDER BY o.CodeObject"),
            {group, Session.CompanyCode, item, item}};
}

int fSalObjectGroupOf(int item)
{
    return fSqlValue(QStringLiteral("SELECT RefGroup FROM Sal.Tbl_GroupObjectDetail WHERE Company = ? AND RefObject = ?"),
                     {Session.CompanyCode, item})
        .toInt();
}

bool fSalItemAttributesKept()
{
    return fSqlValue(QStringLiteral("SELECT coalesce(ClrObjectSpecial, 0) FROM Main.Tbl_SystemManager WHERE Company = ?"),
                     {Session.CompanyCode})
               .toInt() == 1;
}

QString fSalUngroupedItems()
{
    return QStringLiteral("(SELECT o.RecNo, o.Company, o.CodeObject, o.NameObject, o.DesObject, k.NameKind"
                          " FROM Tbl_Clr_DefineObject o LEFT JOIN Tbl_Clr_DefineCellarKind k"
                          " ON k.Company = o.Company AND k.CodeKind = Clr.Fun_ItemKindCode(o.Company, o.CodeObject)"
                          " WHERE o.Company = %1 AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_GroupObjectDetail d"
                          " WHERE d.Company = o.Company AND d.RefObject = o.RecNo)) AS Tbl")
        .arg(Session.CompanyCode);
}

SqlStatement fSalServiceGroupMembers(int group)
{
    // The services of the group and of every group below it, by its path of keys.
    return {QStringLiteral("SELECT m.RecNo, m.Company, m.RefService, m.RefGroup, g.GroupName, g.GroupCode, g.Router,"
                           " s.ServiceCode, s.ServiceName, Sal.Fun_Router(m.Company, g.Router, 'Service') AS RouterName"
                           " FROM Sal.Tbl_GroupServiceDetail m"
                           " JOIN Sal.Tbl_GroupService g ON g.Company = m.Company AND g.RecNo = m.RefGroup"
                           " JOIN Sal.Tbl_GroupService p ON p.Company = m.Company AND p.RecNo = ?"
                           " LEFT JOIN Sal.Tbl_DefineService s ON s.Company = m.Company AND s.RecNo = m.RefService"
                           " WHERE m.Company = ? AND left(g.Router, length(p.Router)) = p.Router"
                           " ORDER BY s.ServiceCode"),
            {group, Session.CompanyCode}};
}

SqlStatement fSalUngroupedServices()
{
    return {QStringLiteral(" AND RecNo NOT IN (SELECT d.RefService FROM Sal.Tbl_GroupServiceDetail d"
                           " WHERE d.Company = ?)"),
            {Session.CompanyCode}};
}

bool fSalCustomerListPresent()
{
    return fSqlValue(QStringLiteral("SELECT to_regclass('sal.view_definecustomer') IS NOT NULL")) ==
           QLatin1String("true");
}

SqlStatement fSalCustomerGroupMembers(int group, int customer, bool customers)
{
    // The memberships of the group and of every group below it, by its path of keys.
    const QString columns = customers
                                ? QStringLiteral("c.CustomerCode, c.CustomerName AS NameFormal")
                                : QStringLiteral("m.RefCustomer::text AS CustomerCode, NULL::text AS NameFormal");
    const QString join = customers ? QStringLiteral(" LEFT JOIN Sal.View_DefineCustomer c ON c.Company = m.Company AND "
                                                    "c.RecNo = m.RefCustomer")
                                   : QString();
    return {QStringLiteral("SELECT m.RecNo, m.Company, m.RefGroup, m.RefCustomer, g.GroupName, g.GroupCode, g.Router, %1,"
                           " Sal.Fun_Router(m.Company, g.Router, 'Customer') AS RouterName"
                           " FROM Sal.Tbl_GroupCustomerDetail m JOIN Sal.Tbl_GroupCustomer g ON g.Company = m.Company "
                           "AND "
                           "g.RecNo = m.RefGroup"
                           " JOIN Sal.Tbl_GroupCustomer s ON s.Company = m.Company AND s.RecNo = ?%2"
                           " WHERE m.Company = ? AND left(g.Router, length(s.Router)) = s.Router AND (? = 0 OR "
                           "m.RefCustomer = ?)"
                           " ORDER BY 8, m.RecNo")
                .arg(columns, join),
            {group, Session.CompanyCode, customer, customer}};
}

int fSalCustomerGroupOf(int customer, int kind)
{
    return fSqlValue(QStringLiteral("SELECT m.RefGroup FROM Sal.Tbl_GroupCustomerDetail m JOIN "
                                    "Sal.Tbl_GroupCustomer g ON g.Company = m.Company AND g.RecNo = m.RefGroup "
                                    "WHERE m.Company = ? AND m.RefCustomer = ? AND g.IndexKind = ? ORDER BY "
                                    "m.RecNo LIMIT 1"),
                     {Session.CompanyCode, customer, kind})
        .toInt();
}

SqlStatement fSalCustomersOutsideGroup(int group)
{
    return {QStringLiteral(" AND RecNo NOT IN (SELECT d.RefCustomer FROM Sal.Tbl_GroupCustomerDetail d WHERE "
                           "d.Company = ? AND d.RefGroup = ?)"),
            {Session.CompanyCode, group}};
}

QList<SalGroupMoein> fSalCustomerGroupMoeins(int group)
{
    QList<SalGroupMoein> accounts;
    for (int i = 0; i < 5; ++i) {
        const int ref = group ? fSqlValue(QStringLiteral("SELECT RefMoein%1 FROM Sal.Tbl_GroupCustomer WHERE Company = ? "
                                                         "AND RecNo = ?")
                                              .arg(i + 1),
                                          {Session.CompanyCode, group})
                                    .toInt()
                              : 0;
        SalGroupMoein account;
        if (ref) {
            QSqlQuery q = fOpenQuery(QStringLiteral("SELECT CodeMoein, NameMoein FROM Tbl_Acc_DefineMoein WHERE "
                                                    "Company = ? AND RecNo = ? AND Active = 1"),
                                     {Session.CompanyCode, ref});
            if (q.next()) account = {q.value(0).toString(), q.value(1).toString()};
        }
        accounts << account;
    }
    return accounts;
}

void pSalSetCustomerGroupMoeins(int group, const QStringList &codes)
{
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < codes.size(); ++i) {
        sets << QStringLiteral("RefMoein%1 = (SELECT m.RecNo FROM Tbl_Acc_DefineMoein m WHERE m.Company = ? AND "
                               "m.CodeMoein = ? AND m.Active = 1)")
                    .arg(i + 1);
        values << Session.CompanyCode << codes[i];
    }
    pExecSQL(QStringLiteral("UPDATE Sal.Tbl_GroupCustomer SET %1 WHERE Company = ? AND RecNo = ?")
                 .arg(sets.join(QStringLiteral(", "))),
             values + QVariantList{Session.CompanyCode, group});
}

void pSalCopyCustomerGroupMoeins(int group)
{
    fOpenQuery(QStringLiteral("SELECT Sal.SP_CopyGroupMoein(?, ?)"), {Session.CompanyCode, group});
}

const char *fSalCustomerGroupsOfTreeTail()
{
    return " AND K1.IndexKind = ?";
}
