#include "vouchers/Unit_Acc_DocumentCheckingData.h"

#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

CheckResult fCheckDocuments(const QList<int> &recNos, bool checked, bool run)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Changed, Hidden FROM Acc.SP_CheckDocuments(?::int[], ?, ?, ?, ?)"),
                   {fSqlIntArray(recNos), checked, run, Session.CompanyCode, Session.UserCode});
    if (!q.next()) return {};
    return {q.value(0).toInt(), q.value(1).toInt()};
}

VoucherReviewSource fAccountingReviewSource()
{
    // The user's viewable issuers are read for each window.
    return {
        QStringLiteral(
            "SELECT v.*, substr(v.DocumentDate, 6, 2) AS FiscalMonth FROM VIEW_Acc_HeadDocumentAccounting v "
            "WHERE v.Company = ? AND v.FiscalYear = ? AND v.DocumentStateNo = ? "
            "AND v.CodeDocumentSpecies IS DISTINCT FROM 200 AND (v.IssuantID IN ") +
            fViewableUsers(1000) +
            // A voucher no user issued is listed for whoever may see its branch, as the server allows.
            QStringLiteral(" OR (coalesce(v.IssuantID, 0) = 0 AND Acc.Fun_IssuerVisible(v.Company, %1, "
                           "v.IssuantID, v.RNArm)))")
                .arg(Session.UserCode),
        QStringLiteral(
            "SELECT row_number() OVER (ORDER BY d.Row, d.DRecNo) AS Row, m.CodeMoein, m.NameMoein, "
            "t.NameTotal, "
            "g.NameGroup, f.CodeFormal, f.NameFormal, c.CodeCostCenter, c.NameCostCenter, p.CodeProject, "
            "p.NameProject, d.Des, d.Debtor, d.Creditor, d.RNGroupFormal, d.RNGroupCostFormal, "
            "d.RNGroupProjectFormal "
            "FROM Tbl_Acc_DetailDocumentAccounting d "
            "LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein "
            "LEFT JOIN Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal "
            "LEFT JOIN Tbl_Acc_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup "
            "LEFT JOIN View_Acc_ListFormal f ON f.Company = d.Company AND f.RecNo = coalesce(d.RNOther, "
            "d.RNPersona, d.RNCompany, d.RNCredibility, d.RNAccountBank, d.RNCellar, d.RNAsset, d.RNCash, "
            "d.RNSaleGroupObject, d.RNSaleGroupCustomer) "
            "LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = d.Company AND c.RecNo = d.RNCostcenter "
            "LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = d.Company AND p.RecNo = d.RNProject "
            "WHERE d.Company = ? AND d.RefRecNo = ? ORDER BY d.Row, d.DRecNo"),
        {QStringLiteral("Company"), QStringLiteral("RecNo")}};
}

int fAccHiddenIssuerVouchers(int state)
{
    return fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting h "
                                    "WHERE h.Company = ? AND h.FiscalYear = ? AND "
                                    "h.DocumentStateNo = ? AND h.CodeDocumentSpecies IS "
                                    "DISTINCT FROM 200 AND NOT Acc.Fun_IssuerVisible(h.Company, "
                                    "?, h.IssuantID, h.RNArm)"),
                     {Session.CompanyCode, Session.FiscalYearStart, state, Session.UserCode})
        .toInt();
}
