#include "posting/Unit_Acc_PostingWindowData.h"

#include "data/Session.h"

#include <QSqlQuery>

SqlStatement fPostingStagedLines(const QStringList &fields, const QString &stagingTable)
{
    return {QStringLiteral("SELECT %1 FROM %2 WHERE Company = ? AND UserID = ? ORDER BY AutoNumber")
                .arg(fields.join(QStringLiteral(", ")), stagingTable),
            {Session.CompanyCode, Session.UserCode}};
}

QStringList fPostingLineNames(const QString &moein, const QString &codeFormal, const QVariant &formalKeys,
                              const QVariant &costCenter, const QVariant &project)
{
    // One read for the footer, each name by the line's own code or key.
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT (SELECT NameGroup FROM Tbl_Acc_DefineGroup WHERE Company = ? AND CodeGroup = left(?, "
            "?)), "
            "(SELECT NameTotal FROM Tbl_Acc_DefineTotal WHERE Company = ? AND CodeTotal = left(?, ?)), "
            "(SELECT NameMoein FROM Tbl_Acc_DefineMoein WHERE Company = ? AND CodeMoein = ?), "
            "(SELECT NameFormal FROM View_Acc_ListFormal WHERE Company = ? AND CodeFormal = ? AND "
            "StateFormal NOT IN (4, 5) ORDER BY RecNo <> ALL (?::integer[]), StateFormal, RecNo "
            "LIMIT 1), "
            "(SELECT NameCostCenter FROM Tbl_Acc_DefineCostCenter WHERE Company = ? AND RecNo = ?), "
            "(SELECT NameProject FROM Tbl_Acc_DefineProject WHERE Company = ? AND RecNo = ?)"),
        {Session.CompanyCode, moein, Session.AccLenGroup, Session.CompanyCode, moein, Session.AccLenTotal,
         Session.CompanyCode, moein, Session.CompanyCode, codeFormal, formalKeys, Session.CompanyCode,
         costCenter, Session.CompanyCode, project});
    QStringList names(6);
    if (q.next())
        for (int i = 0; i < 6; ++i)
            names[i] = q.value(i).toString();
    return names;
}

QString fPostingDescriptionsCondition(int systemCode)
{
    return QStringLiteral(" AND SystemCode = %1").arg(systemCode);
}
