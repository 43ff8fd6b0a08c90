#include "chart/Unit_Acc_DefineGroupData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Transactions.h"

SqlStatement fAccGroupRows()
{
    return {QStringLiteral("SELECT *, ") +
                fRecordVersionSql(QStringLiteral("acc.group"), QStringLiteral("Company"),
                                  {QStringLiteral("RecNo")}) +
                QStringLiteral(" FROM Tbl_Acc_DefineGroup WHERE Company = ? ORDER BY CodeGroup"),
            {Session.CompanyCode}};
}

QString fAccNextGroupCode()
{
    return fSqlValue(QStringLiteral("SELECT (COALESCE(MAX(CodeGroup::numeric), 0) + 1)::text"
                                    " FROM Tbl_Acc_DefineGroup WHERE Company = ?"),
                     {Session.CompanyCode});
}

bool fAccGroupHasMoeins(int group)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Acc_DefineMoein m"
                       " JOIN Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal"
                       " WHERE m.Company = ? AND t.RefGroup = ? LIMIT 1"),
        {Session.CompanyCode, group});
}

bool fAccGroupHasTotals(int group)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Acc_DefineTotal WHERE Company = ? AND RefGroup = ? LIMIT 1"),
        {Session.CompanyCode, group});
}

bool fAccGroupValueHeld(const QString &column, const QString &value, int recNo)
{
    return !fSqlIsEmpty(
        QStringLiteral(
            "SELECT 1 FROM Tbl_Acc_DefineGroup WHERE Company = ? AND RecNo <> ? AND %1 = ? LIMIT 1")
            .arg(column),
        {Session.CompanyCode, recNo, value});
}

void pAccInsertGroup(int recNo, const QString &code, const QString &name, const QString &latinName, int type)
{
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Acc_DefineGroup (RecNo, Company, CodeGroup, NameGroup, NameGroupEN,"
                       " TypeAccount) VALUES (?, ?, ?, ?, ?, ?)"),
        {recNo, Session.CompanyCode, code, name, latinName, type});
}

void pAccUpdateGroup(int recNo, const QString &code, const QString &name, const QString &latinName, int type,
                     const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Acc.SP_UpdateGroup(?, ?, ?, ?, ?, ?, ?::bigint)"),
             {Session.CompanyCode, recNo, code, name, latinName, type, version});
}

void pAccDeleteGroup(int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Acc_DefineGroup WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, recNo});
}

bool fAccImportGroup(const QString &code, const QString &name, const QString &latinName)
{
    return fExecSQL(QStringLiteral("INSERT INTO Tbl_Acc_DefineGroup (RecNo, Company, CodeGroup, NameGroup,"
                                   " NameGroupEN, TypeAccount) VALUES (?, ?, ?, ?, ?, 0)"),
                    {fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Acc_DefineGroup")),
                     Session.CompanyCode, code, name, latinName});
}

SqlStatement fAccGroupMoeinPrintRows()
{
    return {QStringLiteral(
                "SELECT m.*, t.CodeTotal, t.NameTotal, g.CodeGroup, g.NameGroup FROM Tbl_Acc_DefineMoein m"
                " JOIN Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal"
                " JOIN Tbl_Acc_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup"
                " WHERE m.Company = ? ORDER BY m.CodeMoein"),
            {Session.CompanyCode}};
}

SqlStatement fAccGroupTotalPrintRows()
{
    return {QStringLiteral("SELECT T1.CodeGroup, T1.NameGroup, T2.* FROM Tbl_Acc_DefineGroup T1"
                           " LEFT JOIN Tbl_Acc_DefineTotal T2 ON T2.Company = T1.Company"
                           " AND T2.RefGroup = T1.RecNo"
                           " WHERE T1.Company = ? ORDER BY T1.CodeGroup, T2.CodeTotal"),
            {Session.CompanyCode}};
}
