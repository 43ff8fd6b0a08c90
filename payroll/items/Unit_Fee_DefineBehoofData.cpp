#include "items/Unit_Fee_DefineBehoofData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

QString fFeeNextOwnBehoofCode()
{
    return fSqlValue(
        QStringLiteral("SELECT CASE WHEN max(BehoofCode) FILTER (WHERE BehoofCode < 100) = 99"
                       " THEN max(BehoofCode) ELSE coalesce(max(BehoofCode) FILTER (WHERE BehoofCode"
                       " < 100), 0) END + 1 FROM Tbl_Fee_BehoofMaster WHERE Company = ?"),
        {Session.CompanyCode});
}

bool fFeeBehoofCodeTaken(int code, int exceptCode)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Fee_BehoofMaster WHERE Company = ? AND BehoofCode = ?"
                       " AND BehoofCode <> ?"),
        {Session.CompanyCode, code, exceptCode});
}

bool fFeeBehoofTitleTaken(bool english, const QString &title, int exceptCode)
{
    if (title.trimmed().isEmpty()) return false;
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Fee_BehoofMaster WHERE Company = ? AND BehoofCode <> ?"
                       " AND %1 = ?")
            .arg(english ? QStringLiteral("EnglishBehoof") : QStringLiteral("FarsiBehoof")),
        {Session.CompanyCode, exceptCode, title.trimmed()});
}

FeeFormulaUse fFeeFormulaUsingBehoof(int behoofCode)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT FarsiBehoof, EFormulDesList FROM View_Fee_ListBehoof WHERE Company = ?"
                       " AND BehoofCode <> ? AND dbo.Fun_Fee_FormulaUses(FormulList, '@P' || ?::integer)"
                       " ORDER BY BehoofCode LIMIT 1"),
        {Session.CompanyCode, behoofCode, behoofCode});
    if (!q.next()) return {};
    return {true, q.value(0).toString(), q.value(1).toString()};
}

void pFeeSaveBehoof(const FeeBehoofMaster &item, bool isNew, int savedCode)
{
    const QVariantList values{item.code,
                              static_cast<int>(item.group),
                              item.farsi,
                              item.english,
                              static_cast<int>(item.kind),
                              static_cast<int>(item.inType),
                              item.listType,
                              item.linkedCodingTable.isNull() ? QVariant(QMetaType::fromType<int>())
                                                              : item.linkedCodingTable,
                              Session.CompanyCode};
    if (isNew) {
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Fee_BehoofMaster (BehoofCode, AgentTypeIndex, FarsiBehoof,"
                     " EnglishBehoof, BehoofTypeIndex, INTypeIndex, ListType, LinkedCodingTable, Company)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 values);
        return;
    }
    pExecSQL(
        QStringLiteral("UPDATE Tbl_Fee_BehoofMaster SET BehoofCode = ?, AgentTypeIndex = ?, FarsiBehoof = ?,"
                       " EnglishBehoof = ?, BehoofTypeIndex = ?, INTypeIndex = ?, ListType = ?,"
                       " LinkedCodingTable = ? WHERE Company = ? AND BehoofCode = ?"),
        values + QVariantList{savedCode});
}

void pFeeDeleteBehoof(int behoofCode)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Fee_BehoofMaster WHERE Company = ? AND BehoofCode = ?"),
             {Session.CompanyCode, behoofCode});
}

void pOpenFeeBehoofPrint(DataSet &print)
{
    print.setSql(
        QStringLiteral("SELECT DISTINCT BehoofCode, Company, AgentTypeIndex, BehoofTypeIndex, INTypeIndex,"
                       " FarsiBehoof, LatinBehoof, AgentType, BehoofType, INType FROM View_Fee_ListBehoof"
                       " WHERE Company = ? ORDER BY BehoofCode"),
        {Session.CompanyCode});
    print.open();
}
