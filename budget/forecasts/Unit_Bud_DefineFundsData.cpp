#include "forecasts/Unit_Bud_DefineFundsData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

SqlStatement fBudFundsList(const QString &table)
{
    return {QStringLiteral("SELECT * FROM %1 WHERE Company = ? ORDER BY Code").arg(fQuotedIdent(table)),
            {Session.CompanyCode}};
}

bool fBudFundCodeTaken(const QString &table, int recNo, const QString &code)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT 1 FROM %1 WHERE Company = ? AND RecNo <> ? AND Code = ?")
                                 .arg(fQuotedIdent(table)),
                             {Session.CompanyCode, recNo, code});
    return q.next();
}

SqlStatement fBudShareStocksList()
{
    return {QStringLiteral("SELECT s.*, m.CodeMoein, m.NameMoein FROM Tbl_Bud_DefineShareStock s LEFT JOIN "
                           "Tbl_Bud_DefineMoein m ON m.Company = s.Company AND m.RecNo = s.RNMoein WHERE "
                           "s.Company = ? ORDER BY s.RecNo"),
            {Session.CompanyCode}};
}

QString fBudShareMoeinsTable()
{
    return QStringLiteral("(SELECT RecNo, Company, CodeMoein, NameMoein FROM Tbl_Bud_DefineMoein) AS T");
}

QString fBudShareMoeinsCondition(int chosen, QVariantList &values)
{
    values << chosen;
    return QStringLiteral(" AND RecNo <> ?");
}

QString fBudShareMoeinTitle(int moein)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT CodeMoein || '  ' || NameMoein FROM Tbl_Bud_DefineMoein "
                                            "WHERE Company = ? AND RecNo = ?"),
                             {Session.CompanyCode, moein});
    return q.next() ? q.value(0).toString() : QString();
}

int fBudSaveShareStock(const BudShareStock &share)
{
    const QVariantList values{share.typeName, share.name, share.count, share.nominalPrice, share.moein};
    if (share.recNo == 0) {
        const int recNo = fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Bud_DefineShareStock"));
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Bud_DefineShareStock (StockTypeName, Name, MainValue, Fee, "
                     "RNMoein, RecNo, Company) VALUES (?, ?, ?::numeric, ?::numeric, nullif(?, 0), ?, ?)"),
                 values + QVariantList{recNo, Session.CompanyCode});
        return recNo;
    }
    pExecSQL(QStringLiteral(
                 "UPDATE Tbl_Bud_DefineShareStock SET StockTypeName = ?, Name = ?, MainValue = "
                 "?::numeric, Fee = ?::numeric, RNMoein = nullif(?, 0) WHERE RecNo = ? AND Company = ?"),
             values + QVariantList{share.recNo, Session.CompanyCode});
    return share.recNo;
}
