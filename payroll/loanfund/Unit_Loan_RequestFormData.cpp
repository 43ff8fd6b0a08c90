#include "loanfund/Unit_Loan_RequestFormData.h"

#include "data/Session.h"

#include <QSqlQuery>

SqlStatement fLoanApplicantKeys()
{
    return {
        QStringLiteral("SELECT RecNoPersona, PersonelCode || ' - ' || PersonelName FROM View_Loan_Personnel"
                       " WHERE Company = ? ORDER BY PersonelCode"),
        {Session.CompanyCode}};
}

SqlStatement fLoanRequestMembers(const QString &requestTable, int active, int requests)
{
    return {
        QStringLiteral("SELECT v.* FROM View_Loan_Personnel v WHERE v.Company = ?"
                       " AND (? = 2 OR (v.IsActive = 1 AND v.Id_PersonnelEmployment IS NOT NULL) = (? = 0))"
                       " AND (? = 2 OR EXISTS (SELECT 1 FROM %1 r WHERE r.Company = v.Company"
                       " AND r.RecNoPersona = v.RecNoPersona) = (? = 0)) ORDER BY v.Id")
            .arg(requestTable),
        {Session.CompanyCode, active, active, requests, requests}};
}

LoanMemberEmployment fLoanMemberEmployment(int persona)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Id_PersonnelEmployment, IsActive, WorkEnd FROM View_Loan_Personnel"
                                  " WHERE Company = ? AND RecNoPersona = ?"),
                   {Session.CompanyCode, persona});
    LoanMemberEmployment member;
    if (!q.next() || q.value(0).isNull()) return member;
    member.employed = true;
    member.active = q.value(1).toInt() == 1;
    member.workEnd = q.value(2).toString();
    return member;
}
