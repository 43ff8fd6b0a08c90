#include "chart/Unit_Acc_DefineGroupMoeinData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

void pAccEnsureGroupMoeinRoot(int total)
{
    if (!fSqlIsEmpty(
            QStringLiteral("SELECT 1 FROM Tbl_Acc_DefineGroupMoein WHERE Company = ? AND RNTotal = ?"),
            {Session.CompanyCode, total}))
        return;
    const QString name =
        fSqlValue(QStringLiteral("SELECT NameTotal FROM Tbl_Acc_DefineTotal WHERE Company = ? AND RecNo = ?"),
                  {Session.CompanyCode, total});
    if (name.isEmpty()) return;
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Acc_DefineGroupMoein (RecNo, Company, Parent, Name, CodeGroup,"
                            " CodeParent, RNTotal) SELECT ?, Company, 0, NameTotal, CodeTotal, '', RecNo"
                            " FROM Tbl_Acc_DefineTotal WHERE Company = ? AND RecNo = ?"),
             {fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Acc_DefineGroupMoein")),
              Session.CompanyCode, total});
}

bool fAccGroupMoeinHasMoeins(const QString &fullCode)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Acc_DefineMoein WHERE Company = ? AND CodeMoein LIKE ? || '%'"
                       " LIMIT 1"),
        {Session.CompanyCode, fullCode});
}

bool fAccGroupMoeinHasChildren(int node)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Acc_DefineGroupMoein WHERE Company = ? AND Parent = ? LIMIT 1"),
        {Session.CompanyCode, node});
}

void pAccDeleteGroupMoein(int node)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Acc_DefineGroupMoein WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, node});
}

bool fAccGroupMoeinNameHeld(int recNo, int parent, const QString &name)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Acc_DefineGroupMoein WHERE Company = ? AND RecNo <> ?"
                       " AND Parent = ? AND replace(Name, ' ', '') = replace(?, ' ', '') LIMIT 1"),
        {Session.CompanyCode, recNo, parent, name});
}

bool fAccGroupMoeinCodeHeld(int recNo, const QString &code, const QString &parentCode)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Acc_DefineGroupMoein WHERE Company = ? AND RecNo <> ?"
                       " AND CodeGroup::numeric = ?::numeric"
                       " AND COALESCE(NULLIF(CodeParent, ''), '0')::numeric = ?::numeric LIMIT 1"),
        {Session.CompanyCode, recNo, code, parentCode});
}

void pAccInsertGroupMoein(int recNo, int parent, const QString &name, const QString &code,
                          const QString &parentCode, int total)
{
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Acc_DefineGroupMoein (RecNo, Company, Parent, Name, CodeGroup,"
                            " CodeParent, RNTotal) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {recNo, Session.CompanyCode, parent, name, code, parentCode, total});
}

void pAccUpdateGroupMoein(int recNo, const QString &name, const QString &code, const QString &parentCode,
                          const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Acc.SP_UpdateGroupMoein(?, ?, ?, ?, ?, ?::bigint)"),
             {Session.CompanyCode, recNo, name, code, parentCode, version});
}

const TreeSource AccMoeinGroupNodes{.table = "Tbl_Acc_DefineGroupMoein",
                                    .keyField = "RecNo",
                                    .itemField = "Name",
                                    .parentField = "Parent",
                                    .tail = " AND K1.RNTotal = ?",
                                    .family = "acc.groupmoein"};
