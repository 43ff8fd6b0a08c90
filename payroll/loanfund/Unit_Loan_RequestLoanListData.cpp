#include "loanfund/Unit_Loan_RequestLoanListData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

SqlStatement fLoanRequests(const QVariantList &filter)
{
    return {QStringLiteral("SELECT * FROM View_Loan_RequestLoan WHERE Company = ?"
                           " AND (?::integer[] IS NULL OR RequestStatus_Index = ANY (?::integer[]))"
                           " AND (?::integer[] IS NULL OR RequestInsertMethod_Index = ANY (?::integer[]))"
                           " AND (?::integer IS NULL OR RecNoPersona = ?::integer) ORDER BY Id"),
            filter};
}

SqlStatement fLoanRequestPayments(int request)
{
    return {
        QStringLiteral(
            "SELECT p.*, row_number() OVER (ORDER BY p.Usance_Date, p.Id) AS Row,"
            " coalesce(p.PayAmount, 0) + coalesce(p.PayProfitAmount, 0) AS TotPayAmount,"
            " (ARRAY['تسویه نشده','تمدید شده','تسویه شده','تسویه زودتر از سررسید'])[p.Status_Index + 1]"
            " AS Status, coalesce(p.Tax, 0) + coalesce(p.Toll, 0) AS TaxAndToll, v.RequestNo, v.PersonelCode,"
            " v.NameFormal, v.NameRelatives, v.Code AS LoanCode, v.Name AS LoanName, v.RequestDate,"
            " v.ConfirmedAmount, v.ConfirmDate, v.Payment_Number FROM Tbl_Loan_PaymentLoan p"
            " JOIN View_Loan_RequestLoan v ON v.Company = p.Company AND v.Id = p.Id_RequestLoan"
            " WHERE p.Company = ? AND p.Id_RequestLoan = ?"
            " ORDER BY p.Usance_Date, p.Id"),
        {Session.CompanyCode, request}};
}

SqlStatement fLoanRequestGuarantees(int request)
{
    return {QStringLiteral(
                "SELECT g.*, row_number() OVER (ORDER BY g.Id) AS Row,"
                " (ARRAY['فیش حقوقی','چک تضمینی','سفته تضمینی','سند املاک'])[g.GuarantorType_Index + 1]"
                " AS GuarantorType, b.NameBank FROM Tbl_Loan_RequestLoanDetails g"
                " LEFT JOIN Tbl_Acc_DefineBank b ON b.Company = g.Company AND b.RecNo = g.Guarantor_RecNoBank"
                " WHERE g.Company = ? AND g.Id_RequestLoan = ? ORDER BY g.Id"),
            {Session.CompanyCode, request}};
}

SqlStatement fLoanCircuit(const QList<int> &requests)
{
    return {QStringLiteral("SELECT * FROM dbo.SP_Loan_Circuit(?, ?::integer[])"),
            {Session.CompanyCode, requests.isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                                     : QVariant(fSqlIntArray(requests))}};
}

SqlStatement fLoanDueInstalments(const QString &from, const QString &to)
{
    return {
        QStringLiteral(
            "SELECT r.Id, m.PersonelCode,"
            " CASE WHEN coalesce(btrim(rel.NationalCode), '') = '' THEN m.NationalCode ELSE "
            "rel.NationalCode END"
            " AS NationalCode, coalesce(a.NamePersona, '') || ' ' || coalesce(a.FamilyPersona, '') AS "
            "NameFormal,"
            " k.Code, k.Name, p.Usance_Date, p.Amount + coalesce(p.ProfitAmount, 0) AS TotAmount, r.Des"
            " FROM Tbl_Loan_PaymentLoan p"
            " JOIN Tbl_Loan_RequestLoan r ON r.Company = p.Company AND r.Id = p.Id_RequestLoan"
            " JOIN Tbl_Loan_DefinePersonnel m ON m.Company = r.Company AND m.RecNoPersona = r.RecNoPersona"
            " LEFT JOIN Tbl_Acc_DefinePersona a ON a.Company = m.Company AND a.RecNo = m.RecNoPersona"
            " JOIN Tbl_Loan_DefineLoan k ON k.Company = r.Company AND k.Id = r.Id_Loan"
            " LEFT JOIN Tbl_Loan_PersonnelRelatives rel ON rel.Company = r.Company"
            " AND rel.Id = r.Id_PersonnelRelatives"
            " WHERE p.Company = ? AND coalesce(p.Status_Index, 0) IN (%1, %2) AND p.Usance_Date BETWEEN ? "
            "AND ?"
            " ORDER BY p.Usance_Date, r.Id")
            .arg(int(LoanPaymentStatus::Open))
            .arg(int(LoanPaymentStatus::Extended)),
        {Session.CompanyCode, from, to}};
}

