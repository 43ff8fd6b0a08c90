#include "master/Unit_Sal_DefineSupplierData.h"

#include "data/Session.h"
#include "data/Unit_Transactions.h"

SqlStatement fSalSupplierRows()
{
    return {QStringLiteral("SELECT s.RecNo, s.Company, s.RNPersona, s.RNCompany, l.CodeFormal, l.NameFormal"
                           " FROM Sal.Tbl_DefineSupplier s LEFT JOIN View_Acc_ListFormal l ON l.Company = s.Company"
                           "  AND l.RecNo = coalesce(s.RNPersona, s.RNCompany)"
                           " AND l.StateFormal = CASE WHEN s.RNPersona IS NULL THEN 3 ELSE 2 END"
                           " WHERE s.Company = ? ORDER BY l.CodeFormal, s.RecNo"),
            {Session.CompanyCode}};
}

QString fSalSupplierCandidates()
{
    return QStringLiteral("(SELECT l.RecNo, l.Company, l.CodeFormal, l.NameFormal, l.StateFormal"
                          " FROM View_Acc_ListFormal l WHERE l.StateFormal IN (2, 3) AND NOT EXISTS"
                          " (SELECT 1 FROM Sal.Tbl_DefineSupplier s WHERE s.Company = l.Company"
                          " AND coalesce(s.RNPersona, s.RNCompany) = l.RecNo)) AS Tbl");
}

QStringList fSalAddSuppliers(const QList<QPair<int, int>> &accounts)
{
    QStringList refused;
    TransactionScope work;
    for (const auto &[recNo, state] : accounts) {
        const bool person = state == 2;
        if (!fExecSQL(QStringLiteral("INSERT INTO Sal.Tbl_DefineSupplier (Company, RNPersona, RNCompany)"
                                     " VALUES (?, ?, ?)"),
                      {Session.CompanyCode, person ? QVariant(recNo) : QVariant(QMetaType(QMetaType::Int)),
                       person ? QVariant(QMetaType(QMetaType::Int)) : QVariant(recNo)}))
            refused << fSqlValue(QStringLiteral("SELECT CodeFormal || ' ' || NameFormal FROM View_Acc_ListFormal"
                                                " WHERE Company = ? AND RecNo = ?"),
                                 {Session.CompanyCode, recNo}) +
                           QStringLiteral(": ") +
                           fLastSqlError().section(u'\n', 0, 0).section(QStringLiteral("ERROR:"), -1).trimmed();
    }
    if (refused.isEmpty()) work.commit();
    return refused;
}

void pSalDeleteSupplier(const QVariant &recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Sal.Tbl_DefineSupplier WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, recNo});
}
