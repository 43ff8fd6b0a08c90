#include "chart/Unit_Acc_DefineFormalData.h"

#include "data/Session.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

namespace {
constexpr const char *AccFormalDataKindTail = " AND K1.FormalType = ?";
} // namespace

SqlStatement fAccFormalExportRows(int kind)
{
    return {QStringLiteral("SELECT L.CodeFormal, L.NameFormal, L.NameFormalEN, L.TypeFormal, L.SActive, "
                           "G.Name FROM View_Acc_ListFormal L LEFT JOIN Tbl_Acc_GroupFormal M ON "
                           "M.Company = L.Company AND M.RNMember = L.RecNo LEFT JOIN "
                           "Tbl_Acc_DefineGroupFormal G ON G.Company = M.Company AND G.RecNo = "
                           "M.RNGroupFormal WHERE L.Company = ? AND (? = 0 OR L.StateFormal = ?) "
                           "ORDER BY L.StateFormal, L.CodeFormal"),
            {Session.CompanyCode, kind, kind}};
}

SqlStatement fAccFormalGroupRows(int kind)
{
    return {QStringLiteral("SELECT G.RecNo, G.Name, K.TypeFormal FROM Tbl_Acc_DefineGroupFormal G "
                           "LEFT JOIN (SELECT DISTINCT StateFormal, TypeFormal FROM View_Acc_ListFormal) K "
                           "ON K.StateFormal = G.FormalType WHERE G.Company = ? AND (? = 0 OR "
                           "G.FormalType = ?) ORDER BY G.FormalType, G.Router"),
            {Session.CompanyCode, kind, kind}};
}

int fAccInsertFormalGroup(const QString &name, int parent, int kind)
{
    const int key = fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Acc_DefineGroupFormal"));
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo, Name, Parent, FormalType, "
                       "Router) SELECT ?, ?, ?, ?, ?, COALESCE((SELECT Router FROM "
                       "Tbl_Acc_DefineGroupFormal WHERE Company = ? AND RecNo = ?), '') || '{' || ? || '}'"),
        {Session.CompanyCode, key, name, parent, kind, Session.CompanyCode, parent, key});
    return key;
}

void pAccRenameFormalGroup(int group, const QString &name, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Acc.SP_UpdateGroupFormal(?, ?, ?, ?::bigint)"),
             {Session.CompanyCode, group, name, version});
}

void pAccDeleteFormalGroup(int group)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Acc_DefineGroupFormal WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, group});
}

bool fAccFormalGroupIsBase(int group)
{
    return fSqlValue(QStringLiteral("SELECT IsbaseGroup FROM Tbl_Acc_DefineGroupFormal WHERE Company = ? AND "
                                    "RecNo = ?"),
                     {Session.CompanyCode, group}) == QLatin1String("1");
}

bool fAccFormalGroupMove(int moved, int target, AccFormalGroupMove *move)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT c.IsbaseGroup, c.FormalType = t.FormalType, left(t.Router, length(c.Router)) = "
            "c.Router FROM Tbl_Acc_DefineGroupFormal c, Tbl_Acc_DefineGroupFormal t "
            "WHERE c.Company = ? AND c.RecNo = ? AND t.Company = c.Company AND t.RecNo = ?"),
        {Session.CompanyCode, moved, target});
    if (!q.next()) return false;
    *move = {
        .base = q.value(0).toInt() == 1, .sameKind = q.value(1).toBool(), .underItself = q.value(2).toBool()};
    return true;
}

void pAccMoveFormalGroup(int moved, int target)
{
    pExecSQL(
        QStringLiteral("WITH moved AS (SELECT Router FROM Tbl_Acc_DefineGroupFormal WHERE Company = ? "
                       "AND RecNo = ?), target AS (SELECT Router FROM Tbl_Acc_DefineGroupFormal WHERE "
                       "Company = ? AND RecNo = ?) UPDATE Tbl_Acc_DefineGroupFormal g SET Parent = CASE "
                       "WHEN g.RecNo = ? THEN ? ELSE g.Parent END, Router = target.Router || "
                       "substr(g.Router, length(moved.Router) - length('{' || ? || '}') + 1) FROM moved, "
                       "target WHERE g.Company = ? AND left(g.Router, length(moved.Router)) = moved.Router"),
        {Session.CompanyCode, moved, Session.CompanyCode, target, moved, target, moved, Session.CompanyCode});
}

