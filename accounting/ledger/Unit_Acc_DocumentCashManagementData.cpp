#include "ledger/Unit_Acc_DocumentCashManagementData.h"

#include "data/Session.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

int fAccLoadCashManagement(int document)
{
    QSqlQuery load = fOpenQuery(QStringLiteral("SELECT dbo.SP_Acc_DocumentCashManagement(?, ?, ?)"),
                                {Session.CompanyCode, Session.FiscalYearStart, document});
    return load.next() ? load.value(0).toInt() : 0;
}

SqlStatement fAccCashManagementHead(int voucher)
{
    return {QStringLiteral("SELECT v.DocumentDate, v.DocumentNo, v.AdvertNo, s.NameDocumentSpecies, "
                           "v.DaysNo, v.DocumentState, v.Attach, v.Build, v.Issuant, v.Seconder, v.Tot "
                           "FROM VIEW_Acc_HeadDocumentAccounting v LEFT JOIN "
                           "Tbl_Acc_DefineDocumentSpecies s ON s.Company = v.Company AND s.RecNo = "
                           "v.CodeDocumentSpecies WHERE v.Company = ? AND v.RecNo = ?"),
            {Session.CompanyCode, voucher}};
}

SqlStatement fAccCashManagementLines()
{
    return {
        QStringLiteral(
            "SELECT AutoNumber, Row, Drecno, NameGroup, NameTotal, CodeMoein, NameMoein, CodeFormal, "
            "NameFormal, CodeCostCenter, NameCostCenter, CodeProject, NameProject, Des, Debtor, Creditor, "
            "ValueCash, DebrisCash, CASE WHEN DebrisCash > 0 THEN DebrisCash - ValueCash ELSE 0 END AS "
            "CalcDebris, IndexCash FROM Tbl_Acc_TempDocumentCashManagement WHERE Company = ? AND UserID "
            "= COALESCE((SELECT Main.Fun_SessionUserID(?)), 0) ORDER BY Row, AutoNumber"),
        {Session.CompanyCode, Session.CompanyCode}};
}

void pAccSaveCashManagement(int document, const QStringList &lines, const QStringList &amounts,
                            const QString &read)
{
    // The amounts and the save go together: a refused save leaves the stored split as it was.
    TransactionScope transaction;
    pExecSQL(QStringLiteral("UPDATE Tbl_Acc_TempDocumentCashManagement t SET ValueCash = v.Amount FROM "
                            "unnest(?::integer[], ?::numeric[]) AS v(AutoNumber, Amount) WHERE "
                            "t.AutoNumber = v.AutoNumber"),
             {QString(u'{' + lines.join(u',') + u'}'), QString(u'{' + amounts.join(u',') + u'}')});
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Acc_SaveCashManagement(?, ?, ?::jsonb)"),
               {Session.CompanyCode, document, read});
    transaction.commit();
}

void pAccDeleteCashManagement(int document)
{
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Acc_DeleteCashManagement(?, ?)"),
               {Session.CompanyCode, document});
}
