#include "chart/Unit_Acc_DetailKindFormData.h"

#include "data/Session.h"
#include "data/Unit_Transactions.h"

SqlStatement fAccDetailKindRows(const FormalKind &kind, bool withGroup, const SqlStatement &condition)
{
    return {
        QStringLiteral("SELECT T1.*, CASE WHEN T1.Active = 1 THEN 'فعال' ELSE 'غير فعال' END AS SActive,"
                       " %4 AS NameGroup%1 FROM %2 T1%5"
                       " WHERE T1.Company = ?%6 ORDER BY T1.%3, T1.RecNo")
            .arg(kind.number == 4
                     ? QStringLiteral(", (ARRAY['توليدي', 'خدماتي', 'اداري'])[T1.IndexTypeCostCenter + 1] AS "
                                      "TypeCostCenter,"
                                      " (ARRAY['مراكز هزينه', 'مراكز درآمد', 'مراكز سود', 'مراكز سرمايه "
                                      "گذاري'])"
                                      "[T1.IndexTypeTask + 1] AS TypeTask")
                     : QString(),
                 kind.tableName(), kind.codeField,
                 withGroup ? QStringLiteral("G.Name") : QStringLiteral("NULL::varchar"),
                 withGroup ? QStringLiteral(" LEFT JOIN Tbl_Acc_DefineGroupFormal G ON G.Company = T1.Company"
                                            "  AND G.RecNo = T1.RNGroupFormal")
                           : QString(),
                 condition.sql),
        QVariantList{Session.CompanyCode} + condition.values};
}

int fAccNewDetailKey()
{
    return fGeneratePK(QStringLiteral("dbo"), QStringLiteral("View_Acc_ListFormal"));
}

void pAccInsertDetailKind(const FormalKind &kind, int recNo, QStringList columns, QVariantList values)
{
    columns << QStringLiteral("RecNo") << QStringLiteral("Company");
    values << recNo << Session.CompanyCode;
    pExecSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(kind.tableName(), columns.join(u','),
                      QStringList(columns.size(), QStringLiteral("?")).join(u',')),
             values);
}

void pAccUpdateDetailKind(const FormalKind &kind, int recNo, const QStringList &columns, QVariantList values)
{
    QStringList sets;
    for (const QString &c : columns)
        sets << c + QStringLiteral(" = ?");
    values << Session.CompanyCode << recNo;
    pExecSQL(QStringLiteral("UPDATE %1 SET %2 WHERE Company = ? AND RecNo = ?")
                 .arg(kind.tableName(), sets.join(u',')),
             values);
}

void pAccDeleteDetailKind(const FormalKind &kind, int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ? AND RecNo = ?").arg(kind.tableName()),
             {Session.CompanyCode, recNo});
}