bool fAccIsFormalGroupMember(int group, int account)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Acc_GroupFormal WHERE Company = ? AND RNGroupFormal = ? "
                       "AND RNMember = ?"),
        {Session.CompanyCode, group, account});
}

void pAccDeleteFormalMembership(const QVariant &membership)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Acc_GroupFormal WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, membership});
}

bool fAccFormalAccount(int account, QString *code, int *kind)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT CodeFormal, StateFormal FROM View_Acc_ListFormal "
                                            "WHERE Company = ? AND RecNo = ?"),
                             {Session.CompanyCode, account});
    if (!q.next()) return false;
    *code = q.value(0).toString();
    *kind = q.value(1).toInt();
    return true;
}

SqlStatement fAccFormalMemberships(int account)
{
    return {QStringLiteral("SELECT T1.*, T2.Name AS NameGroup, dbo.Fun_Acc_Router(T2.Company, "
                           "T2.Router) AS NameRouter FROM Tbl_Acc_GroupFormal T1 "
                           "JOIN Tbl_Acc_DefineGroupFormal T2 ON T2.Company = T1.Company "
                           "AND T2.RecNo = T1.RNGroupFormal WHERE T1.Company = ? "
                           "AND T1.RNMember = ? ORDER BY T1.RecNo"),
            {Session.CompanyCode, account}};
}

const TreeSource AccFormalGroupsOfKind{.table = "Tbl_Acc_DefineGroupFormal",
                                       .keyField = "RecNo",
                                       .itemField = "Name",
                                       .parentField = "Parent",
                                       .tail = AccFormalDataKindTail,
                                       .family = "acc.groupformal"};
const TreeSource AccFormalGroupsOfKindUnversioned{"Tbl_Acc_DefineGroupFormal", "RecNo", "Name", "Parent", {},
                                                  AccFormalDataKindTail};
const TreeSource AccFormalGroupsOfKinds{"Tbl_Acc_DefineGroupFormal",
                                        "RecNo",
                                        "Name",
                                        "Parent",
                                        {},
                                        " AND K1.FormalType = ANY(CAST(? AS integer[]))"};

SqlStatement fAccFormalListCondition(int kind, int group)
{
    SqlStatement where;
    if (kind != 0) {
        where.sql += QStringLiteral(" AND L.StateFormal = ?");
        where.values << kind;
    }
    if (group != 0) {
        where.sql += QStringLiteral(" AND M.RNGroupFormal = ANY(dbo.Fun_Arm_GetGroupFormalChilds(?, ?))");
        where.values << group << Session.CompanyCode;
    }
    return where;
}

SqlStatement fAccPickableFormalsCondition(bool activeOnly, const QList<int> &kinds, const QString &codeFrom,
                                          const QString &codeTo, const QList<int> &excluded)
{
    SqlStatement where;
    if (activeOnly) where.sql += QStringLiteral(" AND L.Active = 1");
    if (!kinds.isEmpty()) {
        where.sql += QStringLiteral(" AND L.StateFormal = ANY(CAST(? AS integer[]))");
        where.values << fSqlIntArray(kinds);
    }
    if (!codeFrom.isEmpty()) {
        where.sql += QStringLiteral(" AND L.CodeFormal >= ?");
        where.values << codeFrom;
    }
    if (!codeTo.isEmpty()) {
        where.sql += QStringLiteral(" AND L.CodeFormal <= ?");
        where.values << codeTo;
    }
    if (!excluded.isEmpty()) {
        where.sql += QStringLiteral(" AND NOT (L.RecNo = ANY(CAST(? AS integer[])))");
        where.values << fSqlIntArray(excluded);
    }
    return where;
}

SqlStatement fAccFormalSearchFilter(const QList<std::pair<QString, QString>> &columnPatterns, int group)
{
    QStringList terms;
    QVariantList values;
    for (const auto &[column, pattern] : columnPatterns) {
        terms << column + QStringLiteral(" ILIKE ?");
        values << pattern;
    }
    if (group != 0) {
        terms << QStringLiteral("GroupFormal = ANY(dbo.Fun_Arm_GetGroupFormalChilds(?, ?))");
        values << group << Session.CompanyCode;
    }
    return {terms.join(QLatin1String(" AND ")), values};
}
