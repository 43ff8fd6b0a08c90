#include "coding/Unit_Bud_FormalBrowserData.h"

#include "coding/Unit_Bud_CodingData.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

namespace {
// The accounts of the kinds, one row per membership (an account in no group once), with the group's name,
// path of keys and path of names.
QString fFormalListSql()
{
    return QStringLiteral(
        "SELECT T1.*, T2.RecNo AS MemberRecNo, T2.RNGroupFormal AS GroupFormal, T3.Name, T3.Router,"
        " dbo.Fun_Bud_Router(T3.Company, T3.Router) AS NameRouter"
        " FROM View_Bud_ListFormal T1"
        " LEFT JOIN Tbl_Bud_GroupFormal T2 ON T2.Company = T1.Company AND T2.RNFormal = T1.RecNo"
        " LEFT JOIN Tbl_Bud_DefineGroupFormal T3 ON T3.Company = T2.Company AND T3.RecNo = T2.RNGroupFormal"
        " WHERE T1.Company = ? AND T1.StateFormal = ANY (?::integer[])");
}
} // namespace

void pOpenBudFormalList(DataSet &list, const QList<int> &kinds)
{
    list.close();
    list.setSql(fFormalListSql() + QStringLiteral(" ORDER BY T1.StateFormal, T1.CodeFormal"),
                {Session.CompanyCode, fSqlIntArray(kinds)});
    list.open();
}

void pOpenBudFormalChoices(DataSet &list, const QList<int> &kinds, bool groupedOnly)
{
    list.close();
    list.setSql(fFormalListSql() + QStringLiteral(" AND T1.Active = 1") +
                    (groupedOnly ? QStringLiteral(" AND T2.RNGroupFormal IS NOT NULL") : QString()) +
                    QStringLiteral(" ORDER BY T1.CodeFormal"),
                {Session.CompanyCode, fSqlIntArray(kinds)});
    list.open();
}

int fBudFormalKind(int formal)
{
    return fSqlValue(
               QStringLiteral("SELECT StateFormal FROM View_Bud_ListFormal WHERE Company = ? AND RecNo = ?"),
               {Session.CompanyCode, formal})
        .toInt();
}

QString fBudFormalName(int formal)
{
    return fSqlValue(
        QStringLiteral("SELECT NameFormal FROM View_Bud_ListFormal WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, formal});
}

bool fBudGroupHasChildren(int group)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Bud_DefineGroupFormal WHERE Company = ? AND Parent = ?"),
        {Session.CompanyCode, group});
}

bool fBudGroupHasMembers(int group)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Bud_GroupFormal WHERE Company = ? AND RNGroupFormal = ?"),
        {Session.CompanyCode, group});
}

QString fBudGroupPath(int group)
{
    return fSqlValue(QStringLiteral("SELECT dbo.Fun_Bud_Router(Company, Router)"
                                    " FROM Tbl_Bud_DefineGroupFormal WHERE Company = ? AND RecNo = ?"),
                     {Session.CompanyCode, group});
}

int fBudNewGroup(const QString &name, int parent, int kind)
{
    const int recNo = fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Bud_DefineGroupFormal"));
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Bud_DefineGroupFormal (RecNo, Company, Name, Parent, FormalType)"
                            " VALUES (?, ?, ?, ?, ?)"),
             {recNo, Session.CompanyCode, name, parent, kind});
    return recNo;
}

void pBudRenameGroup(int group, const QString &name)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Bud_DefineGroupFormal SET Name = ? WHERE Company = ? AND RecNo = ?"),
             {name, Session.CompanyCode, group});
}

void pBudDeleteGroup(int group)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Bud_DefineGroupFormal WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, group});
}

void pBudMoveGroup(int group, int parent)
{
    pExecSQL(
        QStringLiteral("UPDATE Tbl_Bud_DefineGroupFormal SET Parent = ? WHERE Company = ? AND RecNo = ?"),
        {parent, Session.CompanyCode, group});
}

void pOpenBudMemberships(DataSet &list, int formal)
{
    list.close();
    list.setSql(QStringLiteral("SELECT T1.*, T2.Name AS NameGroup,"
                               " dbo.Fun_Bud_Router(T2.Company, T2.Router) AS NameRouter"
                               " FROM Tbl_Bud_GroupFormal T1 JOIN Tbl_Bud_DefineGroupFormal T2"
                               " ON T2.Company = T1.Company AND T2.RecNo = T1.RNGroupFormal"
                               " WHERE T1.Company = ? AND T1.RNFormal = ?"),
                {Session.CompanyCode, formal});
    list.open();
}

bool fBudIsMember(int formal, int group)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Bud_GroupFormal WHERE Company = ? AND RNFormal = ?"
                                       " AND RNGroupFormal = ?"),
                        {Session.CompanyCode, formal, group});
}

void pBudAddMembership(int formal, int group)
{
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Bud_GroupFormal (RecNo, Company, RNFormal, RNGroupFormal)"
                            " VALUES (?, ?, ?, ?)"),
             {fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Bud_GroupFormal")), Session.CompanyCode,
              formal, group});
}

void pBudRemoveMembership(int member)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Bud_GroupFormal WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, member});
}
