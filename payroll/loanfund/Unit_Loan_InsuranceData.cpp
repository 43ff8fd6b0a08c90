#include "loanfund/Unit_Loan_InsuranceData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

SqlStatement fLoanInsuranceKinds()
{
    return {QStringLiteral("SELECT * FROM Tbl_Loan_DefineInsurance WHERE Company = ? ORDER BY Code, Id"),
            QVariantList{Session.CompanyCode}};
}

SqlStatement fLoanDeclineReasons()
{
    return {QStringLiteral("SELECT * FROM Tbl_Loan_InsuranceDeclineReason WHERE Company = ? ORDER BY Id"),
            QVariantList{Session.CompanyCode}};
}

SqlStatement fLoanInsuranceTreaties()
{
    return {QStringLiteral(
                "SELECT t.*, k.Name, k.InsuranceTypeIndex FROM Tbl_Loan_InsuranceTreaty t"
                " LEFT JOIN Tbl_Loan_DefineInsurance k ON k.Company = t.Company AND k.Id = t.Id_Insurance"
                " WHERE t.Company = ? ORDER BY t.Id"),
            QVariantList{Session.CompanyCode}};
}

SqlStatement fLoanTreatyCovers(int treaty)
{
    return {QStringLiteral(
                "SELECT d.*, row_number() OVER (ORDER BY d.Id) AS Row FROM Tbl_Loan_InsuranceTreatyDetails d"
                " WHERE d.Company = ? AND d.Id_InsuranceTreaty = ? ORDER BY d.Id"),
            {Session.CompanyCode, treaty}};
}

SqlStatement fLoanInsuranceRequests(const QVariantList &filter)
{
    // Settled requests and claims are never filtered out.
    return {
        QStringLiteral(
            "SELECT v.*, v.Amount AS RequestAmount, v.Amount AS ConfirmedAmount, (SELECT count(*) FROM"
            " Tbl_Loan_PaymentInsurance p WHERE p.Company = v.Company AND p.Id_RequestInsurance = v.Id) AS "
            "Payment_Number"
            " FROM View_Loan_RequestInsurance v WHERE Company = ?"
            " AND (?::integer[] IS NULL OR RequestStatus_Index = %1 OR RequestStatus_Index = ANY "
            "(?::integer[]))"
            " AND (?::integer[] IS NULL OR RequestInsertMethod_Index = ANY (?::integer[]))"
            " AND (?::integer[] IS NULL OR RequestType_Index = %2 OR RequestType_Index = ANY (?::integer[]))"
            " AND (?::integer IS NULL OR RecNoPersona = ?::integer) ORDER BY Id")
            .arg(int(InsuranceRequestStatus::Settled))
            .arg(int(InsuranceRequestType::Claim)),
        filter};
}

SqlStatement fLoanInsurancePayments(int request)
{
    return {
        QStringLiteral(
            "SELECT p.*, row_number() OVER (ORDER BY p.Usance_Date, p.Id) AS Row,"
            " p.Amount + p.TaxAndTollAmount AS TotAmount, p.Amount + p.TaxAndTollAmount AS InfoAmount,"
            " p.TaxAndTollAmount AS ProfitAmount, 0 AS PayDelaySurchargeAmount,"
            " CASE WHEN p.Status_Index = 2 THEN p.Amount + p.TaxAndTollAmount ELSE 0 END AS TotPayAmount,"
            " (ARRAY['تسویه نشده','تمدید شده','تسویه شده'])[p.Status_Index + 1] AS Status,"
            // Each instalment carries its request, as the booklet prints them.
            " r.RequestNo, r.PersonelCode, r.NameFormal, NULL::varchar AS NameRelatives, r.Name AS LoanName,"
            " r.Amount AS ConfirmedAmount, r.StartDate AS ConfirmDate,"
            " count(*) OVER () AS Payment_Number"
            " FROM Tbl_Loan_PaymentInsurance p JOIN View_Loan_RequestInsurance r ON r.Company = p.Company"
            " AND r.Id = p.Id_RequestInsurance WHERE p.Company = ? AND p.Id_RequestInsurance = ?"
            " ORDER BY p.Usance_Date, p.Id"),
        {Session.CompanyCode, request}};
}

SqlStatement fLoanCoveredPersons(int request)
{
    return {QStringLiteral(
                "SELECT d.*, row_number() OVER (ORDER BY d.Id) AS Row, r.Name, r.Family,"
                " (ARRAY['پدر','مادر','همسر','فرزند پسر','فرزند دختر','برادر','خواهر','سایر'])"
                "[r.Index_Relation + 1] AS Relation FROM Tbl_Loan_RequestInsuranceDetails d"
                " LEFT JOIN Tbl_Loan_PersonnelRelatives r ON r.Company = d.Company AND r.Id ="
                " d.Id_PersonnelRelatives WHERE d.Company = ? AND d.Id_RequestInsurance = ? ORDER BY d.Id"),
            {Session.CompanyCode, request}};
}

SqlStatement fLoanInsuranceKindKeys()
{
    return {QStringLiteral("SELECT Id, coalesce(Code || ' - ', '') || Name FROM Tbl_Loan_DefineInsurance"
                           " WHERE Company = ? ORDER BY Code, Id"),
            QVariantList{Session.CompanyCode}};
}

