#include "loanfund/Unit_Loan_DefineLoanData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

namespace {
const QString GroupKeys =
    QStringLiteral("SELECT Id, GroupName FROM Tbl_Loan_GroupLoan WHERE Company = ? ORDER BY GroupCode, Id");
} // namespace

SqlStatement fLoanKinds()
{
    return {QStringLiteral("SELECT k.*, g.GroupName FROM Tbl_Loan_DefineLoan k JOIN Tbl_Loan_GroupLoan g"
                           " ON g.Company = k.Company AND g.Id = k.Id_GroupLoan WHERE k.Company = ?"
                           " ORDER BY k.Code::integer"),
            {Session.CompanyCode}};
}

SqlStatement fLoanGroups()
{
    return {
        QStringLiteral("SELECT g.*, coalesce(p.GroupName, 'سرگروه') AS ParentName FROM Tbl_Loan_GroupLoan g"
                       " LEFT JOIN Tbl_Loan_GroupLoan p ON p.Company = g.Company AND p.Id = g.ParentId"
                       " WHERE g.Company = ? ORDER BY g.GroupCode, g.Id"),
        {Session.CompanyCode}};
}

SqlStatement fLoanTreaties()
{
    return {QStringLiteral(
                "SELECT t.*, k.Name AS LoanName FROM Tbl_Loan_DefineLoanTreaty t JOIN Tbl_Loan_DefineLoan k"
                " ON k.Company = t.Company AND k.Id = t.Id_Loan WHERE t.Company = ? ORDER BY t.Id"),
            {Session.CompanyCode}};
}

SqlStatement fLoanDepositories()
{
    return {QStringLiteral("SELECT * FROM Tbl_Loan_DefineDepositoryCash WHERE Company = ? ORDER BY Id"),
            {Session.CompanyCode}};
}

SqlStatement fLoanGroupKeys()
{
    return {GroupKeys, {Session.CompanyCode}};
}

SqlStatement fLoanParentGroupKeys()
{
    return {QStringLiteral("SELECT 0, 'سرگروه' UNION ALL (") + GroupKeys + u')', {Session.CompanyCode}};
}

SqlStatement fLoanKindKeys()
{
    return {QStringLiteral("SELECT Id, Code || ' - ' || Name FROM Tbl_Loan_DefineLoan"
                           " WHERE Company = ? ORDER BY Code::integer"),
            {Session.CompanyCode}};
}

SqlStatement fLoanTreatyKeys()
{
    return {
        QStringLiteral("SELECT t.Id, k.Code || ' - ' || t.Title || ' (سقف ' || trim_scale(t.MaxLoan) || ')'"
                       " FROM Tbl_Loan_DefineLoanTreaty t JOIN Tbl_Loan_DefineLoan k ON k.Company = t.Company"
                       " AND k.Id = t.Id_Loan WHERE t.Company = ? ORDER BY k.Code::integer, t.Id"),
        {Session.CompanyCode}};
}

SqlStatement fLoanDepositoryKeys()
{
    return {QStringLiteral("SELECT Id, NameDepository FROM Tbl_Loan_DefineDepositoryCash WHERE Company = ?"),
            {Session.CompanyCode}};
}

bool fLoanGroupHasChildren(int group)
{
    return fLoanAnyRow({QStringLiteral("SELECT 1 FROM Tbl_Loan_GroupLoan WHERE Company = ? AND ParentId = ?"),
                        {Session.CompanyCode, group}});
}

bool fLoanGroupHasKinds(const QVariant &group)
{
    return fLoanAnyRow(
        {QStringLiteral("SELECT 1 FROM Tbl_Loan_DefineLoan WHERE Company = ? AND Id_GroupLoan = ?"),
         {Session.CompanyCode, group}});
}

bool fLoanKindCodeTaken(const QString &code, int id)
{
    return fLoanAnyRow({QStringLiteral("SELECT 1 FROM Tbl_Loan_DefineLoan WHERE Company = ?"
                                       " AND ltrim(Code, '0') = ltrim(?, '0') AND Id <> ?"),
                        {Session.CompanyCode, code, id}});
}

LoanContractTerms fLoanContractTerms(int treaty)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT k.Name, trim_scale(t.MaxCredit), trim_scale(t.MaxLoan), trim_scale(t.ProfitRate),"
            " (ARRAY['ماهانه','دو ماهه','سه ماهه','شش ماهه','سالانه','یکجا'])[t.PayMentIndex + 1],"
            " trim_scale(t.DelaySurchargeRate), t.HasProfit FROM Tbl_Loan_DefineLoanTreaty t"
            " JOIN Tbl_Loan_DefineLoan k ON k.Company = t.Company AND k.Id = t.Id_Loan"
            " WHERE t.Company = ? AND t.Id = ?"),
        {Session.CompanyCode, treaty});
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
            q.value(4).toString(), q.value(5).toString(), q.value(6).toBool()};
}

bool fLoanKindOnAccount(int kind)
{
    return fLoanAnyRow(
        {QStringLiteral("SELECT 1 FROM Tbl_Loan_DefineLoan WHERE Company = ? AND Id = ? AND PayIndex = 2"),
         {Session.CompanyCode, kind}});
}

bool fLoanKindInUse(int kind)
{
    return fLoanAnyRow(
        {QStringLiteral("SELECT 1 WHERE dbo.Fun_Loan_RequestsUse(?, ?, NULL)"), {Session.CompanyCode, kind}});
}

bool fLoanDepositoryTitleTaken(const QString &title, int id)
{
    return fLoanAnyRow(
        {QStringLiteral(
             "SELECT 1 FROM Tbl_Loan_DefineDepositoryCash WHERE Company = ? AND Id <> ?"
             " AND regexp_replace(NameDepository, '\\s', '', 'g') = regexp_replace(?, '\\s', '', 'g')"),
         {Session.CompanyCode, id, title}});
}

bool fLoanDepositoryInUse(int depository)
{
    return fLoanAnyRow({QStringLiteral("SELECT 1 WHERE dbo.Fun_Loan_RequestsUse(?, NULL, ?)"),
                        {Session.CompanyCode, depository}});
}

bool fLoanIsSolarDate(const QString &text)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT dbo.Fun_Loan_SolarDate(?)"), {text});
    return q.next() && q.value(0).toBool();
}
