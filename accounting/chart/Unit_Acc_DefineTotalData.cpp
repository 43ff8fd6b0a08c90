#include "chart/Unit_Acc_DefineTotalData.h"

#include "chart/Unit_Acc_ChartCodesData.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"

#include <QSqlQuery>

SqlStatement fAccTotalRows(int group)
{
    // Each account with the version its save sends back (fEditVersion).
    return {QStringLiteral("SELECT l.*, ") +
                fRecordVersionSql(QStringLiteral("acc.total"), QStringLiteral("l.Company"),
                                  {QStringLiteral("l.RecNo")}) +
                QStringLiteral(" FROM (") + fTotalListSql() + QStringLiteral(") l ORDER BY l.CodeTotal"),
            {Session.CompanyCode, group, group}};
}

bool fAccGroupOfCode(const QString &code, AccGroupRef *group)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo, CodeGroup, NameGroup FROM Tbl_Acc_DefineGroup "
                                            "WHERE Company = ? AND CodeGroup = ?"),
                             {Session.CompanyCode, code});
    if (!q.next()) return false;
    *group = {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
    return true;
}

QString fAccGroupCode(int group)
{
    return fSqlValue(
        QStringLiteral("SELECT CodeGroup FROM Tbl_Acc_DefineGroup WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, group});
}

bool fAccTotalHasMoeins(int recNo, const QString &code)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Acc_DefineMoein WHERE Company = ? AND (RefTotal = ? OR"
                       " substring(CodeMoein, 1, ?) = ?) LIMIT 1"),
        {Session.CompanyCode, recNo, Session.AccLenTotal, code});
}

bool fAccTotalCodeHeld(const QString &code, int recNo)
{
    return !fSqlIsEmpty(
        QStringLiteral(
            "SELECT 1 FROM Tbl_Acc_DefineTotal WHERE Company = ? AND CodeTotal = ? AND RecNo <> ?"),
        {Session.CompanyCode, code, recNo});
}

bool fAccTotalNameHeld(const QString &name, int recNo)
{
    return !fSqlIsEmpty(
        QStringLiteral(
            "SELECT 1 FROM Tbl_Acc_DefineTotal WHERE Company = ? AND NameTotal = ? AND RecNo <> ?"),
        {Session.CompanyCode, name, recNo});
}

bool fAccOtherCashTotal(int recNo)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Acc_DefineTotal WHERE Company = ? AND IsCash = 1 AND RecNo <> ?"),
        {Session.CompanyCode, recNo});
}

namespace {
QVariantList fTotalFields(const AccTotal &t)
{
    return {t.code, t.name, t.latinName, t.essence, t.active, t.isCash, t.group};
}
} // namespace

void pAccInsertTotal(int recNo, const AccTotal &total)
{
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Acc_DefineTotal (CodeTotal, NameTotal, NameTotalEN, EssenceAccount,"
                       " Active, IsCash, RefGroup, Company, RecNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        fTotalFields(total) + QVariantList{Session.CompanyCode, recNo});
}

void pAccUpdateTotal(int recNo, const AccTotal &total, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Acc.SP_UpdateTotal(?, ?, ?, ?, ?, ?, ?, ?, ?, ?::bigint)"),
             QVariantList{Session.CompanyCode, recNo} + fTotalFields(total) + QVariantList{version});
}

void pAccSetTotalMoeinsActive(int recNo, bool active)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET Active = ? WHERE Company = ? AND RefTotal = ?"
                            " AND Active <> ?"),
             {active ? 1 : 0, Session.CompanyCode, recNo, active ? 1 : 0});
}

void pAccDeleteTotal(int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Acc_DefineTotal WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, recNo});
}

SqlStatement fAccTotalMoeinPrintRows(int group)
{
    return {
        QStringLiteral("SELECT T.CodeTotal, T.NameTotal, M.* FROM Tbl_Acc_DefineTotal T"
                       " LEFT JOIN Tbl_Acc_DefineMoein M ON M.Company = T.Company AND M.RefTotal = T.RecNo"
                       " WHERE T.Company = ? AND (? = 0 OR T.RefGroup = ?)"
                       " ORDER BY T.CodeTotal, M.CodeMoein"),
        {Session.CompanyCode, group, group}};
}
