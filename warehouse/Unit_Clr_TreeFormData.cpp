#include "Unit_Clr_TreeFormData.h"

#include "Unit_Clr_Settings.h"
#include "data/Session.h"

#include <QSqlQuery>

SqlStatement fClrNoMemberRows()
{
    return {QStringLiteral("SELECT 1 WHERE false"), {}};
}

SqlStatement fClrTreeMemberRows(const ClrTreeTables &tables, int node, int item)
{
    return {
        QStringLiteral("SELECT m.RecNo, m.RNObject, o.CodeObject, o.NameObject, n.%1 AS NameNode,"
                       " dbo.Fun_Clr_Router(m.Company, n.Router, ?) AS NameRouter,"
                       " (SELECT s.%1 FROM %3 s WHERE s.Company = m.Company AND s.RecNo = ?) AS NameSelected"
                       " FROM %2 m JOIN %3 n ON n.Company = m.Company AND n.RecNo = m.%4"
                       " LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = m.Company AND o.RecNo = m.RNObject"
                       " WHERE m.Company = ? AND n.Router LIKE (SELECT s.Router FROM %3 s WHERE"
                       " s.Company = m.Company AND s.RecNo = ?) || '%' AND (? = 0 OR m.RNObject = ?)"
                       " ORDER BY o.CodeObject")
            .arg(tables.nameField, tables.memberTable, tables.nodeTable, tables.memberNode),
        {tables.routerKind, node, Session.CompanyCode, node, item, item}};
}

int fClrTreeHolder(const ClrTreeTables &tables, int item)
{
    return fSqlValue(
               QStringLiteral("SELECT %1 FROM %2 WHERE Company = ? AND RNObject = ? ORDER BY RecNo LIMIT 1")
                   .arg(tables.memberNode, tables.memberTable),
               {Session.CompanyCode, item})
        .toInt();
}

QString fClrTreeNodeCode(const ClrTreeTables &tables, int node)
{
    return fSqlValue(QStringLiteral("SELECT %1 FROM %2 WHERE Company = ? AND RecNo = ?")
                         .arg(tables.codeField, tables.nodeTable),
                     {Session.CompanyCode, node});
}

QString fClrTreeFirstChildCode(const ClrTreeTables &tables, int node)
{
    return fSqlValue(QStringLiteral("SELECT c.%1 FROM %2 c WHERE c.Company = ? AND c.RNChild = ? "
                                    "ORDER BY c.RecNo LIMIT 1")
                         .arg(tables.codeField, tables.nodeTable),
                     {Session.CompanyCode, node});
}

bool fClrTreeHasChildren(const ClrTreeTables &tables, int node)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM %1 WHERE Company = ? AND RNChild = ? LIMIT 1").arg(tables.nodeTable),
        {Session.CompanyCode, node});
}

bool fClrTreeHasMembers(const ClrTreeTables &tables, int node)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM %1 WHERE Company = ? AND %2 = ? LIMIT 1")
                            .arg(tables.memberTable, tables.memberNode),
                        {Session.CompanyCode, node});
}

bool fClrTreeCodeHeld(const ClrTreeTables &tables, const QString &code)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM %1 WHERE Company = ? AND %2 = ?").arg(tables.nodeTable, tables.codeField),
        {Session.CompanyCode, code});
}

QString fClrTreeLargestSegment(const ClrTreeTables &tables, const QString &parentCode, int length, int recNo)
{
    return fSqlValue(
        QStringLiteral(
            "SELECT max(substr(%1, length(?) + 1, ?)) FROM %2 WHERE Company = ? AND left(%1, length(?)) = ? "
            "AND length(%1) > length(?) AND substr(%1, length(?) + 1, ?) ~ '^[0-9]+$' AND RecNo <> ?")
            .arg(tables.codeField, tables.nodeTable),
        {parentCode, length, Session.CompanyCode, parentCode, parentCode, parentCode, parentCode, length,
         recNo});
}

void pClrUpdateTreeNode(const ClrTreeTables &tables, int node, const QString &name, const QStringList &columns,
                        const QVariantList &values)
{
    QString sets;
    for (const QString &column : columns)
        sets += QStringLiteral(", %1 = ?").arg(column);
    pExecSQL(QStringLiteral("UPDATE %1 SET %2 = ?%3 WHERE Company = ? AND RecNo = ?")
                 .arg(tables.nodeTable, tables.nameField, sets),
             QVariantList{name} + values + QVariantList{Session.CompanyCode, node});
}

void pClrInsertTreeNode(const ClrTreeTables &tables, int key, int parent, const QString &code,
                        const QString &name, const QStringList &columns, const QVariantList &values)
{
    const QStringList all = QStringList{QStringLiteral("RecNo"), QStringLiteral("Company"),
                                        QStringLiteral("RNChild"), tables.codeField, tables.nameField} +
                            columns;
    QStringList marks;
    for (qsizetype i = 0; i < all.size(); ++i)
        marks << QStringLiteral("?");
    pExecSQL(QStringLiteral("INSERT INTO %1 (%2, Router) SELECT %3, p.Router || '{' || ? || '}' FROM %1 p "
                            "WHERE p.Company = ? AND p.RecNo = ?")
                 .arg(tables.nodeTable, all.join(u','), marks.join(u',')),
             QVariantList{key, Session.CompanyCode, parent, code, name} + values +
                 QVariantList{key, Session.CompanyCode, parent});
}

void pClrDeleteTreeNode(const ClrTreeTables &tables, int node)
{
    pExecSQL(
        QStringLiteral("DELETE FROM %1 WHERE Company = ? AND RecNo = ? AND RNChild <> 0").arg(tables.nodeTable),
        {Session.CompanyCode, node});
}

bool fClrAddTreeMember(const ClrTreeTables &tables, int key, int node, int item, const SqlStatement &condition)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "INSERT INTO %1 (RecNo, Company, RNObject, %2) SELECT ?, o.Company, o.RecNo, ? "
            "FROM Tbl_Clr_DefineObject o WHERE o.Company = ? AND o.RecNo = ?%3 AND NOT EXISTS "
            "(SELECT 1 FROM %1 m WHERE m.Company = o.Company AND m.RNObject = o.RecNo AND m.%2 = ?) "
            "RETURNING 1")
            .arg(tables.memberTable, tables.memberNode, condition.sql),
        QVariantList{key, node, Session.CompanyCode, item} + condition.values + QVariantList{node});
    return q.next();
}

void pClrRemoveTreeMember(const ClrTreeTables &tables, int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ? AND RecNo = ?").arg(tables.memberTable),
             {Session.CompanyCode, recNo});
}

SqlStatement fClrTreeItemPickRows(const SqlStatement &condition)
{
    // The condition names the item table o, also inside its sub-queries.
    return {QStringLiteral("SELECT o.*, k.NameKind FROM Tbl_Clr_DefineObject o"
                           " LEFT JOIN Tbl_Clr_DefineCellarKind k ON k.Company = o.Company"
                           "  AND k.CodeKind = left(o.CodeObject, ?) WHERE o.Company = ?") +
                condition.sql + QStringLiteral(" ORDER BY o.CodeObject"),
            QVariantList{ClrSession.ClrLenKind, Session.CompanyCode} + condition.values};
}

bool fClrCompanyHasItems()
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineObject WHERE Company = ? LIMIT 1"),
                        {Session.CompanyCode});
}
