#include "vouchers/Unit_Acc_DocumentRowsData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

void pAccDropEmptyStagedLine()
{
    pExecSQL(
        QStringLiteral("DELETE FROM Tbl_Acc_AccountingDocumentIssueTemp WHERE Company = ? AND UserID = ? AND "
                       "CodeMoein IS NULL AND RNMoein IS NULL AND coalesce(Debtor, 0) = 0 AND "
                       "coalesce(Creditor, 0) = 0 AND coalesce(Des, '') = ''"),
        {Session.CompanyCode, Session.UserCode});
}

void pAccStageLinesAsNew()
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Acc_AccountingDocumentIssueTemp SET DRecNo = 0, SaveRecord = 1 WHERE "
                            "Company = ? AND UserID = ?"),
             {Session.CompanyCode, Session.UserCode});
}
