#include "vouchers/Unit_Acc_StartAndEndDocumentData.h"

#include "data/Session.h"

KeyNames fAccYearEndBranches()
{
    return fKeyNames(
        QStringLiteral("SELECT RecNo, NameArm FROM Tbl_Main_DefineArm WHERE Company = ? ORDER BY RecNo"),
        {Session.CompanyCode});
}

bool fAccClosingProblems(const QString &checkFunction, int branch)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM %1(?, ?, ?, ?)").arg(checkFunction),
                        {Session.CompanyCode, Session.UserCode, Session.FiscalYearStart, branch});
}

SqlStatement fAccClosingProblemRows(const QString &checkFunction, int branch)
{
    return {QStringLiteral("SELECT * FROM %1(?, ?, ?, ?)").arg(checkFunction),
            {Session.CompanyCode, Session.UserCode, Session.FiscalYearStart, branch}};
}

bool fAccOpeningExists(const QString &headTable, int branch)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM %1 WHERE Company = ? AND FiscalYear = ? AND SystemDocument = 3 "
                       "AND coalesce(RNArm, 0) = ?")
            .arg(headTable),
        {Session.CompanyCode, Session.FiscalYearStart, branch});
}

QString fAccPreviousFiscalYear()
{
    return fSqlValue(QStringLiteral("SELECT StartFiscalYear FROM Tbl_Main_DefineFiscalYear WHERE "
                                    "Company = ? AND StartFiscalYear < ? ORDER BY StartFiscalYear "
                                    "DESC LIMIT 1"),
                     {Session.CompanyCode, Session.FiscalYearStart});
}

SqlStatement fAccYearEndIssue(const QString &issueFunction, const QString &previousYear, int branch, bool end,
                              const QString &date, bool replace)
{
    return {QStringLiteral("SELECT Tag, Result FROM %1(?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(issueFunction),
            {Session.CompanyCode, Session.UserCode, previousYear, Session.FiscalYearStart, branch,
             end ? QStringLiteral("End") : QStringLiteral("Start"), date, Session.AccLenGroup, replace}};
}