SqlStatement fLoanInsuranceTreatyKeys()
{
    return {QStringLiteral(
                "SELECT t.Id, k.Name || ' - ' || coalesce(t.Title, '') || ' (' || coalesce(t.ExecuteDate, '')"
                " || ')' FROM Tbl_Loan_InsuranceTreaty t JOIN Tbl_Loan_DefineInsurance k ON k.Company ="
                " t.Company AND k.Id = t.Id_Insurance WHERE t.Company = ? ORDER BY k.Code, t.Id"),
            QVariantList{Session.CompanyCode}};
}

SqlStatement fLoanTreatyCoverKeys(int treaty)
{
    // Each row with its ceiling and conditions, as «شرح انواع هزینه» lists them.
    return {QStringLiteral("SELECT Id, concat_ws(' - ', coalesce(Title, ''), 'سقف پوشش: ' ||"
                           " to_char(CoveringLimitAmount, 'FM999,999,999,999,990'),"
                           " 'شرایط  و توضیحات: ' || nullif(btrim(Des), ''))"
                           " FROM Tbl_Loan_InsuranceTreatyDetails"
                           " WHERE Company = ? AND Id_InsuranceTreaty = ? ORDER BY Id"),
            {Session.CompanyCode, treaty}};
}

SqlStatement fLoanDeclineReasonKeys()
{
    return {
        QStringLiteral("SELECT Id, Title FROM Tbl_Loan_InsuranceDeclineReason WHERE Company = ? ORDER BY Id"),
        QVariantList{Session.CompanyCode}};
}

SqlStatement fLoanMemberRelativeKeys(int persona)
{
    return {
        QStringLiteral("SELECT r.Id, r.Name || ' ' || r.Family FROM Tbl_Loan_PersonnelRelatives r"
                       " JOIN Tbl_Loan_DefinePersonnel m ON m.Company = r.Company AND m.Id = r.Id_Personnel"
                       " WHERE r.Company = ? AND m.RecNoPersona = ? ORDER BY r.Id"),
        {Session.CompanyCode, persona}};
}

bool fLoanInsuranceCodeTaken(const QString &code, int id)
{
    return fLoanAnyRow(
        {QStringLiteral("SELECT 1 FROM Tbl_Loan_DefineInsurance WHERE Company = ? AND Code = ? AND Id <> ?"),
         {Session.CompanyCode, code, id}});
}

int fLoanInsuranceTypeOf(int kind)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT InsuranceTypeIndex FROM Tbl_Loan_DefineInsurance WHERE Company = ? AND Id = ?"),
        {Session.CompanyCode, kind});
    return q.next() ? q.value(0).toInt() : 0;
}

std::optional<LoanTreatyTerms> fLoanTreatyTerms(int treaty)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Id_Insurance, ExecuteDate, ExpireDate FROM Tbl_Loan_InsuranceTreaty"
                                  " WHERE Company = ? AND Id = ?"),
                   {Session.CompanyCode, treaty});
    if (!q.next()) return std::nullopt;
    return LoanTreatyTerms{q.value(0), q.value(1).toString(), q.value(2).toString()};
}

QString fLoanInsurancePremium(int treaty, const QString &units, int fireCover)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT trim_scale(CASE WHEN k.InsuranceTypeIndex = %1 THEN round(?::integer *"
            " coalesce((ARRAY[t.Homes_TotalAmount, t.Homes_Amount, t.Homes_FurnitureAmount])[? + 1], 0))"
            " ELSE coalesce(t.BelowAgeAmount, 0) END) FROM Tbl_Loan_InsuranceTreaty t"
            " JOIN Tbl_Loan_DefineInsurance k ON k.Company = t.Company AND k.Id = t.Id_Insurance"
            " WHERE t.Company = ? AND t.Id = ?")
            .arg(int(InsuranceTypeIndex::Homes)),
        {units.isEmpty() ? 1 : units.toInt(), qMax(0, fireCover), Session.CompanyCode, treaty});
    return q.next() && !q.value(0).isNull() ? q.value(0).toString() : QString();
}

QString fLoanNextInsuranceRequestNo()
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT coalesce(max(RequestNo::numeric), 0) + 1 FROM"
                                            " Tbl_Loan_RequestInsurance WHERE Company = ?"),
                             QVariantList{Session.CompanyCode});
    return q.next() ? q.value(0).toString() : QString();
}

bool fLoanInsurancePaidOut(int request)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT 1 FROM Tbl_Loan_PaymentInsurance WHERE Company = ?"
                                            " AND Id_RequestInsurance = ? AND Status_Index = %1")
                                 .arg(int(InsurancePaymentStatus::Settled)),
                             {Session.CompanyCode, request});
    return q.next();
}

QString fLoanRunInsuranceOperation(int request, const QVariant &row, const QString &operation,
                                   const QString &date)
{
    TransactionScope transaction;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT Error FROM dbo.SP_Loan_RequestInsurance_CalculateAndSave(?, ?, ?, ?, ?)"),
        {Session.CompanyCode, request, row, operation, date});
    const QString error = q.next() ? q.value(0).toString() : QStringLiteral("خطایی رخ داده است!");
    q.finish();
    if (error.isEmpty()) transaction.commit();
    return error;
}
