#include "loanfund/Unit_Loan_DocumentData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

SqlStatement fLoanPostingRows(LoanPostingKind kind, bool issued, const QString &from, const QString &to)
{
    // The reference column of the kind: a request's, an instalment's through payroll, or at the bank. Not
    // issued is what no voucher holds (an instalment under either kind); issued, what this kind posted.
    const bool requests = kind == LoanPostingKind::PaidRequests;
    const QString advert = requests                                      ? QStringLiteral("r.AdvertNo")
                           : kind == LoanPostingKind::PayrollInstalments ? QStringLiteral("p.AdvertNo")
                                                                         : QStringLiteral("p.AdvertNo1");
    const QString held = issued     ? advert + QStringLiteral(" IS NOT NULL")
                         : requests ? QStringLiteral("r.AdvertNo IS NULL")
                                    : QStringLiteral("p.AdvertNo IS NULL AND p.AdvertNo1 IS NULL");
    const QString source =
        requests ? QStringLiteral("LEFT JOIN Tbl_Loan_PaymentLoan p ON false WHERE r.Company = ?"
                                  " AND r.RequestStatus_Index >= 3 AND r.ConfirmDate BETWEEN ? AND ?")
                 : QStringLiteral(
                       "JOIN Tbl_Loan_PaymentLoan p ON p.Company = r.Company AND p.Id_RequestLoan = r.Id"
                       " WHERE r.Company = ? AND p.Status_Index >= 2 AND p.Usance_Date BETWEEN ? AND ?");
    const QString status =
        requests ? QStringLiteral("(ARRAY['در دست بررسی','تایید شده','باطل شده','پرداخت شده','تسویه شده'])"
                                  "[r.RequestStatus_Index + 1]")
                 : QStringLiteral("(ARRAY['تسویه نشده','تمدید شده','تسویه شده','تسویه زودتر از سررسید'])"
                                  "[p.Status_Index + 1]");
    return {
        QStringLiteral(
            "SELECT r.Id, %1 AS DId, m.PersonelCode, m.PersonelName AS PersonName, m.NationalCode,"
            " btrim(coalesce(rl.Name, '') || ' ' || coalesce(rl.Family, '')) AS RPersonName,"
            " rl.NationalCode AS RNationalCode, k.Code AS CodeLoan, k.Name AS NameLoan, p.Usance_Date, "
            "p.Amount,"
            " p.ProfitAmount, p.Tax, p.Toll, p.PayDelaySurchargeAmount, p.Pay_Date, r.ConfirmedAmount,"
            " r.ConfirmDate, %2 AS Status, ui.UserName AS Issuant, uu.UserName AS Seconder,"
            " coalesce(%3, 0) AS AdvertNo"
            " FROM Tbl_Loan_RequestLoan r JOIN View_Loan_Personnel m ON m.Company = r.Company"
            " AND m.RecNoPersona = r.RecNoPersona JOIN Tbl_Loan_DefineLoan k ON k.Company = r.Company"
            " AND k.Id = r.Id_Loan LEFT JOIN Tbl_Loan_PersonnelRelatives rl ON rl.Company = r.Company"
            " AND rl.Id = r.Id_PersonnelRelatives LEFT JOIN Tbl_Main_DefineUser ui ON ui.Company = r.Company"
            " AND ui.UserID = r.InsertUserId LEFT JOIN Tbl_Main_DefineUser uu ON uu.Company = r.Company"
            " AND uu.UserID = r.UpdateUserId %4 AND %5 ORDER BY r.Id, p.Usance_Date")
            .arg(requests ? QStringLiteral("0") : QStringLiteral("p.Id"), status, advert, source, held),
        {Session.CompanyCode, from, to}};
}

