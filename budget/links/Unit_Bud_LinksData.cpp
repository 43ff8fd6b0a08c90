#include "links/Unit_Bud_LinksData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

namespace {
QString fSideName(LinkSide side)
{
    switch (side) {
    case LinkSide::Budget:
        return QStringLiteral("bud");
    case LinkSide::Accounting:
        return QStringLiteral("acc");
    case LinkSide::Centres:
        return QStringLiteral("centre");
    case LinkSide::Links:
        break;
    }
    return QStringLiteral("links");
}

// The products of the kind with their key, code and name, and the link table's column that names them.
struct Products
{
    QString sql;
    QString column;
    QVariantList values;
};

Products fProducts(LinkProducts products, const QString &kind)
{
    if (products == LinkProducts::Items)
        return {
            QStringLiteral(
                "SELECT D.RecNo, D.CodeObject AS Code, D.NameObject AS Name FROM Tbl_Clr_DefineObject D"
                " WHERE D.Company = ? AND ?::text <> '' AND left(D.CodeObject, length(?::text)) = ?::text"),
            QStringLiteral("RNObject"),
            {Session.CompanyCode, kind, kind, kind, Session.CompanyCode}};
    return {QStringLiteral(
                "SELECT D.RecNo, D.ServiceCode AS Code, D.ServiceName AS Name FROM Sal.Tbl_DefineService D"
                " WHERE D.Company = ?"),
            QStringLiteral("RNservice"),
            {Session.CompanyCode, Session.CompanyCode}};
}
} // namespace

QList<BudLinkLevel> fBudLinkLevels()
{
    QList<BudLinkLevel> levels;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT TypeCoding, Caption FROM dbo.Fun_Bud_LinkLevel(NULL)"));
    while (q.next())
        levels.append({LinkLevel(q.value(0).toInt()), q.value(1).toString()});
    return levels;
}

void pOpenBudLinkCodes(DataSet &list, LinkLevel level, LinkSide side)
{
    list.close();
    list.setSql(QStringLiteral("SELECT * FROM dbo.Fun_Bud_LinkCodes(?, ?, ?)"),
                {Session.CompanyCode, int(level), fSideName(side)});
    list.open();
}

void pBudLinkCode(LinkLevel level, int budget, int acc, const QVariant &centre, const QVariant &period)
{
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Bud_LinkBudAndAcc (RecNo, Company, TypeCoding, BudRecNo, AccRecNo,"
                       " AccRecNo1, RefMaster) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Bud_LinkBudAndAcc")), Session.CompanyCode,
         int(level), budget, acc, centre, period});
}

void pBudUnlinkCode(int link)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Bud_LinkBudAndAcc WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, link});
}

void pOpenBudLinkProjects(DataSet &list)
{
    list.close();
    list.setSql(
        QStringLiteral("SELECT P.RecNo, P.CodeProject, P.NameProject, M.RNGroupFormal AS GroupFormal,"
                       " G.Name, dbo.Fun_Bud_Router(G.Company, G.Router) AS NameRouter"
                       " FROM Tbl_Bud_DefineProject P"
                       " LEFT JOIN Tbl_Bud_GroupFormal M ON M.Company = P.Company AND M.RNFormal = P.RecNo"
                       " LEFT JOIN Tbl_Bud_DefineGroupFormal G ON G.Company = M.Company"
                       " AND G.RecNo = M.RNGroupFormal"
                       " WHERE P.Company = ? ORDER BY P.CodeProject, G.Name"),
        {Session.CompanyCode});
    list.open();
}

void pOpenBudUnlinkedProducts(DataSet &list, LinkProducts products, const QString &kind)
{
    const Products p = fProducts(products, kind);
    list.close();
    list.setSql(
        QStringLiteral("SELECT * FROM (%1) P WHERE NOT EXISTS (SELECT 1 FROM Tbl_Bud_ProjectRelatedObjects L"
                       " WHERE L.Company = ? AND L.%2 = P.RecNo) ORDER BY Code")
            .arg(p.sql, p.column),
        p.values);
    list.open();
}

void pOpenBudProductLinks(DataSet &list, LinkProducts products, const QString &kind)
{
    const Products p = fProducts(products, kind);
    list.close();
    list.setSql(
        QStringLiteral("SELECT L.Id, P.RecNo, P.Code, P.Name, J.CodeProject, J.NameProject, G.Name AS "
                       "NameGroup, dbo.Fun_Bud_Router(G.Company, G.Router) AS NameRouter"
                       " FROM Tbl_Bud_ProjectRelatedObjects L JOIN (%1) P ON P.RecNo = L.%2"
                       " JOIN Tbl_Bud_DefineProject J ON J.Company = L.Company AND J.RecNo = L.RNProject"
                       " LEFT JOIN Tbl_Bud_DefineGroupFormal G ON G.Company = L.Company"
                       " AND G.RecNo = L.RNGroupProject"
                       " WHERE L.Company = ? ORDER BY P.Code")
            .arg(p.sql, p.column),
        p.values);
    list.open();
}

void pBudLinkProduct(LinkProducts products, int product, const QVariant &project, const QVariant &group)
{
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Bud_ProjectRelatedObjects (Company, %1, RNProject, RNGroupProject)"
                       " VALUES (?, ?, ?, ?)")
            .arg(fProducts(products, {}).column),
        {Session.CompanyCode, product, project, group.isNull() ? QVariant() : group});
}

void pBudUnlinkProduct(int link)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Bud_ProjectRelatedObjects WHERE Company = ? AND Id = ?"),
             {Session.CompanyCode, link});
}
