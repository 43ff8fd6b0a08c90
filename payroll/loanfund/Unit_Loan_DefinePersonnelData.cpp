#include "loanfund/Unit_Loan_DefinePersonnelData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "definitions/Unit_Main_Geography.h"

#include <QSqlQuery>

namespace {
} // namespace

SqlStatement fLoanMembers(int shown, bool withEmployment, bool withRelatives)
{
    return {
        QStringLiteral(
            "SELECT v.* FROM View_Loan_Personnel v WHERE v.Company = ? AND (? = 2 OR v.IsActive = 1 - ?)"
            " AND (? = 0 OR EXISTS (SELECT 1 FROM Tbl_Loan_PersonnelEmploymentHistory e"
            " WHERE e.Company = v.Company AND e.Id_Personnel = v.Id))"
            " AND (? = 0 OR EXISTS (SELECT 1 FROM Tbl_Loan_PersonnelRelatives r WHERE r.Company = v.Company"
            " AND r.Id_Personnel = v.Id)) ORDER BY v.PersonelCode"),
        {Session.CompanyCode, shown, shown, int(withEmployment), int(withRelatives)}};
}

SqlStatement fLoanRelatives(int member)
{
    return {QStringLiteral(
                "SELECT r.*, (ARRAY['پدر','مادر','همسر','فرزند پسر','فرزند دختر','برادر','خواهر','سایر'])"
                "[r.Index_Relation + 1] AS Relation FROM Tbl_Loan_PersonnelRelatives r"
                " WHERE r.Company = ? AND r.Id_Personnel = ? ORDER BY r.Id"),
            {Session.CompanyCode, member}};
}

SqlStatement fLoanEmploymentRecords(int member)
{
    return {
        QStringLiteral("SELECT e.*, CASE WHEN e.IsActive = 1 THEN 'فعال' ELSE 'غیر فعال' END AS ActiveTitle"
                       " FROM View_Loan_PersonnelEmploymentHistory e WHERE e.Company = ?"
                       " AND e.Id_Personnel = ? ORDER BY e.StartDate"),
        {Session.CompanyCode, member}};
}

SqlStatement fLoanNoKeys()
{
    return {QStringLiteral("SELECT 0, ''"), {}};
}

SqlStatement fLoanPlaceKeys()
{
    return {QStringLiteral("SELECT Parent, Name FROM Tbl_Main_Geography WHERE Company = ? AND Parent IS NOT "
                           "NULL ORDER BY Name"),
            {Session.CompanyCode}};
}

SqlStatement fLoanCountryKeys()
{
    return {fCountriesSql(), {Session.CompanyCode}};
}

SqlStatement fLoanPersonKeys()
{
    return {
        QStringLiteral("SELECT RecNo, btrim(coalesce(NamePersona, '') || ' ' || coalesce(FamilyPersona, ''))"
                       " || ' (' || coalesce(CodePersona, '') || ')' FROM Tbl_Acc_DefinePersona"
                       " WHERE Company = ? ORDER BY CodePersona"),
        {Session.CompanyCode}};
}

SqlStatement fLoanEmployeeTypeKeys()
{
    return {
        QStringLiteral("SELECT EmployeeCode, EmployeeName FROM Tbl_Fee_DefineEmployeeType WHERE Company = ?"
                       " ORDER BY EmployeeCode"),
        {Session.CompanyCode}};
}

SqlStatement fLoanCostCenterKeys()
{
    return {QStringLiteral("SELECT RecNo, NameCostCenter FROM Tbl_Acc_DefineCostCenter WHERE Company = ?"
                           " ORDER BY CodeCostCenter"),
            {Session.CompanyCode}};
}

SqlStatement fLoanUnitKeys()
{
    return {QStringLiteral("SELECT Parent, Name FROM Tbl_Loan_Organization WHERE Company = ? AND Flag = 0"
                           " ORDER BY Router"),
            {Session.CompanyCode}};
}

SqlStatement fLoanPostKeys(int unit)
{
    return {QStringLiteral("SELECT Parent, Name FROM Tbl_Loan_Organization WHERE Company = ? AND Flag = 1"
                           " AND strpos(Router, '{' || ? || '}') > 0 ORDER BY Router"),
            {Session.CompanyCode, unit}};
}

SqlStatement fLoanBankAccountKeys()
{
    return {QStringLiteral("SELECT RecNo, CodeFormal || ' - ' || coalesce(NameFormal, '') FROM"
                           " View_Acc_ListFormal WHERE Company = ? AND StateFormal = 7 ORDER BY CodeFormal"),
            {Session.CompanyCode}};
}

QString fLoanNextMemberCode()
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT coalesce(max(PersonelCode::numeric), 0) + 1 FROM"
                                            " Tbl_Loan_DefinePersonnel WHERE Company = ?"),
                             {Session.CompanyCode});
    return q.next() ? q.value(0).toString() : QString();
}

bool fLoanPersonIsMember(int person, int id)
{
    return fLoanAnyRow(
        {QStringLiteral("SELECT 1 FROM Tbl_Loan_DefinePersonnel WHERE Company = ? AND RecNoPersona = ?"
                        " AND Id <> ?"),
         {Session.CompanyCode, person, id}});
}

bool fLoanPersonInactive(int person)
{
    return fLoanAnyRow(
        {QStringLiteral("SELECT 1 FROM Tbl_Acc_DefinePersona WHERE Company = ? AND RecNo = ? AND Active = 0"),
         {Session.CompanyCode, person}});
}

bool fLoanMemberCodeTaken(const QString &code, int id)
{
    return fLoanAnyRow({QStringLiteral("SELECT 1 FROM Tbl_Loan_DefinePersonnel WHERE Company = ?"
                                       " AND ltrim(PersonelCode, '0') = ltrim(?, '0') AND Id <> ?"),
                        {Session.CompanyCode, code, id}});
}

bool fLoanIsPlace(int key)
{
    return fLoanAnyRow({QStringLiteral("SELECT 1 FROM Tbl_Main_Geography WHERE Company = ? AND Parent = ?"),
                        {Session.CompanyCode, key}});
}

LoanMemberImages fLoanMemberImages(int member)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT Picture, Sign FROM Tbl_Loan_DefinePersonnel WHERE Company = ? AND Id = ?"),
        {Session.CompanyCode, member});
    if (!q.next()) return {};
    return {q.value(0).toByteArray(), q.value(1).toByteArray()};
}

std::optional<LoanPersonNames> fLoanPersonNames(const QVariant &person)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT NamePersona, FamilyPersona FROM Tbl_Acc_DefinePersona"
                                            " WHERE Company = ? AND RecNo = ?"),
                             {Session.CompanyCode, person});
    if (!q.next()) return std::nullopt;
    return LoanPersonNames{q.value(0).toString(), q.value(1).toString()};
}