SqlStatement fLoanRelativeKeys()
{
    return {QStringLiteral(
                "SELECT r.Id, r.Name || ' ' || r.Family || ' / ' || m.PersonelCode FROM"
                " Tbl_Loan_PersonnelRelatives r JOIN Tbl_Loan_DefinePersonnel m ON m.Company = r.Company"
                " AND m.Id = r.Id_Personnel WHERE r.Company = ? ORDER BY m.PersonelCode, r.Id"),
            QVariantList{Session.CompanyCode}};
}

SqlStatement fLoanPersonaKeys()
{
    return {QStringLiteral("SELECT RecNo, CodePersona || ' - ' || coalesce(NamePersona, '') || ' ' ||"
                           " coalesce(FamilyPersona, '') FROM Tbl_Acc_DefinePersona WHERE Company = ?"
                           " ORDER BY CodePersona"),
            QVariantList{Session.CompanyCode}};
}

SqlStatement fLoanBankKeys()
{
    return {
        QStringLiteral("SELECT RecNo, NameBank FROM Tbl_Acc_DefineBank WHERE Company = ? ORDER BY NameBank"),
        QVariantList{Session.CompanyCode}};
}

QString fLoanNextRequestNo()
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT coalesce(max(RequestNo), 0) + 1 FROM Tbl_Loan_RequestLoan WHERE Company = ?"),
        QVariantList{Session.CompanyCode});
    return q.next() ? q.value(0).toString() : QString();
}

bool fLoanOverlappingRequest(const QVariant &persona, int request, const QString &date)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM Tbl_Loan_RequestLoan r WHERE r.Company = ?"
                       " AND r.RecNoPersona = ? AND r.Id <> ? AND r.RequestStatus_Index <> %1"
                       " AND EXISTS (SELECT 1 FROM Tbl_Loan_PaymentLoan p WHERE p.Company = r.Company"
                       " AND p.Id_RequestLoan = r.Id) AND (r.RequestDate >= ? OR EXISTS (SELECT 1"
                       " FROM Tbl_Loan_PaymentLoan p WHERE p.Company = r.Company AND p.Id_RequestLoan"
                       " = r.Id AND p.Usance_Date >= ?)))")
            .arg(int(LoanRequestStatus::Declined)),
        {Session.CompanyCode, persona, request, date, date});
    return q.next() && q.value(0).toBool();
}

int fLoanPaymentDueOn(int request, const QString &date)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Id FROM Tbl_Loan_PaymentLoan WHERE Company = ? AND"
                                            " Id_RequestLoan = ? AND Usance_Date = ? ORDER BY Id LIMIT 1"),
                             {Session.CompanyCode, request, date});
    return q.next() ? q.value(0).toInt() : 0;
}

QString fLoanRunRequestOperation(const LoanOperationCall &call)
{
    TransactionScope transaction;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Error FROM dbo.SP_Loan_RequestLoan_CalculateAndSave(?, ?, ?, ?, ?,"
                                  " ?::numeric, ?, ?)"),
                   {Session.CompanyCode, call.request, call.payment, call.operation, call.date,
                    call.amount.isEmpty() ? QStringLiteral("0") : call.amount, call.count, call.firstDate});
    const QString error = q.next() ? q.value(0).toString() : QStringLiteral("خطایی رخ داده است");
    q.finish();
    if (error.isEmpty()) transaction.commit();
    return error;
}
