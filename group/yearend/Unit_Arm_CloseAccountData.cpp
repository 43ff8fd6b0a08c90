#include "yearend/Unit_Arm_CloseAccountData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

namespace {
QVariantList fScopeValues(const ArmCloseScope &s)
{
    return {Session.CompanyCode, Session.FiscalYearStart, s.start, s.end, s.branch, s.typeAcc1, s.typeAcc2,
            s.typeAcc3};
}
} // namespace

QList<CloseBalanceRow> fArmCloseBalances(const ArmCloseScope &scope)
{
    QList<CloseBalanceRow> rows;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT CodeMoein, RNMoein, CodeFormal, CodeCostCenter, CodeProject "
                                  "FROM dbo.Fun_Arm_CloseBalances(?, ?, ?, ?, ?, ARRAY[?, ?, "
                                  "?]::integer[])"),
                   fScopeValues(scope));
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1), q.value(2).toString(), q.value(3).toString(),
                     q.value(4).toString()});
    return rows;
}

bool fArmCloseHasNotes(const ArmCloseScope &scope)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 WHERE dbo.Fun_Arm_CloseHasNotes(?, ?, ?, ?, ?, ARRAY[?, ?, ?]::integer[])"),
        fScopeValues(scope));
}

int fArmNewCloseStep(int indexType)
{
    const int recNo = fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Arm_CloseAccount"));
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Arm_CloseAccount (RecNo, Company, UserID, IndexType, FiscalYear) "
                       "VALUES (?, ?, ?, ?, ?)"),
        {recNo, Session.CompanyCode, Session.UserCode, indexType, Session.FiscalYearStart});
    return recNo;
}

void pArmDeleteCloseVoucher(int voucher)
{
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Arm_DeleteDocument(?, ?, ?)"),
               {Session.CompanyCode, Session.CompanyCode, voucher});
}