QSqlQuery fLoanBuildPosting(LoanPostingKind kind, const QString &from, const QString &to,
                            const QList<int> &ids)
{
    return fOpenQuery(
        QStringLiteral(
            "SELECT SumDebtor, SumCreditor FROM dbo.SP_Loan_BuildPosting(?, ?, ?, ?, ?::integer[])"),
        {Session.CompanyCode, int(kind), from, to,
         ids.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(fSqlIntArray(ids))});
}

const QStringList &fLoanFixMoeinAccounts()
{
    static const QStringList accounts{
        QStringLiteral("RNMoein_Amount"),          QStringLiteral("RNMoein_ProfitAmount"),
        QStringLiteral("RNMoein_TotalAmount"),     QStringLiteral("RNMoein_PayAmount"),
        QStringLiteral("RNMoein_PayProfitAmount"), QStringLiteral("RNMoein_PayDelay"),
        QStringLiteral("RNMoein_PayTotalAmount")};
    return accounts;
}

SqlStatement fLoanFixMoeins()
{
    QString names;
    for (const QString &account : fLoanFixMoeinAccounts())
        names += QStringLiteral(", (SELECT m.CodeMoein || ' - ' || m.NameMoein FROM Tbl_Acc_DefineMoein m"
                                " WHERE m.Company = f.Company AND m.RecNo = f.%1) AS Name_%1")
                     .arg(account);
    return {QStringLiteral(
                "SELECT f.*, g.GroupName%1 FROM Tbl_Loan_FixMoein f LEFT JOIN Tbl_Loan_GroupLoan g"
                " ON g.Company = f.Company AND g.Id = f.Id_GroupLoan WHERE f.Company = ? ORDER BY f.Id")
                .arg(names),
            {Session.CompanyCode}};
}

SqlStatement fLoanMoeinKeys()
{
    return {QStringLiteral("SELECT RecNo, CodeMoein || ' - ' || NameMoein FROM Tbl_Acc_DefineMoein"
                           " WHERE Company = ? AND Active = 1 ORDER BY CodeMoein"),
            {Session.CompanyCode}};
}

SqlStatement fLoanUsers()
{
    return {
        QStringLiteral("SELECT UserID, UserName FROM Tbl_Main_DefineUser WHERE Company = ? ORDER BY UserID"),
        {Session.CompanyCode}};
}

SqlStatement fLoanUserGrants(const QVariant &user)
{
    return {QStringLiteral("SELECT g.RNCostCenter, c.CodeCostCenter, c.NameCostCenter, c.NameCostCenterEN"
                           " FROM Tbl_Fee_LoanUserGrant g JOIN Tbl_Acc_DefineCostCenter c ON c.Company ="
                           " g.Company AND c.RecNo = g.RNCostCenter WHERE g.Company = ? AND g.UserId = ?"
                           " ORDER BY c.CodeCostCenter"),
            {Session.CompanyCode, user}};
}

SqlStatement fLoanUngrantedCostCenterKeys(const QVariant &user)
{
    return {QStringLiteral("SELECT RecNo, CodeCostCenter || ' - ' || NameCostCenter FROM"
                           " Tbl_Acc_DefineCostCenter c WHERE Company = ? AND Active = 1 AND NOT EXISTS"
                           " (SELECT 1 FROM Tbl_Fee_LoanUserGrant g WHERE g.Company = c.Company"
                           " AND g.UserId = ? AND g.RNCostCenter = c.RecNo) ORDER BY CodeCostCenter"),
            {Session.CompanyCode, user}};
}

void pGrantLoanCostCenter(const QVariant &user, const QVariant &costCenter)
{
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Fee_LoanUserGrant (Company, UserId, RNCostCenter) VALUES (?, ?, ?)"),
        {Session.CompanyCode, user, costCenter});
}

void pRevokeLoanCostCenter(const QVariant &user, const QVariant &costCenter)
{
    pExecSQL(QStringLiteral(
                 "DELETE FROM Tbl_Fee_LoanUserGrant WHERE Company = ? AND UserId = ? AND RNCostCenter = ?"),
             {Session.CompanyCode, user, costCenter});
}
